/*
 * Finds resource files by a load path without extension, relative to the "resource-dir" setting,
 * reads them as text and lists them. The setting is read again on each call, so a changed
 * directory takes effect at once.
 */
#include "velmora/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "velmora/Log.h"
#include "velmora/Settings.h"

namespace fs = std::filesystem;

namespace vm {

std::string Resources::root() { return Settings::instance().get("resource-dir"); }

std::string Resources::resolve(const std::string& loadPath,
                               const std::vector<std::string>& extensions) {
  // Any ".." in the text is refused, even inside a name such as "a..b".
  if (loadPath.empty() || loadPath.find("..") != std::string::npos) return {};
  fs::path base = fs::path(root()) / loadPath;
  std::error_code ec;
  for (const auto& ext : extensions) {
    fs::path candidate = base;
    // Appends to the last name, so "menu.v2" becomes "menu.v2.json"; replace_extension would cut
    // the ".v2". The first extension that matches wins, so loadText prefers .json to .txt.
    candidate += ext;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::optional<std::string> Resources::loadText(const std::string& loadPath) {
  std::string file = resolve(loadPath, {".json", ".txt"});
  if (file.empty()) {
    Log::error("resource not found: " + loadPath);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::error("resource unreadable: " + loadPath);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Resources::list(const std::string& prefix,
                                         const std::vector<std::string>& extensions) {
  std::vector<std::string> out;
  fs::path base = fs::path(root());
  fs::path dir = base / prefix;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& entry : fs::recursive_directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    // Names are relative to the root, not to the prefix, so they can be passed back as load paths.
    fs::path rel = fs::relative(entry.path(), base, ec);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace vm
