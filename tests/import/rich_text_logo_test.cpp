// Styled text laid out on a Letter page: one text item per run of one font
// and colour on a line, on its base line, and nothing past the first page.
#include "import/richtext/rich_text_logo.h"

#include <gtest/gtest.h>

#include "import/model/mfp_text.h"

namespace zn::test {
namespace {

// The cast to a reference throws if the item is not text, so a wrong item type fails the test at
// once.
const TmfpTextChunk& LogoTextRun(const TmfpLogo& logo, int32_t index) {
  return dynamic_cast<const TmfpTextChunk&>(*logo.GetItem(index));
}

TEST(RichTextLogo, RunsFollowFontAndColourChanges) {
  const TRef<TmfpLogo> logo = RenderRichTextLogo(
      "<p style='font-family:DejaVu Sans; font-size:20pt'>Open <span style='color:#ff0000'>daily</span></p>"
      "<p style='font-family:DejaVu Serif; font-size:10pt'><i>till six</i></p>");
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->GetCount(), 3);
  // The space before the coloured word belongs to neither text; the gap shows only in the origins.
  EXPECT_EQ(LogoTextRun(*logo, 0).Text, u"Open");
  EXPECT_EQ(LogoTextRun(*logo, 0).Font.FaceNameUtf8(), "DejaVu Sans");
  // A point is 20 twips, so 20 points give 400 and the 10 points below give 200. The negative sign
  // follows the Windows font convention for character height without internal leading.
  EXPECT_EQ(LogoTextRun(*logo, 0).Font.Height, -400) << "20 points in twips";
  EXPECT_EQ(LogoTextRun(*logo, 0).FillColor, MfpRgb(0, 0, 0));
  EXPECT_EQ(LogoTextRun(*logo, 1).Text, u"daily");
  EXPECT_EQ(LogoTextRun(*logo, 1).FillColor, MfpRgb(255, 0, 0));
  EXPECT_EQ(LogoTextRun(*logo, 1).Origin.Y, LogoTextRun(*logo, 0).Origin.Y) << "one base line";
  EXPECT_GT(LogoTextRun(*logo, 1).Origin.X, LogoTextRun(*logo, 0).Origin.X + 1000);
  EXPECT_EQ(LogoTextRun(*logo, 2).Font.Italic, 1);
  EXPECT_EQ(LogoTextRun(*logo, 2).Font.Height, -200);
  EXPECT_GT(LogoTextRun(*logo, 2).Origin.Y, LogoTextRun(*logo, 0).Origin.Y);
  // 8.5 inches times 25.4 is 215.9.
  EXPECT_NEAR(logo->Bounds.Right, 215.9f, 1e-3) << "a Letter page in millimetres";
}

TEST(RichTextLogo, OnlyTheFirstPageAndOnlyVisibleText) {
  EXPECT_EQ(RenderRichTextLogo(""), nullptr);
  EXPECT_EQ(RenderRichTextLogo("<p>   </p><p></p>"), nullptr);
  QString lines;
  // A Letter page is 792 points high, so at 12 points or more per line at most 66 of the 200 lines
  // can fit.
  for (int i = 0; i < 200; ++i) lines += QString("<p style='font-size:12pt'>line %1</p>").arg(i);
  const TRef<TmfpLogo> logo = RenderRichTextLogo(lines);
  ASSERT_TRUE(logo);
  EXPECT_GT(logo->GetCount(), 20);
  EXPECT_LT(logo->GetCount(), 200);
  for (int32_t i = 0; i < logo->GetCount(); ++i) EXPECT_LT(LogoTextRun(*logo, i).Origin.Y, kRichTextPageHeightTwips);
}

// RTF gives sizes in half points, so \fs40 is 20 points and \fs20 is 10. Colour 0 is the empty
// first entry of the table, which makes \cf1 the red one.
TEST(RichTextLogo, RtfRunsKeepFontSizeStyleAndColour) {
  const TRef<TmfpLogo> logo = RenderRtfLogo(
      "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 DejaVu Sans;}{\\f1 DejaVu Serif;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;}"
      "{\\*\\generator Some Writer;}\\pard\\qc\\f0\\fs40 Open {\\cf1 daily}\\par"
      "\\pard\\f1\\fs20\\b\\i till six \\'e9t\\u233?\\b0\\par}");
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->GetCount(), 3);
  EXPECT_EQ(LogoTextRun(*logo, 0).Text, u"Open");
  EXPECT_EQ(LogoTextRun(*logo, 0).Font.FaceNameUtf8(), "DejaVu Sans");
  EXPECT_EQ(LogoTextRun(*logo, 0).Font.Height, -400) << "20 points in twips";
  EXPECT_GT(LogoTextRun(*logo, 0).Origin.X, 3000) << "centred on the page";
  EXPECT_EQ(LogoTextRun(*logo, 1).Text, u"daily");
  EXPECT_EQ(LogoTextRun(*logo, 1).FillColor, MfpRgb(255, 0, 0));
  EXPECT_EQ(LogoTextRun(*logo, 2).Text, u"till six \u00e9t\u00e9");
  EXPECT_EQ(LogoTextRun(*logo, 2).Font.FaceNameUtf8(), "DejaVu Serif");
  EXPECT_EQ(LogoTextRun(*logo, 2).Font.Italic, 1);
  EXPECT_GT(LogoTextRun(*logo, 2).Font.Weight, 500);
  EXPECT_EQ(LogoTextRun(*logo, 2).Font.Height, -200);
}

TEST(RichTextLogo, DamagedRtfGivesWhatWasRead) {
  EXPECT_EQ(RenderRtfLogo(""), nullptr);
  EXPECT_EQ(RenderRtfLogo("plain words"), nullptr) << "no RTF opening";
  EXPECT_EQ(RenderRtfLogo("{\\rtf1 {\\pict 0123abc} }"), nullptr) << "pictures are passed over";
  // The group is never closed, yet the text read up to the end is kept.
  const TRef<TmfpLogo> cut = RenderRtfLogo("{\\rtf1\\fs24 cut sho");
  ASSERT_TRUE(cut);
  EXPECT_EQ(LogoTextRun(*cut, 0).Text, u"cut sho");
  // The word sits 5000 groups deep and must not appear. As nothing visible came before it, the
  // result is null.
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 5000; ++i) deep += "{";
  deep += "deep";
  EXPECT_EQ(RenderRtfLogo(deep), nullptr) << "nesting beyond the limit stops the reading";
}

}  // namespace
}  // namespace zn::test
