// The script links of the program's pages: which addresses the program
// takes and what it reads out of them.
#include "controls/panels/script_link.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

using K = TScriptLinkKind;

TEST(ScriptLinkTest, ReadsNameTopicAndAddress) {
  // The argument runs from the opening quote to the first quote followed by a bracket, so 'A')B')
  // yields A; without that ending or without quotes there is no link. For help links the text up
  // to and including the first "manual/" is dropped, which leaves "manual/a" of
  // "old/manual/manual/a". A topic without that word passes unchanged.
  const struct {
    const char* address;
    std::optional<TScriptLink> link;
  } cases[] = {
      {"javascript:zn_doit('NEW_DOC')", TScriptLink{K::DoIt, "NEW_DOC"}},
      {"javascript:zn_doit('')", TScriptLink{K::DoIt, ""}},
      {"javascript:zn_doit('A')B')", TScriptLink{K::DoIt, "A"}},
      {"javascript:zn_doit('NEW_DOC'", std::nullopt},
      {"javascript:zn_doit(NEW_DOC)", std::nullopt},
      {"javascript:zn_showhelp('manual/tools/knife')", TScriptLink{K::ShowHelp, "tools/knife"}},
      {"javascript:zn_showhelp('old/manual/manual/a')", TScriptLink{K::ShowHelp, "manual/a"}},
      {"javascript:zn_showhelp('tools\\knife')", TScriptLink{K::ShowHelp, "tools\\knife"}},
      {"javascript:zn_weblink('https://example.com/a?b=1&c=2')",
       TScriptLink{K::WebLink, "https://example.com/a?b=1&c=2"}},
      {"javascript:alert('hello')", std::nullopt},
      {"gateway_docs.html", std::nullopt},
      {"https://example.com/zn_doit('X')", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(ParseScriptLink(c.address), c.link);
  }
}

// The word is searched anywhere in the address and its case matters. The alert address counts as a
// script here although ParseScriptLink returns nothing for it, so the two answers must be kept
// apart.
TEST(ScriptLinkTest, AnyAddressWithTheScriptWordIsAScript) {
  EXPECT_TRUE(IsScriptAddress("javascript:alert('x')"));
  EXPECT_TRUE(IsScriptAddress("page.html#javascript"));
  EXPECT_FALSE(IsScriptAddress("gateway_docs.html"));
  EXPECT_FALSE(IsScriptAddress("JavaScript:zn_doit('NEW_DOC')"));
}

}  // namespace
}  // namespace zn
