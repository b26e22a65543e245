/*
 * Looks up the advertising id in the settings on each call.
 */
#include "core/GameConst.h"

#include "velmora/Settings.h"

std::string GameConst::AD() { return vm::Settings::instance().get("ad-app-id"); }
