// Where the start page's help and web links may lead in the running program.
#include "shell/start/system_links.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(SystemLinksTest, HelpTopicsStayInTheHelpFolder) {
  // An empty file means the topic is refused. A topic without an extension gets .html, one with
  // .htm keeps it, and backslashes become slashes. "tools/../../x" starts inside the folder but
  // climbs out of it, so it is refused too.
  const struct {
    const char* topic;
    const char* file;
  } cases[] = {
      {"getting_started", "/p/Help/getting_started.html"},
      {"tools/knife.htm", "/p/Help/tools/knife.htm"},
      {"tools\\knife", "/p/Help/tools/knife.html"},
      {"", ""},
      {"../../etc/passwd", ""},
      {"tools/../../x", ""},
      {"/etc/passwd", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    EXPECT_EQ(HelpPageFile("/p/Help/", c.topic), c.file);
    // The folder works with or without its trailing slash.
    EXPECT_EQ(HelpPageFile("/p/Help", c.topic), c.file);
  }
  EXPECT_EQ(HelpPageFile("", "getting_started"), "");
}

TEST(SystemLinksTest, OnlyWebAndMailAddressesGoToTheBrowser) {
  // The scheme decides, whatever its case; a bare host name has none and is refused.
  for (const char* address : {"https://example.com/a?b=1", "HTTP://example.com", "mailto:shop@example.com"})
    EXPECT_TRUE(IsWebAddress(address)) << address;
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "", "example.com"})
    EXPECT_FALSE(IsWebAddress(address)) << address;
}

}  // namespace
}  // namespace zn
