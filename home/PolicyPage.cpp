#include "home/PolicyPage.h"

#include <fstream>
#include <sstream>

#include "home/PageDialog.h"
#include "velmora/Device.h"
#include "velmora/Log.h"
#include "velmora/Object.h"
#include "velmora/Settings.h"

namespace {

// Our own pages are simple: headings and paragraphs. Their text is what is between the tags,
// a paragraph a line; the style sheet and the head's title are left out.
PolicyPage::Text plainText(const std::string& html) {
  PolicyPage::Text out;
  std::string* into = nullptr;
  std::string tag;
  bool inTag = false;
  for (char c : html) {
    if (inTag) {
      if (c != '>') {
        tag += c;
        continue;
      }
      inTag = false;
      if (tag == "h1")
        into = &out.title;
      else if (tag == "p")
        into = &out.body;
      else if (tag == "/h1" || tag == "/p") {
        if (into == &out.body) out.body += '\n';
        into = nullptr;
      }
      continue;
    }
    if (c == '<') {
      inTag = true;
      tag.clear();
    } else if (into && c != '\n' && c != '\r') {
      *into += c;
    }
  }
  while (!out.body.empty() && out.body.back() == '\n') out.body.pop_back();
  return out;
}

}  // namespace

std::string PolicyPage::bundledFile(const std::string& key) {
  const char* name = key == agreementKey ? "agreement.html" : "privacy.html";
  return vm::Settings::instance().get("resource-dir") + "/pages/" + name;
}

PolicyPage::Text PolicyPage::bundledText(const std::string& key) {
  std::ifstream in(bundledFile(key), std::ios::binary);
  std::ostringstream html;
  html << in.rdbuf();
  Text text = plainText(html.str());
  if (text.body.empty()) vm::Log::error("the page " + bundledFile(key) + " could not be read");
  return text;
}

bool PolicyPage::open(const std::string& key, PageDialog* inGame) {
  std::string url = vm::Settings::instance().get(key);
  // An opener that starts but fails (it exits non-zero, the browser does not start) is heard
  // of a little later: the page then shows in the game, as when there is no opener.
  vm::Ref<PageDialog> dialog(inGame);
  auto inGameLater = [dialog, key] { showInGame(key, dialog.get()); };
  if (vm::Device::canOpenPages()) {
    // The page asks the player to trust what it says; a plain-http address could be
    // rewritten on the way.
    if (url.empty()) {
      if (vm::Device::openFile(bundledFile(key), inGameLater)) return true;
    } else if (url.rfind("https://", 0) != 0) {
      vm::Log::error("setting \"" + key + "\" is not an https address; not opening \"" + url +
                     "\"");
    } else if (vm::Device::openUrl(url, inGameLater)) {
      return true;
    }
  }
  return showInGame(key, inGame);
}

bool PolicyPage::showInGame(const std::string& key, PageDialog* inGame) {
  if (!inGame) return false;
  Text text = bundledText(key);
  if (text.body.empty()) return false;
  inGame->showPage(text.title, text.body);
  return true;
}
