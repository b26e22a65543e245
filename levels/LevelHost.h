#pragma once

class LevelScript;

namespace vm {
class Image;
}

/// What a level may ask of the screen around it: the level screen implements it, and a level
/// reaches it only through LevelScript::host(). A level played on its own (tests, the level
/// stage) has no host and carries on without what it would have lent.
class LevelHost {
 public:
  /// Hides the top bar's gold icon and lends it to `level`, which puts a coin of its own in its
  /// place. Null when there is no top bar to lend.
  virtual vm::Image* lendTopBarGold(LevelScript& level) = 0;
  /// Shows the lent icon again if `level` holds it; a copy that lost it to a newer one does
  /// nothing. The host also takes the icon back when it drops the level copy.
  virtual void giveBackTopBarGold(LevelScript& level) = 0;

 protected:
  ~LevelHost() = default;
};
