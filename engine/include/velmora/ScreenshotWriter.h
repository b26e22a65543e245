#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "velmora/Worker.h"

namespace vm {

struct FramePixels;

/// Takes screenshots of the current frame and writes them on a thread of its own, so a run that
/// takes hundreds (the demo's) does not wait for each one's encoding. The frame is read and the
/// file made at once (a path that cannot be written fails there); encoding and writing follow.
/// Where the platform has no threads the whole write happens in take().
class ScreenshotWriter {
 public:
  ScreenshotWriter();
  /// Finishes every write taken.
  ~ScreenshotWriter();
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  /// Reads the current frame for `path`; false (logged) when it cannot be read or the file
  /// cannot be made. Waits while kMaxWaiting frames are still being written.
  bool take(const std::string& path);
  /// What finish() found.
  struct Outcome {
    int failed = 0;     ///< writes that failed after take() returned true
    std::string first;  ///< the first of them
  };
  /// Returns when every screenshot taken has been written.
  Outcome finish();

  /// Frames held at most while they wait to be written (each is the screen's size).
  static constexpr int kMaxWaiting = 3;

 private:
  std::unique_ptr<FramePixels> spareFrame();

  std::mutex mutex_;
  std::condition_variable done_;
  int waiting_ = 0;
  Outcome outcome_;
  // Frames written and free for the next screenshot: the same few buffers serve the whole run.
  std::vector<std::unique_ptr<FramePixels>> spare_;
  // Last: stopped first, while what its tasks use is still there.
  Worker worker_;
};

}  // namespace vm
