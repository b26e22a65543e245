#pragma once
#include <string>
#include <string_view>

namespace vm {
class CanvasGroup;
class Component;
class Image;
class Node;
}  // namespace vm

/// The feedback rules the level scripts share. Every animation started here is a
/// tween on a node of the level's own template, so it ends (without completing) when the
/// level copy is destroyed.
class LevelTool {
 public:
  /// The tick a right answer shows.
  static constexpr const char* kTick = "img/res/gou";
  /// The cross a wrong answer shows.
  static constexpr const char* kCross = "img/res/cha";
  /// Seconds a flashed mark takes to fade out.
  static constexpr float kFlashSeconds = 1.0f;

  /// "img/res/gk/<id>/<name>": the load path of a level's own picture.
  static std::string picturePath(int levelId, const std::string& name);
  /// Sets an image's sprite by load path.
  static void setSprite(vm::Image* image, const std::string& loadPath);

  /// The direct child named `name` (a child mark is the child "Image"); null when missing.
  static vm::Node* childMark(vm::Node* node, std::string_view name = "Image");
  /// The fade group on `node`; null (and an assert) when the template gave it none.
  static vm::CanvasGroup* fadeGroup(vm::Node* node);
  /// Stops the fade group's animations without completing them and sets its alpha.
  static void setAlpha(vm::Node* node, float alpha);
  /// Restarts a flash: alpha 1 at once, then animated to 0 over `seconds`.
  static void flash(vm::Node* node, float seconds = kFlashSeconds);

  // --- the fading mark (img_cuo with a fade group) ---
  /// Start state: alpha 0.
  static void hideMark(vm::Image* mark);
  /// Wrong answer: the template's cross flashes (alpha 1, then to 0 over 1 s).
  static void wrongMark(vm::Image* mark);
  /// Wrong answer in a level that may have shown the tick before: the cross is set first.
  static void wrongMarkCross(vm::Image* mark);
  /// Right answer: alpha 1 with the tick, and it stays.
  static void rightMark(vm::Image* mark);

  // --- the shown mark (img_cuo switched on) ---
  /// Activates the mark node, first setting its sprite when `loadPath` is not empty.
  static void showMark(vm::Image* mark, const std::string& loadPath = "");
};
