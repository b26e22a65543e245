// Screenshots as PNG: what is written decodes to exactly the pixels given, from either memory
// layout and any row pitch; bad sizes and unwritable paths fail with a reason.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/PngWriter.h"
#include "support/FullDevice.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using Layout = vm::PngWriter::Layout;

// R, G, B, A of the pixel at (x, y): every channel varies, with transparent and translucent ones.
std::array<uint8_t, 4> expected(int x, int y) {
  // The casts keep the low 8 bits, so values wrap at 256, and the product binds before the xor:
  // (1, 1) gives 38, 14, 1 ^ 5 = 4 and alpha 29. Where x + y divides by 3 alpha is 0 but the
  // colour stays, so a writer that drops colour under zero alpha fails the comparison.
  return {static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 11 + 3),
          static_cast<uint8_t>(x ^ y * 5), static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : x * 29)};
}

// The picture in `layout` with `pad` spare bytes after each row.
std::vector<uint8_t> source(int w, int h, Layout layout, int pad) {
  int pitch = w * 4 + pad;
  // Spare bytes hold 0xEE, so a reader that takes the pitch for w * 4 picks up padding as pixels.
  // With w = 64 and pad = 12 a row takes 268 bytes, not 256.
  std::vector<uint8_t> bytes(static_cast<size_t>(pitch) * h, 0xEE);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto c = expected(x, y);
      uint8_t* p = bytes.data() + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
      if (layout == Layout::Rgba) {
        std::memcpy(p, c.data(), 4);
      } else {
        // This layout is a 32-bit word in the machine's own byte order with alpha in the top 8
        // bits; on a little-endian machine the bytes lie as B, G, R, A.
        uint32_t word = uint32_t{c[3]} << 24 | uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2];
        std::memcpy(p, &word, 4);
      }
    }
  return bytes;
}

fs::path tempFile(const std::string& name) {
  // The process id keeps test processes running at the same time from writing over each other's
  // files.
  return fs::temp_directory_path() / ("velmora_png_" + std::to_string(getpid()) + "_" + name);
}

TEST(PngWriter, DecodesToTheSamePixelsFromEveryLayoutAndPitch) {
  struct Case {
    int w, h, pad;
    Layout layout;
  };
  for (Case c : {Case{1, 1, 0, Layout::Rgba}, Case{37, 23, 0, Layout::Argb8888},
                 Case{64, 48, 12, Layout::Rgba}, Case{5, 300, 4, Layout::Argb8888},
                 // smaller than the one before: the encoder's kept buffers are larger now
                 Case{3, 2, 0, Layout::Argb8888}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " pad " + std::to_string(c.pad));
    auto bytes = source(c.w, c.h, c.layout, c.pad);
    fs::path file = tempFile("layouts.png");
    std::string why;
    ASSERT_TRUE(
        vm::PngWriter::write(file.string(), bytes.data(), c.w, c.h, c.w * 4 + c.pad, c.layout, why))
        << why;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 means bytes in the order R, G, B, A on any machine, so each pixel compares directly
    // with expected(), whatever format the loader chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, c.w);
    ASSERT_EQ(rgba->h, c.h);
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        auto want = expected(x, y);
        // Mismatches are counted so that a broken picture gives one failure, not one for each
        // pixel.
        if (std::memcmp(p, want.data(), 4) != 0) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(rgba);
    fs::remove(file);
  }
}

TEST(PngWriter, RefusesBadSizesAndUnwritablePaths) {
  std::vector<uint8_t> pixel(16, 0);
  std::string why;
  // Zero width, negative height, a pitch of 4 where two pixels need 8, and a side one over the
  // limit.
  for (auto [w, h, pitch] :
       {std::array{0, 1, 4}, {1, -2, 4}, {2, 1, 4}, {vm::PngWriter::kMaxSide + 1, 1, 1 << 20}}) {
    // Emptied each time, so a reason left by the previous case cannot satisfy the check below.
    why.clear();
    EXPECT_TRUE(vm::PngWriter::encode(pixel.data(), w, h, pitch, Layout::Rgba, why).empty())
        << w << "x" << h;
    EXPECT_FALSE(why.empty());
  }
  why.clear();
  fs::path folder = tempFile("no-such-folder");
  EXPECT_FALSE(vm::PngWriter::write((folder / "shot.png").string(), pixel.data(), 1, 1, 4,
                                    Layout::Rgba, why));
  EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(folder));
}

TEST(PngWriter, AFailedWriteRemovesWhatItWroteButNeverADevice) {
  vmtest::TempFolder folder("velmora-png");
  std::string device = vmtest::fullDeviceIn(folder.path());
  if (device.empty()) GTEST_SKIP() << "device files can be made only by root";
  // One whole pixel with a matching pitch: the size checks have nothing to refuse, so the failure
  // has to come from the writing.
  std::vector<uint8_t> pixel(4, 0);
  std::string why;
  EXPECT_FALSE(vm::PngWriter::write(device, pixel.data(), 1, 1, 4, Layout::Rgba, why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(fs::exists(device)) << "the device named as the path is still there";
}

}  // namespace
