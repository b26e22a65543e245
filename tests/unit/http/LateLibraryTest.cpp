// Libraries opened when first used: a missing library or function leaves the facility
// unavailable with a reason naming it, and the real ones load with every function found.
#include <gtest/gtest.h>

#include <string>

#include "engine/src/SharedLibrary.h"
#include "engine/src/audio/MixerLibrary.h"
#include "engine/src/http/CurlLibrary.h"

namespace {

TEST(LateLibrary, AMissingLibraryOrFunctionIsNamedInTheError) {
  vm::SharedLibrary missing("libvelmora-no-such-library.so.9");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("libvelmora-no-such-library.so.9"), std::string::npos);
  // The pointer's signature doesn't matter because it is never called, so the same variable serves
  // again for the missing SDL function below.
  void (*fn)() = nullptr;
  missing.bind(fn, "anything");
  EXPECT_EQ(fn, nullptr);

  // This part needs SDL2 installed on the test machine; the ASSERT ends the test if it can't be
  // opened, since the binds below need a loaded library.
  vm::SharedLibrary sdl("libSDL2-2.0.so.0");
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  int (*init)(unsigned) = nullptr;
  sdl.bind(init, "SDL_Init");
  EXPECT_NE(init, nullptr);
  EXPECT_TRUE(sdl.ok());
  // One failed bind turns ok() false even though the library opened and SDL_Init was found, so
  // read ok() after the last bind.
  sdl.bind(fn, "SDL_NoSuchFunction");
  EXPECT_EQ(fn, nullptr);
  EXPECT_FALSE(sdl.ok());
  EXPECT_NE(sdl.error().find("SDL_NoSuchFunction"), std::string::npos);
}

TEST(LateLibrary, TheHttpClientAndMixerSayWhyTheyAreUnavailable) {
  // A made-up file name forces the failure even where the real library is installed.
  vm::CurlLibrary curl("libvelmora-no-curl.so");
  EXPECT_FALSE(curl.ok());
  EXPECT_NE(curl.error.find("HTTP client library unavailable"), std::string::npos);
  EXPECT_NE(curl.error.find("libvelmora-no-curl.so"), std::string::npos);
  vm::MixerLibrary mixer("libvelmora-no-mixer.so");
  EXPECT_FALSE(mixer.ok());
  EXPECT_NE(mixer.error.find("libvelmora-no-mixer.so"), std::string::npos);

  EXPECT_TRUE(vm::CurlLibrary::instance().ok()) << vm::CurlLibrary::instance().error;
  EXPECT_TRUE(vm::MixerLibrary::instance().ok()) << vm::MixerLibrary::instance().error;
}

}  // namespace
