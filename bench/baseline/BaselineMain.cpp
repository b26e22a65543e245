// The least a start of the game has to do, as a bare SDL program: find and open the CJK font,
// rasterise one full-screen SVG, render one text, draw one frame in software and read it.
// scripts/bench.sh runs it beside the game so their ratio is measured under the same load.
//   velmora_baseline SVG_FILE [WIDTH HEIGHT]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Asks Fontconfig for the closest match to `family`. The answer may be a font of another family
// when that one is not installed; it is empty when no file is found.
std::string fontFile(const char* family) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  // Both substitutions must come before the match, which expects a pattern completed by the
  // configuration rules and defaults.
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* best = FcFontMatch(config, pat, &result);
  std::string file;
  FcChar8* path = nullptr;
  // `path` points into `best`, so the text is copied before the pattern is destroyed.
  if (best && FcPatternGetString(best, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (best) FcPatternDestroy(best);
  FcPatternDestroy(pat);
  FcConfigDestroy(config);
  return file;
}

// Returns the exit status, so main can report and leave in one statement.
int fail(const std::string& why) {
  std::fprintf(stderr, "velmora_baseline: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) return fail("usage: velmora_baseline SVG_FILE [WIDTH HEIGHT]");
  int w = argc == 4 ? std::atoi(argv[2]) : 750, h = argc == 4 ? std::atoi(argv[3]) : 1334;
  // atoi gives 0 for text that is not a number, so such arguments are refused here too.
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return fail("bad size");
  // No SDL subsystem is requested: the software renderer below draws into a surface and needs no
  // window.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) return fail(SDL_GetError());
  IMG_Init(IMG_INIT_PNG);

  std::string file = fontFile("Noto Sans CJK SC");
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), 48);
  if (!font) return fail("no CJK font: " + std::string(TTF_GetError()));

  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream svg;
  svg << in.rdbuf();
  std::string text = svg.str();
  // The stream reads straight from `text` without copying, so the string must stay alive and
  // unchanged until the stream is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!picture) return fail("SVG not rasterised: " + std::string(IMG_GetError()));

  SDL_Surface* words = TTF_RenderUTF8_Blended(font, "第1关 选择关卡", SDL_Color{90, 62, 43, 255});
  if (!words) return fail(TTF_GetError());

  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
  if (!r) return fail(SDL_GetError());
  SDL_Texture* pt = SDL_CreateTextureFromSurface(r, picture);
  SDL_Texture* wt = SDL_CreateTextureFromSurface(r, words);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, pt, nullptr, nullptr);
  // Centres the text across the frame, with its top a third of the way down: y = 444 for a height
  // of 1334.
  SDL_Rect at{(w - words->w) / 2, h / 3, words->w, words->h};
  SDL_RenderCopy(r, wt, nullptr, &at);
  SDL_RenderPresent(r);
  std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
  // The last argument is the row length in bytes, four for each ARGB8888 pixel.
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);

  // Textures go before their renderer, and the renderer before the surface it draws into.
  SDL_DestroyTexture(wt);
  SDL_DestroyTexture(pt);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(frame);
  SDL_FreeSurface(words);
  SDL_FreeSurface(picture);
  TTF_CloseFont(font);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  // Samples the first pixel of the middle row, index 667 * 750 = 500250 at the default size.
  return pixels[static_cast<size_t>(h / 2) * w] == 0 ? fail("nothing drawn") : 0;
}
