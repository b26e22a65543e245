// Screenshots written beside the run: each file holds the frame as it was when taken, though
// the scene changes at once; a path that cannot be written fails when taken.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FullDevice.h"
#include "support/TempFolder.h"
#include "unit/render/RenderFixture.h"
#include "velmora/Engine.h"
#include "velmora/ScreenshotWriter.h"

namespace vmtest {
namespace {

// The colour at the centre of a PNG file; all zero when it cannot be read.
std::array<uint8_t, 4> centreOf(const std::string& path) {
  std::array<uint8_t, 4> c{};
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return c;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return c;
  const auto* p =
      static_cast<const uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
  c = {p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return c;
}

class ScreenshotWriterTest : public RenderFixture {};

TEST_F(ScreenshotWriterTest, EachFileHoldsTheFrameOfItsMomentThoughTheSceneMovesOn) {
  startEngine(1500, 2668);  // large frames: the last ones are still being written at finish()
  TempFolder folder("velmora-shots");
  vm::Image* fill = image("fill", 0, 0, 750, 1334, {1, 0, 0, 1});
  const std::vector<vm::Color> colours = {
      {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1},
      {1, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};  // more than the writer holds at once
  std::vector<std::string> paths;
  {
    vm::ScreenshotWriter writer;
    for (size_t i = 0; i < colours.size(); ++i) {
      fill->color = colours[i];
      frames(1);
      paths.push_back(folder.path() + "/deeper/shot" + std::to_string(i) + ".png");
      ASSERT_TRUE(writer.take(paths.back()));
    }
    fill->color = {0.5f, 0.5f, 0.5f, 1};  // the scene moves on before anything is written
    frames(1);
    vm::ScreenshotWriter::Outcome outcome = writer.finish();
    EXPECT_EQ(outcome.failed, 0);
    for (size_t i = colours.size(); i-- > 0;) {  // the last taken first: the latest written
      SCOPED_TRACE(paths[i]);
      auto c = centreOf(paths[i]);
      EXPECT_EQ(c[0], colours[i].r * 255);
      EXPECT_EQ(c[1], colours[i].g * 255);
      EXPECT_EQ(c[2], colours[i].b * 255);
    }
  }

  vm::ScreenshotWriter writer;
  std::string blocked = folder.path() + "/file";
  ASSERT_TRUE(writer.take(blocked));  // a file where the next one wants a folder
  EXPECT_FALSE(writer.take(blocked + "/shot.png")) << "refused when taken, not later";
  EXPECT_EQ(writer.finish().failed, 0);

  // A write that fails only once it has started is told by finish().
  std::string device = fullDeviceIn(folder.path());
  if (device.empty()) GTEST_SKIP() << "device files can be made only by root";
  ASSERT_TRUE(writer.take(folder.path() + "/fine.png"));
  ASSERT_TRUE(writer.take(device));
  vm::ScreenshotWriter::Outcome outcome = writer.finish();
  EXPECT_EQ(outcome.failed, 1);
  EXPECT_EQ(outcome.first, device);
  EXPECT_TRUE(std::filesystem::exists(device)) << "a device named as the path stays";
  EXPECT_EQ(writer.finish().failed, 0) << "told once";
}

}  // namespace
}  // namespace vmtest
