// Which windows skip SDL's OpenGL renderer for its software one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/backend/sdl/RendererChoice.h"

namespace {

// `gpu` and `env` are the inputs, `software` is the expected answer, and `what` labels a failing
// case.
struct ChoiceCase {
  const char* what;
  std::map<std::string, std::string> env;
  bool gpu;
  bool software;
};

// A missing GPU alone asks for software, yet a renderer named through SDL_RENDER_DRIVER wins even
// without one, as the last case shows.
TEST(RendererChoice, SoftwareOnlyWhenOpenGLCanOnlyBeSoftware) {
  const ChoiceCase cases[] = {
      {"a GPU and nothing forced", {}, true, false},
      {"no GPU device node: Mesa would use llvmpipe", {}, false, true},
      {"Mesa forced to software", {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, true, true},
      {"forcing switched off", {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, true, false},
      {"llvmpipe asked for", {{"GALLIUM_DRIVER", "llvmpipe"}}, true, true},
      {"softpipe asked for", {{"GALLIUM_DRIVER", "softpipe"}}, true, true},
      {"a hardware gallium driver", {{"GALLIUM_DRIVER", "radeonsi"}}, true, false},
      {"the user named a renderer", {{"SDL_RENDER_DRIVER", "opengl"}}, false, false},
  };
  for (const ChoiceCase& c : cases) {
    // Stands in for getenv, with nullptr for an unset name, so the machine's real environment
    // can't sway the result.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(vm::RendererChoice::preferSoftware(env, c.gpu), c.software) << c.what;
  }
}

}  // namespace
