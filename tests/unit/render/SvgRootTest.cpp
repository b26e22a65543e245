// The root element of an SVG as the rasteriser is handed it: found only as "<svg" plus a
// separator, its sizing attributes replaced wherever and however they are written, the rest of
// the document untouched.
#include <gtest/gtest.h>

#include <string>

#include "engine/src/render/SvgRoot.h"

namespace {

TEST(SvgRoot, ResizesTheRootElementOnly) {
  struct Case {
    const char* svg;
    const char* sized;  // at 8 × 6, native 40 × 30
  };
  const std::string fit = R"( width="8" height="6" preserveAspectRatio="none")";
  const std::string box = R"( viewBox="0 0 40 30")";
  for (Case c : {
           Case{R"(<svg width="64" height="32"><g/></svg>)", "<svg@@><g/></svg>"},
           Case{"<svg\twidth = '5'\n height=\"7\" preserveAspectRatio=\"xMidYMid\" viewBox=\"0 0 1 "
                "2\">",
                "<svg@\n viewBox=\"0 0 1 2\">"},
           Case{R"(<?xml version="1.0"?><svg viewBox ="0 0 1 1"><rect width="3"/></svg>)",
                R"(<?xml version="1.0"?><svg@ viewBox ="0 0 1 1"><rect width="3"/></svg>)"},
           Case{R"(<svg stroke-width="2" data-height="4">)",
                R"(<svg@@ stroke-width="2" data-height="4">)"},
           Case{R"(<svgz width="1"/><svg xviewBox="1">)",
                R"(<svgz width="1"/><svg@@ xviewBox="1">)"},
           Case{"<svg>", "<svg@@>"},
           Case{"no root", "no root"},
           Case{R"(<svg width="3")", R"(<svg width="3")"},
       }) {
    std::string want = c.sized;
    for (size_t at = want.find('@'), n = 0; at != std::string::npos; at = want.find('@'), ++n)
      want.replace(at, 1, n == 0 ? fit : box);
    EXPECT_EQ(vm::SvgRoot::atSize(c.svg, 8, 6, 40, 30), want) << c.svg;
  }
}

TEST(SvgRoot, ARootNeedsASeparatorAfterItsName) {
  EXPECT_TRUE(vm::SvgRoot::present("<svg/>"));
  EXPECT_TRUE(vm::SvgRoot::present("x <svg\n>"));
  EXPECT_FALSE(vm::SvgRoot::present("<svgx>"));
  EXPECT_FALSE(vm::SvgRoot::present("<svg"));
  EXPECT_FALSE(vm::SvgRoot::present(std::string("<svg\0>", 6)));
}

}  // namespace
