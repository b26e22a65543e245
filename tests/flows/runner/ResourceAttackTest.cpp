// Crafted resources in a throw-away folder: each is refused with a message naming the file,
// and neither the check nor the game stops on them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "engine/src/Backend.h"
#include "engine/src/render/Fonts.h"
#include "engine/src/render/RasterDiskCache.h"
#include "engine/src/render/TextTextures.h"
#include "support/EngineFixture.h"
#include "support/VelmoraRun.h"
#include "velmora/Image.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/PictureLimits.h"
#include "velmora/ResourceCheck.h"
#include "velmora/Settings.h"
#include "velmora/Sprite.h"
#include "velmora/Template.h"

namespace fs = std::filesystem;

namespace {

// Writes the four bytes most significant first, the order PNG uses: 40000 is 0x9C40 and becomes 00
// 00 9C 40. The braces build the string from a list of characters, so zero bytes are kept and the
// result is 4 bytes long for any value.
std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// A well-formed PNG chunk list declaring w × h pixels (the CRCs are not checked this early).
std::string pngDeclaring(uint32_t w, uint32_t h) {
  // The explicit length of 5 matters because the literal contains zero bytes; without it the
  // string would stop after the first two. With the two 4-byte sizes this makes 13 bytes, the
  // length declared for IHDR in the next statement.
  std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
  // Each chunk is length, type, data and CRC, with zeros standing in for the CRC. The two bytes in
  // IDAT are filler rather than compressed pixels, so only the declared size can be learned from
  // this picture.
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + ihdr + be32(0) + be32(2) +
         "IDAT" + "xx" + be32(0) + be32(0) + "IEND" + be32(0);
}

// Gives each test its own folder, with resources under `res` and data under `data`. Tests write
// their files first and call startEngine() themselves where they need a running game; the others
// use only the checks.
class ResourceAttack : public vmtest::EngineFixture {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora-attack-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the name must be read from `pattern`
    // afterwards. If it fails, the assertion leaves SetUp and gtest skips the test body.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    res = dir + "/res";
    vm::Settings::instance().set("resource-dir", res);
    vm::Settings::instance().set("data-dir", dir + "/data");
  }
  // Cached templates are dropped because later tests may use the same template paths in another
  // folder. The folder goes last, after the engine fixture has been torn down, and the error_code
  // overload keeps a failed removal from throwing.
  void TearDown() override {
    vm::Templates::clearCache();
    vm::Settings::instance().reset();
    EngineFixture::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Creates the parent folders as needed. The temporary stream is closed at the end of the
  // statement, so the content is on disk before the next call, and writing a name again replaces
  // the old content.
  void write(const std::string& name, const std::string& text) {
    fs::create_directories(fs::path(res + "/" + name).parent_path());
    std::ofstream(res + "/" + name, std::ios::binary) << text;
  }
  // `count` templates, each nesting the next: as children, or as the whole root.
  void chain(const std::string& name, int count, bool asRoot) {
    // File i refers to file i + 1 and the last one is a plain node, so the chain ends and holds no
    // cycle. A count of 3 gives 0 → 1 → 2, with 2 as the leaf.
    for (int i = 0; i < count; ++i) {
      std::string next = "\"prefab/" + name + "/" + std::to_string(i + 1) + "\"";
      std::string body = i + 1 == count ? "{\"name\": \"End\"}"
                         : asRoot
                             ? "{\"template\": " + next + "}"
                             : "{\"name\": \"N\", \"children\": [{\"template\": " + next + "}]}";
      write("prefab/" + name + "/" + std::to_string(i) + ".json", body);
    }
  }
  // One problem has to satisfy both conditions: rfind at position 0 accepts `start` only as a
  // prefix, and `text` may stand anywhere in the same message.
  static bool reported(const std::vector<std::string>& problems, const std::string& start,
                       const std::string& text) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.rfind(start, 0) == 0 && p.find(text) != std::string::npos;
    });
  }
  std::string dir, res;
};

