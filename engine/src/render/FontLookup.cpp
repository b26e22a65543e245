/*
 * Asks fontconfig for the file that best fits a pattern, using a configuration the constructor
 * loads and the destructor releases. When that load failed, match() returns an empty FontFile.
 */
#include "render/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include "velmora/Log.h"

namespace vm {

FontLookup::FontLookup() {
  config_ = FcInitLoadConfigAndFonts();
  if (!config_) Log::error("fontconfig could not load its configuration");
}

FontLookup::~FontLookup() {
  if (config_) FcConfigDestroy(static_cast<FcConfig*>(config_));
}

const char* FontLookup::searched() { return "fontconfig"; }

FontFile FontLookup::match(const std::string& pattern) const {
  FontFile out;
  auto* config = static_cast<FcConfig*>(config_);
  if (!config) return out;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return out;
  // Both substitutions must precede FcFontMatch: they apply the configuration's rules, then fill
  // in properties the pattern left unset.
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* best = FcFontMatch(config, pat, &result);
  if (best) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch)
      out.file = reinterpret_cast<char*>(file);
    if (FcPatternGetInteger(best, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    // The match can be a substitute, so callers compare this family with the one they asked for.
    if (FcPatternGetString(best, FC_FAMILY, 0, &family) == FcResultMatch)
      out.family = reinterpret_cast<char*>(family);
    // The strings read above belong to this pattern; out already holds copies.
    FcPatternDestroy(best);
  }
  FcPatternDestroy(pat);
  return out;
}

}  // namespace vm
