#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "foundation/assertion.h"
#include "geometry/fill/fill_kinds.h"
#include "text/font_match.h"
#include "text/text_state.h"

namespace zn {
namespace {

class TextStateTest : public ::testing::Test {
 protected:
  // Runs even when a test stops early; a state left behind would make the next test's
  // CreateTextState throw.
  ~TextStateTest() override { FreeTextState(); }
};

class TFakeFontList : public TInterfacedObj, public IZnFontList {
 public:
  TZNFontObj* GetFontObj(int32_t) override { return nullptr; }
};

TEST_F(TextStateTest, DefaultsOfNewText) {
  EXPECT_EQ(TextState(), nullptr);
  auto font = MakeRef<TZNFontObj>();
  TTextState& state = CreateTextState(font);
  EXPECT_EQ(TextState(), &state);
  EXPECT_EQ(&state.DefaultFontObj(), font.get());
  EXPECT_EQ(state.DefaultTextStyle().GetIntVar(kStyleFontEntry), 0);
  EXPECT_EQ(state.DefaultTextStyle().GetFloatVar(kStyleSize), 50.0f);
  EXPECT_EQ(state.DefaultTextStyle().GetScaleVar(kStyleWidthScale), 1.0f);

  const TFillStyle& fill = state.DefaultFillStyle();
  // A fresh fill serves as the reference: three slots are given text defaults, and the rest must
  // match it.
  const TFillStyleValues fresh = TFillStyle().GetValues();
  for (int32_t slot = 0; slot < kFillStyleSlotCount; ++slot) {
    if (slot == kFillRefSlot || slot == kLineColorSlot) {
      EXPECT_EQ(fill.GetInt(slot), 0x10000000) << slot;
    } else if (slot == kLineWidthSlot) {
      EXPECT_EQ(fill.GetFloat(slot), 0.52916664f);
    } else {
      EXPECT_EQ(fill.GetInt(slot), fresh[slot]) << slot;
    }
  }
  EXPECT_EQ(state.GlobalFontList(), nullptr);
}

TEST_F(TextStateTest, WithoutAFontTheNeutralFontObjectStandsIn) {
  TTextState& state = CreateTextState(nullptr);
  // DefaultFontObj returns a reference and so cannot report a missing font by null; the neutral
  // object answers with no glyph and a line height of 1.
  EXPECT_EQ(state.DefaultFontObj().GetGlyphIndex(u'A', 0), kNoGlyph);
  EXPECT_EQ(state.DefaultFontObj().GetLineHeight(), 1.0f);
}

TEST_F(TextStateTest, OneStatePerProcessAndFreeingLetsTheFontGo) {
  auto font = MakeRef<TZNFontObj>();
  CreateTextState(font);
  EXPECT_THROW(CreateTextState(nullptr), EAssertionFailed);
  // The failed second creation left the first state intact, still holding its reference to the
  // font.
  EXPECT_EQ(font->Count(), 1);
  // The list lives on the stack, and the state that points to it is freed before the test ends.
  TFakeFontList list;
  TextState()->SetGlobalFontList(&list);
  EXPECT_EQ(TextState()->GlobalFontList(), &list);
  FreeTextState();
  EXPECT_EQ(TextState(), nullptr);
  EXPECT_EQ(font->Count(), 0);
  FreeTextState();  // nothing left to free
}

TEST_F(TextStateTest, ItsDefaultFillIsTheCurrentFillStyleWhileItLives) {
  EXPECT_EQ(CurrentFillStyle(), nullptr);
  TTextState& state = CreateTextState(nullptr);
  EXPECT_EQ(CurrentFillStyle(), &state.DefaultFillStyle());
  FreeTextState();
  EXPECT_EQ(CurrentFillStyle(), nullptr);
}

TEST(FontMatch, DefaultFaceResolvesToAnInstalledFile) {
  for (int32_t style = 0; style < 4; ++style) {
    TInstalledFace face;
    ASSERT_TRUE(MatchInstalledFace(kDefaultFaceName, style, face)) << style;
    EXPECT_TRUE(std::filesystem::exists(face.FilePath)) << face.FilePath;
    EXPECT_FALSE(face.Family.empty());
    EXPECT_GE(face.FaceIndex, 0);
  }
}

TEST(FontMatch, UnknownFamilyStillGetsTheBestSubstitute) {
  TInstalledFace face;
  // A true result does not mean that the family was found, only that some installed face was
  // chosen.
  ASSERT_TRUE(MatchInstalledFace("No Such Family Zq", 0, face));
  EXPECT_TRUE(std::filesystem::exists(face.FilePath));
}

}  // namespace
}  // namespace zn
