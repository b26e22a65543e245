/*
 * Shows a title and body text in a dialog that is filled anew for each page and closed by its own
 * button.
 */
#include "home/PageDialog.h"

#include "velmora/TypeRegistry.h"

void PageDialog::start() {
  BaseDialog::start();
  if (AudioButton* close = btn_close.get())
    close->onClick.addListener([this](const vm::Args&) { hide(false); });
}

void PageDialog::showPage(const std::string& title, const std::string& body) {
  // Filled before show, so the pop-in does not start on the previous page's text.
  if (txt_title) txt_title->text = title;
  if (txt_body) txt_body->text = body;
  node()->setAsLastSibling();  // over the dialog whose link opened it
  show(true);
}

VM_REGISTER(PageDialog) {
  t.base("BaseDialog");
  t.field("txt_title", &PageDialog::txt_title);
  t.field("txt_body", &PageDialog::txt_body);
  t.field("btn_close", &PageDialog::btn_close);
}
