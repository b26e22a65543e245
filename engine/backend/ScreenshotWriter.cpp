/*
 * Takes screenshots in two halves: the calling thread reads the frame and opens the file, then a
 * worker encodes and writes. Without a threaded worker, take does both. Used frame buffers return
 * to spare_ for later shots, and mutex_ guards spare_, waiting_ and outcome_.
 */
#include "velmora/ScreenshotWriter.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "Backend.h"
#include "FrameFile.h"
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
  // Closes the file of a shot dropped before it was written.
  ~PendingShot() {
    if (file) std::fclose(file);
  }
};

// Encodes and writes; why it failed, or empty. The file is closed either way.
std::string writeShot(PendingShot& shot) {
  std::string why;
  const FramePixels& f = *shot.pixels;
  // Taking the pointer out of the shot first keeps the destructor from closing the file a second
  // time.
  PngWriter::writeAndClose(std::exchange(shot.file, nullptr), shot.path, f.rgba.data(), f.width,
                           f.height, f.width * 4, PngWriter::Layout::Rgba, why);
  return why;
}

}  // namespace

ScreenshotWriter::ScreenshotWriter() : worker_("screenshots") { worker_.start(); }

// Queued tasks use this object's members, so destruction waits for them.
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
  std::string why;
  shot->file = openPngFile(path, why);
  if (!shot->file) {
    Log::error("screenshot " + path + " not written: " + why);
    return false;
  }
  if (!worker_.threaded()) {
    why = writeShot(*shot);
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(shot->pixels));
    if (!why.empty()) Log::error("screenshot " + path + " not written: " + why);
    return why.empty();
  }
  {
    std::unique_lock lock(mutex_);
    // Holds the caller back while kMaxWaiting shots are pending, which bounds the frames kept in
    // memory.
    done_.wait(lock, [this] { return waiting_ < kMaxWaiting; });
    ++waiting_;
  }
  worker_.post([this, shot] {
    std::string why = writeShot(*shot);
    if (!why.empty()) Log::error("screenshot " + shot->path + " not written: " + why);
    // Locked only after the slow writing, so take can queue further shots meanwhile.
    std::lock_guard lock(mutex_);
    // Counts every failure but keeps only the first one's path.
    if (!why.empty() && outcome_.failed++ == 0) outcome_.first = shot->path;
    spare_.push_back(std::move(shot->pixels));
    --waiting_;
    done_.notify_all();
  });
  // True means queued here, not written; a later failure shows up in finish.
  return true;
}

ScreenshotWriter::Outcome ScreenshotWriter::finish() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return waiting_ == 0; });
  // Resets the outcome, so the next call reports only later shots.
  return std::exchange(outcome_, {});
}

}  // namespace vm
