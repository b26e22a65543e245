#pragma once

/// What a level reads from the motion sensor, so that the screen around it can tell a desktop
/// player which key stands for that move of the phone.
enum class LevelMotion {
  None,   ///< the level is played by touch only
  Tilt,   ///< it leans with the phone (the arrow keys)
  Flip,   ///< it waits for the phone to be turned upside down (F)
  Shake,  ///< it waits for a shake (S)
};
