/*
 * Runs the numbering model without a window: settings are loaded, public fields are set as a
 * dialog would set them, and Refresh, a spin or Accept turns them into preview texts, a start text
 * and a start number. The start text is both input and output, since a refresh reads it and writes
 * back the first label.
 */
#include "text/numbering/bullet_number_model.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

using TLabels = std::array<std::string, 4>;

TEST(BulletNumberModel, FirstOpeningPreviewsDecimalsInBracketsWithPeriods) {
  TBulletNumberModel model;
  model.LoadSettings(TBulletNumberSettings{});
  EXPECT_EQ(model.PreviewTexts, (TLabels{"(1).", "(2).", "(3).", "(4)."}));
  EXPECT_EQ(model.StartText, "(1).");
  EXPECT_EQ(model.StartNumber, 0);
}

TEST(BulletNumberModel, TypedStartIsReadInTheChosenStyle) {
  // Text that cannot be read counts as 1, and so does 0. At the top of the range the labels move
  // down so that the fourth still fits: 2147483647 - 3 gives 2147483644 as the first.
  const struct {
    int32_t style;
    bool period, brackets;
    const char* typed;
    TLabels labels;
  } cases[] = {
      {kNumberRomanLower, true, false, "iv", {"iv.", "v.", "vi.", "vii."}},
      {kNumberLetterUpper, false, false, "Y", {"Y", "Z", "BA", "BB"}},
      {kNumberDecimal, true, true, "nothing", {"(1).", "(2).", "(3).", "(4)."}},
      {kNumberDecimal, false, false, "0", {"1", "2", "3", "4"}},
      {kNumberDecimal, false, false, "2147483647", {"2147483644", "2147483645", "2147483646", "2147483647"}},
  };
  for (const auto& c : cases) {
    TBulletNumberModel model;
    model.LoadSettings({c.style, c.period, c.brackets});
    model.StartText = c.typed;
    model.Refresh();
    EXPECT_EQ(model.PreviewTexts, c.labels) << c.typed;
    EXPECT_EQ(model.StartText, c.labels[0]) << c.typed;
  }
}

TEST(BulletNumberModel, EmptyStartEditKeepsThePreview) {
  TBulletNumberModel model;
  model.LoadSettings({kNumberDecimal, false, false});
  // With nothing typed the refresh changes nothing, so the new period does not show in the labels
  // either.
  model.StartText.clear();
  model.AddPeriod = true;
  model.Refresh();
  EXPECT_EQ(model.PreviewTexts[0], "1");
  EXPECT_EQ(model.StartText, "");
}

TEST(BulletNumberModel, SpinStaysWithinOneAndNinetyNine) {
  // The result is held to 1 to 99: 150 down gives 99, not 149, and the unreadable x counts as 1
  // and steps up to 2.
  const struct {
    const char* typed;
    bool up;
    const char* after;
  } cases[] = {{"98", true, "99"}, {"99", true, "99"}, {"500", true, "99"}, {"2", false, "1"},
               {"1", false, "1"},  {"0", false, "1"},  {"150", false, "99"}, {"x", true, "2"}};
  for (const auto& c : cases) {
    TBulletNumberModel model;
    model.LoadSettings({kNumberDecimal, false, false});
    model.StartText = c.typed;
    c.up ? model.SpinUp() : model.SpinDown();
    EXPECT_EQ(model.StartText, c.after) << c.typed << (c.up ? " up" : " down");
  }
  TBulletNumberModel letters;
  letters.LoadSettings({kNumberLetterUpper, true, true});
  letters.StartText = "(Z).";
  letters.SpinUp();
  EXPECT_EQ(letters.StartText, "(BA).");
}

TEST(BulletNumberModel, AcceptStoresTheChoicesAndTheStart) {
  TBulletNumberSettings settings;
  TBulletNumberModel model;
  model.LoadSettings(settings);
  model.Style = kNumberRomanUpper;
  model.AddPeriod = false;
  // Accept reads the start text itself, with no Refresh before it, and takes lower case too: xii
  // gives 10 + 2 = 12.
  model.StartText = "xii";
  model.Accept(settings);
  EXPECT_EQ(settings.BulletNumberStyle, kNumberRomanUpper);
  EXPECT_FALSE(settings.BulletAddPeriod);
  EXPECT_TRUE(settings.BulletAddBrackets);
  EXPECT_EQ(model.StartNumber, 12);
}

}  // namespace
}  // namespace zn