TEST_F(ResourceAttack, TemplatesNestingThroughThousandsOfFilesAreCutAtOneBound) {
  chain("children", 10000, false);
  chain("roots", 3000, true);
  // Entering the chain at 2990 leaves files 2990 to 2999, ten templates below Top, which is well
  // within 128.
  write("prefab/ok/Deep.json",
        "{\"name\": \"Top\", \"children\": [{\"template\": \"prefab/roots/2990\"}]}");
  for (const char* first : {"prefab/children/0", "prefab/roots/0"}) {
    SCOPED_TRACE(first);
    // The problem must begin with the template the check was asked about, not with the one deep in
    // the chain where the bound was reached.
    std::vector<std::string> problems = vm::Templates::check(first);
    EXPECT_TRUE(reported(problems, first, "templates nest deeper than 128 levels"))
        << (problems.empty() ? "" : problems.front());
  }
  // A short chain is nothing to report.
  EXPECT_EQ(vm::Templates::check("prefab/ok/Deep"), std::vector<std::string>{});

  startEngine();
  vm::Node* copy = vm::Templates::instantiate("prefab/children/0", vm::Engine::instance().canvas());
  ASSERT_NE(copy, nullptr) << "what is within the bound is still built";
  int depth = 0;
  // Follows the first child down to a node without children and counts the nodes passed, the copy
  // itself included.
  for (vm::Node* n = copy; n; n = n->childCount() ? n->child(0) : nullptr) ++depth;
  EXPECT_LE(depth, 128);
  frames(1);
}

TEST_F(ResourceAttack, PicturesPastTheLimitsAreRefusedBeforeDecodingAndDrawNothing) {
  write("img/huge.png", pngDeclaring(40000, 40000));
  // The control case: it has the same filler data as huge.png but an acceptable size, so it must
  // not draw the complaint about declared pixels.
  write("img/fine.png", pngDeclaring(64, 64));
  write("img/wide.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40000 40000\"><rect "
        "width=\"10\" height=\"10\"/></svg>");
  write("img/tall.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"1e30\"/>");
  write("img/inf.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"inf\" height=\"-5\"/>");
  // The padding alone is as long as the file limit, so the surrounding tags push the file just
  // past it while its declared size stays a harmless 10 × 10.
  std::string padding(static_cast<size_t>(vm::PictureLimits::kMaxFileBytes), ' ');
  write("img/big.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">" +
                           padding + "</svg>");
  ASSERT_EQ(mkfifo((res + "/img/pipe.svg").c_str(), 0600), 0);  // must not block the check

  vm::ResourceReport report = vm::ResourceCheck::run();
  EXPECT_TRUE(reported(report.problems, "img/huge.png", "declares 40000×40000 pixels"));
  EXPECT_TRUE(reported(report.problems, "img/wide.svg", "declares 40000×40000 pixels"));
  EXPECT_TRUE(reported(report.problems, "img/tall.svg", "more than the limit"));
  EXPECT_TRUE(reported(report.problems, "img/inf.svg", "no usable size"));
  EXPECT_TRUE(reported(report.problems, "img/big.svg", "more than the limit"));
  EXPECT_FALSE(reported(report.problems, "img/fine.png", "declares"));

  // In the game: the picture is refused once, by name, and draws nothing; no decoder ran.
  startEngine();
  std::vector<std::string> errors;
  // The callback holds a reference to `errors`, so it has to be unsubscribed before the vector
  // goes out of scope.
  int sub = vm::Log::subscribe([&](const std::string& text, const std::string&, vm::LogKind kind) {
    if (kind == vm::LogKind::Error) errors.push_back(text);
  });
  for (const char* path : {"img/huge", "img/wide", "img/big"}) {
    auto node = vm::Node::create(path, true);
    node->setParent(vm::Engine::instance().canvas());
    auto* image = node->addComponent<vm::Image>();
    image->sprite = vm::Sprite::load(path);
    // A refused picture has no size of its own to give, so this call must leave the node's size
    // alone instead of taking over 40000 × 40000.
    image->setNativeSize();
    EXPECT_LE(node->size().x, 100) << "a refused picture keeps the default size";
  }
  frames(1);
  vm::FramePixels frame;
  EXPECT_TRUE(vm::Engine::instance().backend()->readPixels(frame));  // draws the frame
  vm::Log::unsubscribe(sub);
  // Loading, sizing and drawing all touch the same sprite, yet exactly one error may name each
  // file: zero would be a silent refusal, and two would mean the message repeats.
  for (const char* file : {"huge.png", "wide.svg", "big.svg"})
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [&](const std::string& e) { return e.find(file) != std::string::npos; }),
        1)
        << file;
}

