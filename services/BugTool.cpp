#include "services/BugTool.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "core/GameManager.h"
#include "services/PhpWeb.h"
#include "velmora/Device.h"
#include "velmora/FileRead.h"
#include "velmora/FileWrite.h"
#include "velmora/Http.h"
#include "velmora/Settings.h"
#include "velmora/TypeRegistry.h"

namespace {

// "errCode" 0 and nothing else confirms receipt; a missing or odd reply keeps the file.
bool confirmed(const nlohmann::json& reply) {
  if (!reply.is_object()) return false;
  auto it = reply.find("errCode");
  return it != reply.end() && it->is_number_integer() && it->get<long long>() == 0;
}

// The log file's place in the data folder; without a folder there is nowhere to keep it.
std::string logPath(const char* fileName) {
  std::string dir = vm::Device::dataDir();
  if (dir.empty()) throw std::runtime_error(vm::Device::dataDirProblem());
  return dir + "/" + fileName;
}

}  // namespace

std::string BugTool::uploadUrl() {
  return vm::Settings::instance().get("report-server") + uploadPath;
}

void BugTool::awake() {
  mainThread_ = std::this_thread::get_id();
  consented_ = GameManager::Instance().privacyAgree == 1;
  vm::Log::log("开启bug收集");
  // The engine has a single scene, so the node lives for the whole run without further ado.
  logSubscription_ = vm::Log::subscribe([this](const std::string& text, const std::string& stack,
                                               vm::LogKind kind) { onLog(text, stack, kind); });
  unhandledSubscription_ =
      vm::Log::subscribeUnhandled([this](const std::string& text, const std::string& stack,
                                         vm::LogKind) { onUnhandled(text, stack); });
}

void BugTool::onDestroy() {
  // Once unsubscribe returns no thread calls these listeners again.
  vm::Log::unsubscribe(logSubscription_);
  vm::Log::unsubscribe(unhandledSubscription_);
  logSubscription_ = unhandledSubscription_ = 0;
}

void BugTool::onLog(const std::string& text, const std::string& stack, vm::LogKind kind) {
  if (kind != vm::LogKind::Error && kind != vm::LogKind::Exception) return;
  // Lines about the upload itself (a report server answering garbage) would be uploaded to the
  // same server and fail again, one round trip after another.
  if (text.find(uploadPath) != std::string::npos) return;
  capture(errorFile, text + "\n" + stack);
}

void BugTool::onUnhandled(const std::string& text, const std::string& stack) {
  std::string content = stack.empty() ? text : text + "\n" + stack;
  if (std::this_thread::get_id() == mainThread_ || !consented_) {
    capture(crashFile, std::move(content));
    return;
  }
  // The process ends right after this report, before any later frame: keep the entry in the
  // file now; it goes up with the next upload of that file.
  try {
    appendEntry(logPath(crashFile), content);
  } catch (const std::exception&) {
  }
}

std::string BugTool::appendEntry(const std::string& path, const std::string& content) {
  std::lock_guard lock(fileMutex());
  std::string entry = content;
  if (entry.size() > kMaxEntryBytes) {
    size_t cut = kMaxEntryBytes;
    while (cut > 0 && (static_cast<unsigned char>(entry[cut]) & 0xC0) == 0x80) --cut;
    entry.resize(cut);
    entry += " …(cut, " + std::to_string(content.size()) + " bytes in all)";
  }
  entry += '\n';
  if (vm::FileWriteResult r = vm::FileWrite::append(path, entry); !r)
    throw std::runtime_error("cannot write " + path + ": " + r.error);
  // Only the end is read: a file grown huge (a foreign one, or written by an old version)
  // costs no more than one of the right size.
  vm::FileReadResult read = vm::FileRead::tail(path, kMaxFileBytes);
  if (read.status != vm::FileReadResult::Status::Read)
    throw std::runtime_error("cannot read " + path + ": " + read.error);
  std::string bytes = std::move(read.bytes);
  if (read.fileSize <= kMaxFileBytes) return bytes;
  // Keep the newest lines, from the first line start in the end read; the entry just written
  // is kept whole even when what came before it has no line break at all.
  size_t newest = bytes.size() >= entry.size() ? bytes.size() - entry.size() : 0;
  size_t from = bytes.find('\n');
  from = from == std::string::npos ? newest : bytes.find_first_not_of('\n', from);
  bytes.erase(0, std::min(from, newest));
  if (vm::FileWriteResult r = vm::FileWrite::replace(path, bytes); !r)
    throw std::runtime_error("cannot trim " + path + ": " + r.error);
  return bytes;
}

std::mutex& BugTool::fileMutex() {
  static std::mutex m;
  return m;
}

void BugTool::hold(const char* fileName, std::string content) {
  std::lock_guard lock(inboxMutex_);
  if (inbox_.size() >= kMaxHeldEntries) inbox_.erase(inbox_.begin());
  inbox_.emplace_back(fileName, std::move(content));
}

void BugTool::capture(const char* fileName, std::string content) {
  if (std::this_thread::get_id() != mainThread_ || !consented_) {
    hold(fileName, std::move(content));
    return;
  }
  if (writing_) return;
  WriteToFile(fileName, content);
}

void BugTool::update() {
  consented_ = GameManager::Instance().privacyAgree == 1;
  if (!consented_) return;
  std::vector<std::pair<const char*, std::string>> due;
  {
    std::lock_guard lock(inboxMutex_);
    due.swap(inbox_);
  }
  // Entries that waited (for the main thread, or for consent) go up once per file.
  for (const char* file : {errorFile, crashFile}) {
    std::vector<std::string> entries;
    for (auto& [name, content] : due)
      if (name == file) entries.push_back(std::move(content));
    if (!entries.empty()) writeEntries(file, entries);
  }
}

void BugTool::WriteToFile(const std::string& fileName, const std::string& content) {
  writeEntries(fileName, {content});
}

void BugTool::writeEntries(const std::string& fileName, const std::vector<std::string>& entries) {
  bool outer = !writing_;
  writing_ = true;
  try {
    std::string path = logPath(fileName.c_str());
    std::string bytes;
    for (const std::string& content : entries) bytes = appendEntry(path, content);
    PhpWeb::FormSections form{
        vm::FormPart::file("file", std::move(bytes), fileName, "application/octet-stream")};
    PhpWeb::Post(
        this, uploadUrl(), std::move(form), [path](const vm::HttpResponse&, nlohmann::json& reply) {
          if (!confirmed(reply)) return;
          std::lock_guard lock(fileMutex());
          std::error_code ec;
          std::filesystem::remove(path, ec);  // a second confirmation finds it gone already
        });
  } catch (const std::exception& e) {
    vm::Log::error(std::string("Failed to write to file: ") + e.what());
  }
  if (outer) writing_ = false;
}

VM_REGISTER(BugTool) {}
