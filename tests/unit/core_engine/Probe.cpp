/*
 * Makes the probe available to templates as CoreProbe and keeps the journal that its hooks write
 * to. Each hook passes through note, which appends a line, and tests read the lines of one tag
 * back through of.
 */
#include "unit/core_engine/Probe.h"

#include <stdexcept>

#include "velmora/TypeRegistry.h"

using vmtest::Probe;

VM_REGISTER_AS(Probe, "CoreProbe") {
  t.field("tag", &Probe::tag);
  t.field("throwIn", &Probe::throwIn);
  t.method("ping", &Probe::ping);
}

namespace vmtest {

Probe* Probe::add(vm::Node* node, const std::string& tag) {
  auto* p = node->addComponent<Probe>();
  p->tag = tag;
  return p;
}

std::vector<std::string>& Probe::journal() {
  // One list for the whole process, created on first use. Nothing here empties it, so fixtures
  // clear it before each test.
  static std::vector<std::string> entries;
  return entries;
}

std::vector<std::string> Probe::of(const std::string& tag) {
  std::vector<std::string> out;
  std::string prefix = tag + ":";
  // rfind with position 0 matches only at the start of an entry. The colon belongs to the prefix,
  // so tag "a" does not pick up entries of a tag "ab".
  for (auto& e : journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
  return out;
}

void Probe::note(const char* hook) {
  // Written before the throw, so a failing hook still leaves its entry and can be counted.
  journal().push_back(tag + ":" + hook);
  if (throwIn == hook) throw std::runtime_error(tag + " fails in " + hook);
}

}  // namespace vmtest
