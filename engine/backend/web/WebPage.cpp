// What the page's glue (velmora-pre.js) calls in the module, and what the module tells the
// page: the storage sync, the dump, the save export and import, the end of a run.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "file/StorageSync.h"
#include "velmora/App.h"
#include "velmora/Log.h"
#include "velmora/ScriptRunner.h"

namespace vm {

void storageChanged() {
  // Coalesced by the glue: one copy to IndexedDB runs at a time, the next one after it.
  EM_ASM({
    if (Module.velmoraSync) Module.velmoraSync();
  });
}

namespace {

std::string& answerBuffer() {
  static std::string answer;
  return answer;
}

const char* keep(std::string text) {
  answerBuffer() = std::move(text);
  return answerBuffer().c_str();
}

const bool listening = [] {
  App::setFinishedListener([](int code) {
    EM_ASM(
        {
          if (Module.velmoraFinished) Module.velmoraFinished($0);
        },
        code);
  });
  return true;
}();

}  // namespace
}  // namespace vm

extern "C" {

// The text stays valid until the next call of any of these.
EMSCRIPTEN_KEEPALIVE const char* velmora_dump() {
  std::string text;
  vm::guarded("dump for the page", [&] {
    text = vm::ScriptRunner::dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  });
  return vm::keep(std::move(text));
}

// {"gamejm.json": "...", "timejm.json": "..."}: the save files are Base64 text.
EMSCRIPTEN_KEEPALIVE const char* velmora_export_save() {
  nlohmann::json files = nlohmann::json::object();
  for (const auto& [name, bytes] : vm::App::exportSave()) files[name] = bytes;
  return vm::keep(files.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The same shape in; "" when stored, else the message for the player.
EMSCRIPTEN_KEEPALIVE const char* velmora_import_save(const char* json) {
  auto doc = nlohmann::json::parse(json ? json : "", nullptr, false);
  if (!doc.is_object()) return vm::keep("存档文件无效，未导入");
  std::map<std::string, std::string> files;
  for (const auto& [name, value] : doc.items()) {
    if (!value.is_string()) return vm::keep("存档文件无效，未导入");
    files[name] = value.get<std::string>();
  }
  return vm::keep(vm::App::importSave(files));
}
}
