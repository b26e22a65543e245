// Large SVG rasters kept on disk between starts: what is read back, what misses, and that a
// second start draws the same pixels from the kept copy.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/src/render/RasterDiskCache.h"
#include "engine/src/render/RasterEntry.h"
#include "unit/render/RenderFixture.h"
#include "velmora/Engine.h"
#include "velmora/PictureCache.h"
#include "velmora/Settings.h"

namespace fs = std::filesystem;

namespace {

// Checks the raster cache directly with synthetic surfaces, then through whole engine runs. The
// direct tests mostly write an SVG file, hand a pattern() surface to store() or keep(), call
// flush() so that the entry file exists, and compare load() or the folder's contents with what
// went in. The drawing tests point data-dir at a fresh folder and use engine shutdown as the
// flush, so the next startEngine() stands for a later start. Each test has its own TempDir,
// declared before the cache object so that the folder outlives it.
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() /
            ("velmora_raster_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so whatever an earlier run left under this name is
    // cleared first.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing, which inside a destructor
    // would end the process.
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

void writeFile(const fs::path& file, const std::string& text) {
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the caller goes on. An existing file is replaced, not appended to.
  std::ofstream(file, std::ios::binary) << text;
}

// A surface whose every pixel differs from its neighbours, with transparent and translucent ones.
SDL_Surface* pattern(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<Uint8>(x);
      p[1] = static_cast<Uint8>(y);
      p[2] = static_cast<Uint8>(x ^ y);
      // Pixels with alpha 0 keep their colour bytes: (1, 2) becomes 1, 2, 3, 0, while (1, 0)
      // becomes 1, 0, 1, 129. A cache that dropped the colour under transparent pixels would
      // therefore fail the comparison.
      p[3] = static_cast<Uint8>((x + y) % 3 == 0 ? 0 : 128 + x % 128);
    }
  return s;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  // The two surfaces may order their channels differently, so b is first brought into a's format.
  // Rows are then compared one by one over w * 4 bytes, because pitch may include padding whose
  // content means nothing. Both formats must have four bytes a pixel.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(b, a->format->format, 0);
  bool same = true;
  for (int y = 0; y < a->h && same; ++y)
    same = std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                       static_cast<Uint8*>(c->pixels) + y * c->pitch,
                       static_cast<size_t>(a->w) * 4) == 0;
  SDL_FreeSurface(c);
  return same;
}

TEST(RasterDiskCache, KeepsPixelsExactlyAndMissesOnAnyChangeOfTheSource) {
  TempDir dir;
  fs::path svg = dir / "pic.svg";
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  SDL_Surface* raster = pattern(300, 260);
  {
    // The inner scope ends this cache before the later one is made, so nothing held in memory can
    // pass for a read from disk.
    vm::RasterDiskCache cache((dir / "cache").string());
    EXPECT_EQ(cache.load(svg.string(), 300, 260), nullptr);  // nothing kept yet
    cache.store(svg.string(), *raster);
    cache.flush();
    SDL_Surface* back = cache.load(svg.string(), 300, 260);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(samePixels(back, raster));
    // load() hands over a surface that the caller must free.
    SDL_FreeSurface(back);
    EXPECT_EQ(cache.load(svg.string(), 300, 261), nullptr);  // another size is another raster
  }
  // A later start (a new cache object on the same folder) finds it.
  vm::RasterDiskCache later((dir / "cache").string());
  SDL_Surface* again = later.load(svg.string(), 300, 260);
  ASSERT_NE(again, nullptr);
  SDL_FreeSurface(again);
  // An edited picture (new time stamp, or new length) misses.
  fs::last_write_time(svg, fs::last_write_time(svg) + std::chrono::seconds(5));
  // Only the time stamp has moved, by five seconds, and the length is the same, so this miss rests
  // on the stamp alone.
  EXPECT_EQ(later.load(svg.string(), 300, 260), nullptr);
  // Rewriting brings the stamp back to about the present, close to that of the stored entry. The
  // ten added characters make the length differ as well.
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\"/>");
  EXPECT_EQ(later.load(svg.string(), 300, 260), nullptr);
  EXPECT_EQ(later.load((dir / "gone.svg").string(), 300, 260), nullptr);
  SDL_FreeSurface(raster);
}

