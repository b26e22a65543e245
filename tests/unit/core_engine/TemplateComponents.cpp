/*
 * Registers the component types of the template tests with the type, field and method names that
 * template JSON uses for them. Loading sets the fields by these names, and event bindings find
 * their methods by them, so a renamed entry breaks the templates that mention it.
 */
#include "unit/core_engine/TemplateFixture.h"
#include "velmora/TypeRegistry.h"

using vmtest::Fields;
using vmtest::Link;
using vmtest::Receiver;

VM_REGISTER_AS(Receiver, "CoreReceiver") {
  // Bindings in the test templates name hit as their method, which resolves only because it is
  // registered here.
  t.method("hit", &Receiver::hit);
  t.method("take", &Receiver::take);
}

VM_REGISTER_AS(Fields, "CoreFields") {
  t.field("flag", &Fields::flag);
  t.field("count", &Fields::count);
  t.field("speed", &Fields::speed);
  t.field("label", &Fields::label);
  t.field("offset", &Fields::offset);
  t.field("tint", &Fields::tint);
  t.field("mode", &Fields::mode);
  t.field("icon", &Fields::icon);
  t.field("target", &Fields::target);
  t.field("receiver", &Fields::receiver);
  t.field("nodes", &Fields::nodes);
  t.field("numbers", &Fields::numbers);
  t.field("words", &Fields::words);
  t.field("receivers", &Fields::receivers);
  t.field("onFire", &Fields::onFire);
}

VM_REGISTER_AS(Link, "CoreLink") {
  // A template that leaves this reference out is reported with "CoreLink.target is not set", so
  // error cases about other parts of the component set it.
  t.field("target", &Link::target);
  t.field("onFire", &Link::onFire);
}