TEST_F(ResourceAttack, AFifoInTheRasterCacheDoesNotBlockTheFrame) {
  write("img/bg.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 750 1334\"><rect width=\"750\" "
        "height=\"1334\" fill=\"#3a6\"/></svg>");
  std::string cacheDir = dir + "/data/cache/raster";
  fs::create_directories(cacheDir);
  {
    // Used only to learn the file names the cache gives to a picture at a given size; the block
    // ends its life before the engine starts. The loops plant 11 × 11 = 121 FIFOs.
    vm::RasterDiskCache names(cacheDir);
    // Every size near the full screen, so whatever size the frame asks for finds a FIFO.
    for (int w = 745; w <= 755; ++w)
      for (int h = 1329; h <= 1339; ++h)
        ASSERT_EQ(mkfifo(names.entryFile(res + "/img/bg.svg", w, h).c_str(), 0600), 0);
  }
  startEngine();
  auto node = vm::Node::create("bg", true);
  node->setParent(vm::Engine::instance().canvas());
  node->setAnchors({0, 0}, {1, 1});
  node->setSizeDelta({0, 0});
  node->addComponent<vm::Image>()->sprite = vm::Sprite::load("img/bg");
  // The frame runs on another thread so that this one can give up waiting. The engine is not
  // touched here until the future is ready or the wait has timed out.
  auto drawn = std::async(std::launch::async, [] {
    vm::FramePixels frame;
    vm::Engine::instance().step(1.0f / 60.0f);
    vm::Engine::instance().backend()->readPixels(frame);
    return frame;
  });
  // The future's destructor waits for its thread, so reporting the failure alone would still hang
  // the test. Opening a FIFO for writing releases a blocked reader, and O_NONBLOCK makes the open
  // fail at once where nobody is reading.
  if (drawn.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "the frame blocked on a FIFO";
    for (auto& e : fs::directory_iterator(cacheDir))  // let the stuck open go on
      if (int fd = ::open(e.path().c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
  }
  vm::FramePixels frame = drawn.get();
  EXPECT_NE(frame.at(375, 667)[1], 0) << "the picture is rasterised instead";
}

TEST_F(ResourceAttack, AVeryLongTextIsCutWithAnEllipsisAndItsBlockBounded) {
  std::string longText;
  for (int i = 0; i < 100000; ++i) longText += "长";  // 300,000 bytes
  write("prefab/attack/Long.json",
        "{\"name\": \"Long\", \"rect\": {\"size\": [600, 400]}, \"components\": [{\"type\": "
        "\"Text\", \"text\": \"" +
            longText + "\", \"fontSize\": 28, \"wrap\": true}]}");
  startEngine();
  ASSERT_NE(vm::Templates::instantiate("prefab/attack/Long", vm::Engine::instance().canvas()),
            nullptr);
  vm::FramePixels frame;
  vm::Engine::instance().step(1.0f / 60.0f);
  EXPECT_TRUE(vm::Engine::instance().backend()->readPixels(frame));  // draws it

  // A width of 0 turns wrapping off, so the text is bounded once as many lines and once as a
  // single very long one.
  struct Case {
    const char* what;
    int wrapWidth;
  };
  for (Case c : {Case{"wrapped", 600}, Case{"one line", 0}}) {
    SCOPED_TRACE(c.what);
    vm::TextBlock block =
        vm::layoutText(vm::Fonts::instance().text(28, false), longText, c.wrapWidth, 1);
    ASSERT_FALSE(block.lines.empty());
    EXPECT_LE(block.width, vm::kMaxTextSide);
    EXPECT_LE(block.height, vm::kMaxTextSide);
    // The sum covers all lines; the 6 extra bytes leave room for the ellipsis, which takes 3 bytes
    // in UTF-8.
    size_t bytes = 0;
    for (auto& l : block.lines) bytes += l.text.size();
    EXPECT_LE(bytes, vm::kMaxTextBytes + 6);
    const std::string& last = block.lines.back().text;
    EXPECT_EQ(last.substr(last.size() - 3), "…");
  }
  // A text of the game's own length is untouched.
  vm::TextBlock hint =
      vm::layoutText(vm::Fonts::instance().text(28, false), "找到隐藏的钥匙", 0, 1);
  ASSERT_EQ(hint.lines.size(), 1u);
  EXPECT_EQ(hint.lines[0].text, "找到隐藏的钥匙");
}

TEST_F(ResourceAttack, TheExecutableReportsTheCraftedFilesAndExitsOne) {
  chain("children", 3000, false);
  write("img/huge.png", pngDeclaring(40000, 40000));
  // The program runs with its own settings, so the folders are given again as arguments, relative
  // to `dir`. Status 1 also tells an orderly report from a crash on the deep chain.
  vmtest::Outcome run =
      vmtest::velmora(dir, "--check-resources --set resource-dir=res --data-dir data");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("templates nest deeper than 128 levels"), std::string::npos)
      << run.output.substr(0, 2000);
  EXPECT_NE(run.output.find("img/huge.png: PNG declares 40000×40000 pixels"), std::string::npos);
}

}  // namespace
