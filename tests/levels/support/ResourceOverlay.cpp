#include "levels/support/ResourceOverlay.h"

#include <fstream>
#include <set>

#include "velmora/Settings.h"

namespace fs = std::filesystem;

namespace leveltest {
namespace {

// Links every entry of `from` into `to`, except the files in `own` (paths relative to `from`)
// and the folders on their way, which are made real and filled the same way one level down.
void linkAllBut(const fs::path& from, const fs::path& to, const std::set<fs::path>& own) {
  fs::create_directories(to);
  std::set<std::string> ownHere, onTheWay;
  for (const fs::path& p : own)
    (std::next(p.begin()) == p.end() ? ownHere : onTheWay).insert(p.begin()->string());
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    std::string name = e.path().filename().string();
    if (ownHere.count(name)) continue;
    if (!onTheWay.count(name)) {
      fs::create_symlink(e.path(), to / name);
      continue;
    }
    std::set<fs::path> below;
    for (const fs::path& p : own)
      if (p.begin()->string() == name) below.insert(p.lexically_relative(name));
    linkAllBut(e.path(), to / name, below);
  }
}

}  // namespace

fs::path ResourceOverlay::shipped() {
  return vm::Settings::definition("resource-dir")->defaultValue;
}

ResourceOverlay::ResourceOverlay(const fs::path& root,
                                 const std::map<std::string, std::string>& files)
    : root_(root) {
  std::error_code ec;
  fs::remove_all(root_, ec);  // what a killed run of the same process id left
  std::set<fs::path> own;
  for (const auto& [path, text] : files) own.insert(fs::path(path));
  linkAllBut(shipped(), root_, own);
  for (const auto& [path, text] : files) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << text;
  }
}

ResourceOverlay::~ResourceOverlay() {
  std::error_code ec;
  fs::remove_all(root_, ec);  // removes the links, never what they point at
}

}  // namespace leveltest
