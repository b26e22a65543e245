#pragma once
#include <cstdint>
#include <vector>

namespace vm {

/// The fingers on a touch screen, from the platform's down and up events: the touch count a
/// level reads. A repeated down or an up of a finger never seen changes nothing, so lost or
/// doubled events cannot leave a finger stuck or the count negative.
class Fingers {
 public:
  void down(int64_t id);
  void up(int64_t id);
  /// Every finger lifted (the page was hidden or lost the touch stream).
  void clear() { ids_.clear(); }
  int count() const { return static_cast<int>(ids_.size()); }
  /// What Input::setTouchCount takes: the count, or -1 (no finger: the mouse decides).
  int touchCountOverride() const { return ids_.empty() ? -1 : count(); }

 private:
  std::vector<int64_t> ids_;  // a handful at most
};

}  // namespace vm
