// The page set-up's colour choosers ask the colour engine the shell context
// holds at the moment they run, and decline while it holds none.
#include "shell/dialogs/page_fill_choosers.h"

#include <gtest/gtest.h>

#include "controls/palette/color_action_engine.h"
#include "controls/palette/palette_fixture.h"
#include "shell/shell_context.h"
#include "shell/startup_test_support.h"

namespace zn::test {
namespace {

// Marks a fill reference whose low 24 bits are an RGB colour: with 0x102030 it makes 0x10102030.
constexpr int32_t kPageFillRgbRef = 0x10000000;

TEST(PageFillChoosers, ColourChoosersGoThroughTheContextsColourEngine) {
  TShellFixture fixture;
  auto context = fixture.MakeContext();
  // Made while the context has no engine and never made again, so the later success shows that the
  // engine is looked up at each call.
  const TPageFillChoosers choosers = ShellPageFillChoosers(*context);
  int32_t fill = kPageFillRgbRef | 0x102030;
  EXPECT_FALSE(choosers.EditColour(fill)) << "no colour engine yet";
  EXPECT_EQ(fill, kPageFillRgbRef | 0x102030);

  const auto colours = MakeRef<TGlobalUniColorServer>();
  TFakePalContext palette;
  palette.Global = colours.get();
  TColorDialogs dialogs;
  int32_t shown = 0;
  dialogs.EditRgb = [&shown](uint32_t& colour) {
    ++shown;
    // The dialog answers a bare colour. The chooser has to put the mark back, which makes the fill
    // 0x1000FF00.
    colour = 0x00FF00;
    return true;
  };
  const auto engine = TRef<TUniColorActionEngine>::Adopt(new TUniColorActionEngine(palette, dialogs));
  context->ColorEngine = engine.get();
  ASSERT_TRUE(choosers.EditColour(fill));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(fill, kPageFillRgbRef | 0x00FF00);
  EXPECT_FALSE(choosers.EditGradient(fill)) << "an engine without a gradient editor declines";
  // Detached while the engine still lives: the engine is a later local than the context and so is
  // destroyed first.
  context->ColorEngine = nullptr;
  colours->ClearServer();
}

}  // namespace
}  // namespace zn::test
