#include "velmora/ScreenshotWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "Backend.h"
#include "PngWriter.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"

namespace vm {
namespace {

// The frame and the file made for it, until the worker has written one into the other.
struct PendingShot {
  std::string path;
  std::unique_ptr<FramePixels> pixels;
  std::FILE* file = nullptr;
  ~PendingShot() {
    if (file) std::fclose(file);
  }
};

// Encodes and writes; why it failed, or empty. The file is closed either way.
std::string writeShot(PendingShot& shot) {
  std::string why;
  std::vector<uint8_t> png =
      PngWriter::encode(shot.pixels->rgba.data(), shot.pixels->width, shot.pixels->height,
                        shot.pixels->width * 4, PngWriter::Layout::Rgba, why);
  bool ok = !png.empty() && std::fwrite(png.data(), 1, png.size(), shot.file) == png.size();
  if (!png.empty() && !ok) why = std::string("write failed: ") + std::strerror(errno);
  ok = std::fclose(shot.file) == 0 && ok;
  shot.file = nullptr;
  if (ok) return {};
  if (why.empty()) why = "write failed";
  // A half-written picture goes; a device or other special file named as the path stays.
  std::error_code ec;
  if (std::filesystem::is_regular_file(shot.path, ec)) std::filesystem::remove(shot.path, ec);
  return why;
}

}  // namespace

ScreenshotWriter::ScreenshotWriter() : worker_("screenshots") { worker_.start(); }

ScreenshotWriter::~ScreenshotWriter() { finish(); }

std::unique_ptr<FramePixels> ScreenshotWriter::spareFrame() {
  std::lock_guard lock(mutex_);
  if (spare_.empty()) return std::make_unique<FramePixels>();
  auto frame = std::move(spare_.back());
  spare_.pop_back();
  return frame;
}

bool ScreenshotWriter::take(const std::string& path) {
  Backend* backend = Engine::instance().backend();
  auto shot = std::make_shared<PendingShot>();
  shot->path = path;
  shot->pixels = spareFrame();
  if (!backend || !backend->readPixels(*shot->pixels)) {
    Log::error("screenshot " + path + " not written: the frame cannot be read");
    return false;
  }
  std::error_code ec;
  auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  shot->file = std::fopen(path.c_str(), "wb");
  if (!shot->file) {
    Log::error("screenshot " + path + " not written: cannot open: " + std::strerror(errno));
    return false;
  }
  if (!worker_.threaded()) {
    std::string why = writeShot(*shot);
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(shot->pixels));
    if (!why.empty()) Log::error("screenshot " + path + " not written: " + why);
    return why.empty();
  }
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return waiting_ < kMaxWaiting; });
    ++waiting_;
  }
  worker_.post([this, shot] {
    std::string why = writeShot(*shot);
    if (!why.empty()) Log::error("screenshot " + shot->path + " not written: " + why);
    std::lock_guard lock(mutex_);
    if (!why.empty() && outcome_.failed++ == 0) outcome_.first = shot->path;
    spare_.push_back(std::move(shot->pixels));
    --waiting_;
    done_.notify_all();
  });
  return true;
}

ScreenshotWriter::Outcome ScreenshotWriter::finish() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return waiting_ == 0; });
  return std::exchange(outcome_, {});
}

}  // namespace vm
