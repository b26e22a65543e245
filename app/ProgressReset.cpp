/*
 * Moves the save files aside under new names instead of deleting them, so the next start finds no
 * save. The start step lets the run go on when the setting is absent; otherwise it takes the data
 * folder's lock and passes the folder to run, whose result ends the program as its exit code.
 */
#include "app/ProgressReset.h"

#include <filesystem>
#include <iostream>
#include <vector>

#include "core/LocalManager.h"
#include "velmora/App.h"
#include "velmora/DataFolderLock.h"
#include "velmora/Device.h"
#include "velmora/Settings.h"

namespace fs = std::filesystem;

int ProgressReset::startStep() {
  if (vm::Settings::instance().get("reset-progress") != "1") return vm::App::kGoOn;
  std::string dir = vm::Device::dataDir();
  if (dir.empty()) {
    std::cout << "velmora: " << vm::Device::dataDirProblem() << "\n";
    return vm::App::kExitFailed;
  }
  // Not under a running game: it would save its progress right back.
  std::string problem;
  // `lock` stays in scope until run has returned, which covers the wait for an answer as well as
  // the renames.
  auto lock = vm::DataFolderLock::acquire(dir, &problem);
  if (!lock) {
    std::cout << "velmora: " << problem << "\n";
    return vm::App::kExitFailed;
  }
  return run(dir, std::cin, std::cout, vm::Settings::instance().get("yes") != "1");
}

int ProgressReset::run(const std::string& dataDir, std::istream& in, std::ostream& out, bool ask) {
  std::vector<fs::path> files;
  for (const char* name : {LocalManager::gameFileName, LocalManager::timeFileName}) {
    std::error_code ec;
    if (fs::exists(fs::path(dataDir) / name, ec)) files.push_back(fs::path(dataDir) / name);
  }
  if (files.empty()) {
    out << "velmora: there is no saved progress in " << dataDir << "\n";
    return vm::App::kExitOk;
  }
  if (ask) {
    out << "velmora: move the saved progress in " << dataDir
        << " aside and start a new game next time? The files are kept. [y/N] " << std::flush;
    std::string answer;
    std::getline(in, answer);
    // Anything but these three exact answers means no, "Yes" included. At end of input the answer
    // stays empty, so a closed terminal changes nothing.
    if (answer != "y" && answer != "Y" && answer != "yes") {
      // The player's own choice: nothing failed.
      out << "velmora: nothing changed\n";
      return vm::App::kExitOk;
    }
  }
  int code = vm::App::kExitOk;
  for (const fs::path& file : files) {
    std::string aside = LocalManager::asidePathFor(file.string(), "reset");
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
      out << "velmora: cannot move " << file.string() << ": " << ec.message() << "\n";
      code = vm::App::kExitFailed;
      // One file that cannot be moved does not stop the other, and the failure code stays set even
      // if the next rename succeeds.
      continue;
    }
    out << "velmora: " << file.filename().string() << " is now " << aside << "\n";
  }
  return code;
}
