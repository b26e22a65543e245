// The layer rule read from the sources: the build's include folders stop a plain upward include,
// but a relative path slips through them ("../home/X.h", "levels/../home/X.h"). Every quoted
// #include of the game and the engine is resolved as the compiler would (the file's own folder
// first) and must stay in its own layer or one before it, never go through "..", never go from
// one level family to another, and never lead from the engine into the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers, lowest first: each may include itself and the ones before it.
const std::vector<std::string> kLayers = {"engine", "core", "ui",        "services", "levels",
                                          "play",   "home", "leftovers", "autoplay", "app"};

// The layer's place in that order; -1 for a path outside the layers (generated headers).
int rank(const fs::path& path) {
  if (path.empty()) return -1;
  std::string top = path.begin()->string();
  for (size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == top) return int(i);
  return -1;
}

// The level family a file belongs to ("shake" for levels/shake/GK1025.h); "" for the level
// contract in levels/ and for levels/input/, which every family shares.
std::string family(const fs::path& path) {
  auto it = path.begin();
  if (it == path.end() || *it != "levels" || ++it == path.end()) return "";
  fs::path folder = *it;
  if (std::next(it) == path.end() || folder == "input") return "";
  return folder.string();
}

// What is wrong with `file` (relative to the source root) including `text`; "" when nothing.
// `exists` says whether a source-root-relative file exists.
std::string problem(const fs::path& file, const std::string& text,
                    const std::function<bool(const fs::path&)>& exists) {
  fs::path wanted(text);
  for (const fs::path& part : wanted)
    if (part == "..") return "goes through \"..\"";
  bool engine = rank(file) == 0;
  std::vector<fs::path> candidates = {(file.parent_path() / wanted).lexically_normal()};
  if (engine) {
    for (const char* dir : {"engine/include", "engine/src", "engine/backend"})
      candidates.push_back(fs::path(dir) / wanted);
  } else {
    candidates.push_back(wanted);
  }
  fs::path target;
  for (const fs::path& c : candidates)
    if (exists(c)) {
      target = c;
      break;
    }
  if (target.empty())  // a generated or outside header: only a game folder name is suspect
    return engine && rank(wanted) > 0 ? "leads from the engine into the game" : "";
  int from = rank(file), to = rank(target);
  if (engine && to > 0) return "leads from the engine into the game";
  if (to > from) return "reaches up from " + kLayers[from] + " to " + kLayers[to];
  std::string a = family(file), b = family(target);
  if (!a.empty() && !b.empty() && a != b)
    return "reaches sideways from levels/" + a + " to levels/" + b;
  return "";
}

TEST(IncludeRule, CatchesEveryWayOutOfALayer) {
  const std::vector<fs::path> tree = {
      "home/GameView.h",
      "levels/LevelScript.h",
      "levels/input/ShakeLevel.h",
      "levels/shake/GK1025.h",
      "levels/physics/GK1065.h",
      "levels/physics/PlayArea.h",
      "engine/include/velmora/Node.h",
      "engine/src/Backend.h",
      "core/GameManager.h",
      "play/BattleView.h",
  };
  auto exists = [&](const fs::path& p) {
    return std::find(tree.begin(), tree.end(), p.lexically_normal()) != tree.end();
  };
  struct Case {
    const char* file;
    const char* include;
    bool allowed;
  };
  const Case cases[] = {
      {"levels/physics/GK1065.cpp", "levels/physics/GK1065.h", true},
      {"levels/physics/GK1065.cpp", "GK1065.h", true},  // its own folder
      {"levels/physics/GK1065.h", "levels/input/ShakeLevel.h", true},
      {"levels/physics/GK1065.h", "levels/LevelScript.h", true},
      {"levels/physics/GK1065.h", "core/GameManager.h", true},
      {"levels/physics/GK1065.h", "velmora/Node.h", true},
      {"play/BattleView.cpp", "levels/LevelScript.h", true},
      {"engine/src/Engine.cpp", "Backend.h", true},
      {"engine/src/Engine.cpp", "velmora/Node.h", true},
      {"engine/src/Engine.cpp", "BuildSettings.h", true},  // generated
      {"levels/physics/GK1065.h", "home/GameView.h", false},
      {"levels/physics/GK1065.h", "../home/GameView.h", false},
      {"levels/physics/GK1065.h", "levels/../home/GameView.h", false},
      {"levels/physics/GK1065.h", "../../core/GameManager.h", false},
      {"levels/physics/GK1065.h", "levels/shake/GK1025.h", false},
      {"levels/physics/GK1065.h", "../shake/GK1025.h", false},
      {"core/GameManager.cpp", "play/BattleView.h", false},
      {"engine/src/Engine.cpp", "core/GameManager.h", false},
      {"engine/src/Engine.cpp", "core/NotThere.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(problem(c.file, c.include, exists).empty(), c.allowed)
        << c.file << " includes \"" << c.include << "\": " << problem(c.file, c.include, exists);
}

TEST(IncludeRule, HoldsForEveryFileOfTheEngineAndTheGame) {
  const fs::path root = fs::path(VELMORA_TEST_FIXTURES).parent_path().parent_path();
  auto exists = [&](const fs::path& p) { return fs::is_regular_file(root / p); };
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  int files = 0;
  for (const std::string& layer : kLayers) {
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++files;
      fs::path file = fs::relative(entry.path(), root);
      std::ifstream in(entry.path());
      int lineNo = 0;
      for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        std::string wrong = problem(file, m[1], exists);
        EXPECT_EQ(wrong, "") << file.string() << ":" << lineNo << ": \"" << m[1] << "\" " << wrong;
      }
    }
  }
  EXPECT_GT(files, 500) << "the sources were not found under " << root;
}

}  // namespace
