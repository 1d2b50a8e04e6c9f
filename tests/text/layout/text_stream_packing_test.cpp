// The packers on a real text stream: its proxies, its tab stops and its
// placements.
#include <gtest/gtest.h>

#include "text/layout/text_box_packer.h"
#include "../text_stream_support.h"

namespace zn {
namespace {

using TextStreamPackingTest = test::TextStreamTest;

TEST_F(TextStreamPackingTest, BoxTextTakesTheStreamsTabStopsAndPlacesItsCells) {
  // Characters of the default style are 25 wide.
  auto stream = MakeStream(u"ab\tcd ef");
  stream->MeasureAll();
  stream->SetTabs({{0, 100, kTabLeft, 0, 0}});
  for (int32_t mode : {kBoxSimpleFill, kBoxComposed}) {
    const auto lines = stream->MakeProxyLines();
    auto packer = MakeRef<TTextBoxTextPacker>();
    packer->Lines = lines.get();
    packer->BoxWidth = 150;
    packer->BoxHeight = 1000;
    packer->LayoutMode = mode;
    packer->TabStopProvider = TTabStopProvider::Bind<&TZNTextStream::FindTabStop>(stream.get());
    packer->Pack();
    stream->ApplyPlacements(*lines);
    stream->UpdateBounds();
    EXPECT_FLOAT_EQ(stream->GetChar(4)->Cell()->X, 100) << mode;  // 'c' at the stop
    EXPECT_FLOAT_EQ(stream->GetChar(7)->Cell()->X, 0) << mode;    // 'e' opens the second line
    EXPECT_GT(stream->GetChar(7)->Cell()->Y, stream->GetChar(4)->Cell()->Y) << mode;
    EXPECT_TRUE(stream->GetChar(6)->GetState(ccLineStart)) << mode;  // the space hangs before it
    EXPECT_EQ(stream->GetLastPlacedIndex(), 8) << mode;
  }
}

}  // namespace
}  // namespace zn
