/*
 * Checks two paste helpers by their results: links pasted together get new numbers while the
 * references among them stay intact, and hex text between markers becomes a stream of bytes.
 */
#include "document/undo/paste_helpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "drawing/link_numbers.h"

namespace zn {
namespace {

TEST(RenumberLinkNumbers, PastedNumbersAreFreshAndSourcesFollow) {
  ResetLinkNumbers();
  // With 30 reserved the next free number is 31, so 4 becomes 31 and 9 becomes 32, while 0 stays
  // 0.
  ReserveLinkNumber(30);
  std::vector<TRef<TZnLink>> owned;
  std::vector<TZnLink*> links;
  for (auto [number, source] : {std::pair{4, 0}, {9, 4}, {0, 4}, {0, 12}, {4, 9}}) {
    owned.push_back(MakeRef<TZnLink>());
    owned.back()->SetLinkNumber(number);
    owned.back()->SetSrcLinkNumber(source);
    links.push_back(owned.back().get());
  }
  RenumberLinkNumbers(links);
  EXPECT_EQ(links[0]->GetLinkNumber(), 31);
  EXPECT_EQ(links[1]->GetLinkNumber(), 32);
  EXPECT_EQ(links[1]->GetSrcLinkNumber(), 31);
  EXPECT_EQ(links[2]->GetLinkNumber(), 0);
  EXPECT_EQ(links[2]->GetSrcLinkNumber(), 31);
  EXPECT_EQ(links[3]->GetSrcLinkNumber(), 12);  // outside the pasted set
  EXPECT_EQ(links[4]->GetLinkNumber(), 31);     // a repeated number maps alike
  EXPECT_EQ(links[4]->GetSrcLinkNumber(), 32);
  EXPECT_EQ(NextLinkNumber(), 33);
  // The counter outlives the test, so it is reset here as well as at the start.
  ResetLinkNumbers();
}

TEST(HexTextToStream, DecodesTheDigitsBetweenTheMarkers) {
  // A lone last digit is dropped, so 0A0 gives one byte, but text without one whole byte gives
  // null, and so does a closing marker that comes before the opening one.
  const std::pair<const char*, std::optional<std::vector<uint8_t>>> cases[] = {
      {"<$0A0B$>", std::vector<uint8_t>{0x0A, 0x0B}},
      {"name=<$ff00$> tail <$11$>", std::vector<uint8_t>{0xFF, 0x00}},
      {"<$0A0$>", std::vector<uint8_t>{0x0A}},
      {"<$0$>", std::nullopt},
      {"<$$>", std::nullopt},
      {"0A0B$>", std::nullopt},
      {"<$0A0B", std::nullopt},
      {"$><$0A0B$>", std::nullopt},
      {"<$0G$>", std::nullopt},
  };
  for (const auto& [text, bytes] : cases) {
    SCOPED_TRACE(text);
    const std::unique_ptr<TMemoryStream> stream = HexTextToStream(text);
    ASSERT_EQ(stream != nullptr, bytes.has_value());
    if (!stream) continue;
    EXPECT_EQ(stream->Bytes(), *bytes);
    EXPECT_EQ(stream->GetPosition(), 0);
  }
}

}  // namespace
}  // namespace zn