TEST(RasterDiskCache, DamagedEntriesAreIgnored) {
  TempDir dir;
  fs::path svg = dir / "pic.svg";
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  vm::RasterDiskCache cache((dir / "cache").string());
  SDL_Surface* raster = pattern(256, 256);
  // The path is asked for once and used in all rounds. That holds because the SVG is not touched
  // again: its stamp, its length and the raster size stay the same.
  std::string entry = cache.entryFile(svg.string(), 256, 256);
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  const Damage damages[] = {
      {"cut short", [&] { fs::resize_file(entry, fs::file_size(entry) - 1); }},
      {"overlong", [&] { std::ofstream(entry, std::ios::binary | std::ios::app) << "x"; }},
      {"wrong header",
       [&] {
         // As long as a header and 262144 bytes of pixels, so the length does not give the damage
         // away and the header's content has to.
         writeFile(entry, std::string(sizeof(vm::RasterEntry::Header) + 256 * 256 * 4, 'A'));
       }},
      {"empty", [&] { writeFile(entry, ""); }},
      {"one byte changed in place",
       [&] {
         // Opening for both reading and writing keeps the file's content and length; opening for
         // writing alone would truncate it. The stream closes when the lambda returns, before
         // load() looks at the file.
         std::fstream f(entry, std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(static_cast<std::streamoff>(fs::file_size(entry) / 2));
         f.put('\x5a');
       }},
  };
  for (const Damage& d : damages) {
    // Every round needs a fresh entry, since the failed load of the round before has removed the
    // file.
    cache.store(svg.string(), *raster);
    cache.flush();
    d.apply();
    EXPECT_EQ(cache.load(svg.string(), 256, 256), nullptr) << d.what;
    EXPECT_FALSE(fs::exists(entry)) << d.what << ": a damaged entry is removed";
  }
  SDL_FreeSurface(raster);
}

TEST(RasterDiskCache, OffWithoutAFolderAndOnlyForLargeRasters) {
  TempDir dir;
  fs::path svg = dir / "pic.svg";
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  vm::RasterDiskCache off("");
  EXPECT_EQ(off.entryFile(svg.string(), 300, 300), "");
  SDL_Surface* raster = pattern(300, 300);
  // Callers need not ask whether the cache is on: storing and flushing without a folder are
  // harmless calls, and a load is a plain miss.
  off.store(svg.string(), *raster);
  off.flush();
  EXPECT_EQ(off.load(svg.string(), 300, 300), nullptr);
  SDL_FreeSurface(raster);
  // 100 x 100 is 40000 bytes of pixels and 750 x 1334 about 4 MB. The limit between them is not
  // pinned here.
  EXPECT_FALSE(vm::RasterDiskCache::worthKeeping(100, 100));
  EXPECT_TRUE(vm::RasterDiskCache::worthKeeping(750, 1334));
}

TEST(RasterDiskCache, AFifoOrALinkInPlaceOfAnEntryIsSkippedWithoutBlocking) {
  TempDir dir;
  fs::path svg = dir / "pic.svg";
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  // The cases plant things straight into the cache folder, and no store() runs here that could
  // have made it.
  fs::create_directories(dir / "cache");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  writeFile(dir / "real", "x");
  struct Planted {
    const char* what;
    // A width of its own gives each case its own entry path, so what one case leaves behind is not
    // in the way of the next.
    int w;
    std::function<void(const std::string&)> plant;
  };
  const Planted planted[] = {
      {"a FIFO", 300, [&](const std::string& e) { ASSERT_EQ(mkfifo(e.c_str(), 0600), 0); }},
      {"a link to a FIFO", 301, [&](const std::string& e) { fs::create_symlink(dir / "fifo", e); }},
      {"a link to a file", 302, [&](const std::string& e) { fs::create_symlink(dir / "real", e); }},
      {"a folder", 303, [&](const std::string& e) { fs::create_directory(e); }},
  };
  vm::RasterDiskCache cache((dir / "cache").string());
  for (const Planted& p : planted) {
    SCOPED_TRACE(p.what);
    std::string entry = cache.entryFile(svg.string(), p.w, 300);
    p.plant(entry);
    // Opening a FIFO for reading waits until somebody opens it for writing. The load runs on
    // another thread so that such a wait shows up as a timeout and does not hang the test.
    auto loaded =
        std::async(std::launch::async, [&] { return cache.load(svg.string(), p.w, 300); });
    if (loaded.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      // Unblock the stuck open so the test can end, then fail.
      int fd = ::open((dir / "fifo").c_str(), O_WRONLY | O_NONBLOCK);
      ::open(entry.c_str(), O_WRONLY | O_NONBLOCK);
      // A non-blocking open for writing fails when nobody is reading from the FIFO, so there may
      // be no descriptor to close.
      if (fd >= 0) ::close(fd);
      ADD_FAILURE() << "load blocked";
    }
    EXPECT_EQ(loaded.get(), nullptr);
    // symlink_status looks at the link itself and not at its target. Unlike a damaged regular
    // file, which load() deletes, these must still be in place after the miss.
    EXPECT_TRUE(fs::exists(fs::symlink_status(entry))) << "what is not ours is left alone";
  }
}

TEST(RasterDiskCache, TheFolderIsBoundedAndTheLeastRecentlyUsedGoFirst) {
  TempDir dir;
  const int side = 256;  // one entry: 256 KB and its header
  const int64_t entryBytes = static_cast<int64_t>(vm::RasterEntry::fileBytes(side, side));
  // Room for exactly three entries, so the fourth store has to push one out.
  vm::RasterDiskCache cache((dir / "cache").string(), 3 * entryBytes);
  SDL_Surface* raster = pattern(side, side);
  std::vector<std::string> svgs, entries;
  auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) {
    svgs.push_back((dir / ("pic" + std::to_string(i) + ".svg")).string());
    writeFile(svgs.back(), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    cache.store(svgs.back(), *raster);
    // The entry must be on disk before its time stamp can be set below; last_write_time throws for
    // a missing file.
    cache.flush();
    entries.push_back(cache.entryFile(svgs.back(), side, side));
    fs::last_write_time(entries.back(), stamp + std::chrono::minutes(i));  // 0 oldest
  }
  // Using the oldest makes the second-oldest the least recently used one.
  SDL_Surface* used = cache.load(svgs[0], side, side);
  ASSERT_NE(used, nullptr);
  SDL_FreeSurface(used);
  writeFile(dir / "pic3.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  cache.store((dir / "pic3.svg").string(), *raster);
  cache.flush();
  EXPECT_TRUE(fs::exists(entries[0]));
  EXPECT_FALSE(fs::exists(entries[1])) << "least recently used";
  EXPECT_TRUE(fs::exists(entries[2]));
  EXPECT_TRUE(fs::exists(cache.entryFile((dir / "pic3.svg").string(), side, side)));
  int64_t total = 0;
  // Counts all that lies in the folder, so a leftover part file would also count against the
  // bound.
  for (auto& e : fs::directory_iterator(dir / "cache"))
    total += static_cast<int64_t>(e.file_size());
  EXPECT_LE(total, 3 * entryBytes);
  SDL_FreeSurface(raster);
}

TEST(RasterDiskCache, SizesReplacedBeforeTheyWereWrittenAreNeverWritten) {
  TempDir dir;
  fs::path svg = dir / "pic.svg", other = dir / "other.svg";
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  writeFile(other, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  vm::RasterDiskCache cache((dir / "cache").string());
  // A window resize: one picture rasterised at size after size.
  for (int w : {300, 310, 320, 330}) {
    SDL_Surface* raster = pattern(w, 300);
    cache.store(svg.string(), *raster);
    // The surface is freed while its raster still waits, so store() must not depend on the
    // caller's pixels once it has returned.
    SDL_FreeSurface(raster);
  }
  // Has the same size as the first raster of the other picture, which shows that replacing goes by
  // picture and not by size.
  SDL_Surface* raster = pattern(300, 300);
  cache.store(other.string(), *raster);
  SDL_FreeSurface(raster);
  cache.flush();
  std::vector<std::string> kept;
  for (auto& e : fs::directory_iterator(dir / "cache")) kept.push_back(e.path().string());
  // A directory is listed in no particular order, so both lists are sorted before they are
  // compared.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected = {cache.entryFile(svg.string(), 330, 300),
                                       cache.entryFile(other.string(), 300, 300)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

// Pixels waiting for the writer are memory: new pictures are written without waiting once
// a few MB wait, sizes of a resize still wait, and nothing takes the waiting set past its bound.
TEST(RasterDiskCache, WaitingPixelsAreBounded) {
  TempDir dir;
  const auto never = std::chrono::hours(1);  // only the bounds make anything be written
  auto svgFile = [&](int i) {
    fs::path svg = dir / ("pic" + std::to_string(i) + ".svg");
    // Written only once: the same index is asked for again further on, and a rewrite would change
    // the time stamp and make it count as an edited picture.
    if (!fs::exists(svg)) writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    return svg.string();
  };
  auto storeOne = [](vm::RasterDiskCache& cache, const std::string& svg, int w, int h) {
    SDL_Surface* raster = pattern(w, h);
    // The raster is not freed here: keep() takes the surface over, whereas after store() the
    // caller still frees its own.
    cache.keep(svg, raster);
  };
  auto waitUntil = [](const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
  };
  auto entries = [&](const char* folder) {
    size_t n = 0;
    // A part file ends in .part with a process id and a number, so its extension differs and a
    // write in progress is not counted.
    for (auto& e : fs::directory_iterator(dir / folder)) n += e.path().extension() == ".raster";
    return n;
  };
  {
    // 40 new pictures of 256 KB each: 10 MB, over the hurry bound and under the hard one.
    vm::RasterDiskCache cache((dir / "new").string(), vm::RasterDiskCache::kMaxBytes, never);
    for (int i = 0; i < 40; ++i) {
      storeOne(cache, svgFile(i), 256, 256);
      EXPECT_LE(cache.waitingBytes(), vm::RasterDiskCache::kMaxWaitingBytes);
    }
    EXPECT_TRUE(waitUntil([&] { return cache.waitingBytes() <= vm::RasterDiskCache::kHurryBytes; }))
        << cache.waitingBytes() << " bytes still wait";
    // What still waits is at most the hurry bound, at 262144 bytes a raster. With a bound of 4 MB,
    // for instance, up to 16 could wait and at least 24 would have to be on disk.
    EXPECT_GE(entries("new"), 40u - vm::RasterDiskCache::kHurryBytes / (256 * 256 * 4));
    cache.flush();
    EXPECT_EQ(entries("new"), 40u);
  }
  {
    vm::RasterDiskCache cache((dir / "resize").string(), vm::RasterDiskCache::kMaxBytes, never);
    // Four pictures resized (1 MB, then 1.25 MB each): 5 MB wait, for a newer size.
    for (int i = 0; i < 4; ++i) storeOne(cache, svgFile(i), 256, 256);
    for (int i = 0; i < 4; ++i) storeOne(cache, svgFile(i), 640, 512);
    const int64_t resized = 4 * 640 * 512 * 4;
    // The second size took the place of the first: 4 x 1310720 is 5242880 bytes. Had the first
    // rasters stayed, there would be 1048576 more.
    EXPECT_EQ(cache.waitingBytes(), resized);
    // Something that must not happen cannot be polled for, so the writer gets a moment in which it
    // could wrongly start.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(cache.waitingBytes(), resized) << "a size a resize passes through was written";
    // A new picture that does not fit beside them is dropped.
    storeOne(cache, svgFile(10), 2048, 1536);  // 12 MB
    EXPECT_EQ(cache.waitingBytes(), resized);
    cache.flush();
    EXPECT_EQ(entries("resize"), 4u);
    EXPECT_FALSE(fs::exists(cache.entryFile(svgFile(10), 2048, 1536)));
    // Alone it is kept, however large.
    storeOne(cache, svgFile(11), 3000, 2000);  // 24 MB
    // The flush above emptied the waiting set, so this raster had nothing beside it when it was
    // handed over.
    cache.flush();
    EXPECT_TRUE(fs::exists(cache.entryFile(svgFile(11), 3000, 2000)));
  }
}

TEST(RasterDiskCache, PartsLeftByRunsThatAreGoneAreRemovedAtStart) {
  TempDir dir;
  fs::create_directories(dir / "cache");
  pid_t dead = fork();
  // _exit leaves the child without running the exit handlers and stream flushes it copied from the
  // test process.
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  // Until it is waited for, an ended child still holds its process id and would look alive to a
  // check by id.
  waitpid(dead, nullptr, 0);
  const std::string entry = "0123456789abcdef.raster";
  const std::string deadPart = entry + ".part" + std::to_string(dead) + "-0";
  const std::string livePart = entry + ".part" + std::to_string(getppid()) + "-3";
  for (const std::string& name : {deadPart, livePart, entry, std::string("notes.txt")})
    writeFile(dir / "cache" / name, "x");
  // The constructor does the cleaning, so the files must be in place before it runs. It leaves the
  // entry alone although one letter is no valid raster: content is judged at load().
  vm::RasterDiskCache cache((dir / "cache").string());
  EXPECT_FALSE(fs::exists(dir / "cache" / deadPart));
  EXPECT_TRUE(fs::exists(dir / "cache" / livePart)) << "another running copy is still writing it";
  EXPECT_TRUE(fs::exists(dir / "cache" / entry));
  EXPECT_TRUE(fs::exists(dir / "cache" / "notes.txt"));
}

// Through the renderer: a full-screen SVG drawn in one engine run is read from disk in the
// next, and the frame is the same.
class RasterDiskCacheDraw : public vmtest::RenderFixture {
 protected:
  vm::FramePixels drawBackdrop() {
    startEngine();
    image("bg", 0, 0, 750, 1334, {1, 1, 1, 1})->sprite = vm::Sprite::load("render/backdrop");
    vm::FramePixels f = render();
    vm::Engine::instance().shutdown();  // writes the kept rasters out
    return f;
  }
};

TEST_F(RasterDiskCacheDraw, ASecondRunDrawsTheKeptRasterPixelForPixel) {
  TempDir dir;
  vm::Settings::instance().set("data-dir", (dir / "data").string());
  vm::FramePixels first = drawBackdrop();
  fs::path cacheDir = dir / "data" / "cache" / "raster";
  std::vector<fs::path> entries;
  for (auto& e : fs::directory_iterator(cacheDir)) entries.push_back(e.path());
  // One entry only, so entries[0] names the same file for all the runs below.
  ASSERT_EQ(entries.size(), 1u);
  // A read marks the entry as used: an old stamp becomes a new one.
  auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  fs::last_write_time(entries[0], old);
  vm::FramePixels second = drawBackdrop();
  // Equal pixels alone would not prove a read, since drawing the SVG afresh gives the same frame.
  // The time stamp checked next tells the two apart.
  EXPECT_EQ(second.rgba, first.rgba);
  EXPECT_GT(fs::last_write_time(entries[0]), old) << "the second run did not read the kept copy";
  // A copy damaged in place (same length, other bytes) is not drawn: the picture is made again
  // and kept anew.
  {
    std::fstream f(entries[0], std::ios::binary | std::ios::in | std::ios::out);
    // Starts behind the header, which stays intact, so only the pixels contradict it.
    f.seekp(static_cast<std::streamoff>(sizeof(vm::RasterEntry::Header)));
    std::string red;
    // The length has to be given because the literal begins with zero bytes and would otherwise
    // count as empty. 7500 pixels fill the first ten rows of 750.
    for (int i = 0; i < 750 * 10; ++i) red += std::string("\x00\x00\xff\xff", 4);  // ARGB8888
    f.write(red.data(), static_cast<std::streamsize>(red.size()));
  }
  vm::FramePixels repaired = drawBackdrop();
  EXPECT_EQ(repaired.rgba, first.rgba);
  // Screen rows count from the bottom, so row 1333 is the top one, where the overwritten first
  // rows of the raster would show as red.
  EXPECT_FALSE(near(repaired.at(10, 1333), 255, 0, 0));
  fs::last_write_time(entries[0], old);
  EXPECT_EQ(drawBackdrop().rgba, first.rgba);
  EXPECT_GT(fs::last_write_time(entries[0]), old) << "the rewritten entry is read again";
}

// Pictures made ahead on the worker are kept too, once: a later run reads them back and does
// not write them again.
TEST_F(RasterDiskCacheDraw, APictureMadeAheadIsKeptAndReadBackLater) {
  TempDir dir;
  vm::Settings::instance().set("data-dir", (dir / "data").string());
  fs::path cacheDir = dir / "data" / "cache" / "raster";
  // An entry written anew through a part file would be another file with another inode number, so
  // an equal number in the second run shows that the first file was left in place.
  ino_t firstInode = 0;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first run" : "second run");
    startEngine();
    vm::Node* area = rectNode("area", 75, 200, 600, 900);
    render();
    ASSERT_EQ(vm::PictureCache::prefetch("render/Pictures", area), 2);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Pictures are made on a worker, so frames go on until none is pending. The time limit turns a
    // stuck worker into a failed assertion.
    while (vm::PictureCache::pending() > 0 && std::chrono::steady_clock::now() < until) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(vm::PictureCache::pending(), 0u);
    vm::Engine::instance().shutdown();
    std::vector<fs::path> entries;
    // Listing a folder that does not exist throws; with this check the size assertion below
    // reports that nothing was kept.
    if (fs::exists(cacheDir))
      for (auto& e : fs::directory_iterator(cacheDir)) entries.push_back(e.path());
    ASSERT_EQ(entries.size(), 1u) << "the 600x900 backdrop; the badge is too small to keep";
    struct stat st {};
    ASSERT_EQ(::stat(entries[0].c_str(), &st), 0);
    if (run == 0)
      firstInode = st.st_ino;
    else
      EXPECT_EQ(st.st_ino, firstInode) << "a picture read back was written again";
  }
}

}  // namespace
