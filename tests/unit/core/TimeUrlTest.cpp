/*
 * Checks that the time address is built by appending timer to the configured path without doubling
 * a slash, keeping an explicit port, adding 8360 where there is none, and not mistaking the colons
 * of a bracketed IPv6 host for a port.
 */
#include <gtest/gtest.h>

#include "app/MainView.h"

namespace {

TEST(TimeUrl, TheTimeEndpointIsThePathOnTheServersPort) {
  struct Case {
    const char* setting;
    const char* url;
  };
  for (Case c : {
           Case{"http://127.0.0.1:8360", "http://127.0.0.1:8360/timer"},
           Case{"http://127.0.0.1:41234/", "http://127.0.0.1:41234/timer"},
           Case{"https://time.example.com", "https://time.example.com:8360/timer"},
           Case{"https://time.example.com/api/", "https://time.example.com:8360/api/timer"},
           Case{"http://[::1]", "http://[::1]:8360/timer"},
           Case{"http://[::1]:9000", "http://[::1]:9000/timer"},
       })
    EXPECT_EQ(MainView::timeUrlFor(c.setting), c.url) << c.setting;
}

}  // namespace
