// A document holding text objects saves and reopens with the same text,
// styles, layout and glyph outlines.
#include <gtest/gtest.h>

#include "document/file/doc_file_fixture.h"
#include "text/object/text_box.h"
#include "text/text_stream_support.h"

namespace zn {
namespace {

// Adds to the document fixture what texts need: a text state with a box font as its default, and
// the registered text class, without which a saved text could not be loaded again.
class TextDocumentFile : public test::DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    CreateTextState(font);
    RegisterTextBoxLinkClass();
  }
  void TearDown() override {
    // The base fixture goes first, while the text state is still there for anything it releases.
    DocFileFixture::TearDown();
    FreeTextState();
  }

  // Resolves the stream's fonts to the box font and lays the text out.
  void LayOut(TznTextBox& text) {
    // The resolver must be set before measuring, which takes its fonts from it; packing then
    // places the characters by the measured sizes.
    text.GetTextStream()->FontResolver = fonts;
    text.GetTextStream()->MeasureAll();
    text.PackText(false);
  }

  // Declared before the font list, whose initializer uses it.
  TRef<test::TBoxFont> font = MakeRef<test::TBoxFont>();
  TRef<IZnFontList> fonts = MakeRef<test::TBoxFontList>(font.get());
};

TEST_F(TextDocumentFile, TextsReopenWithTheirStylesLayoutAndOutlines) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  const std::u16string texts[] = {u"Open\tlate\rEvery day", u"Sale"};
  for (int32_t kind : {tkFrame, tkArc}) {
    // The page takes over the reference of the new text, so the test does not release it.
    auto* text = new TznTextBox();
    auto stream = MakeRef<TZNTextStream>();
    stream->AppendEndOfText(&TextState()->DefaultTextStyle(), &TextState()->DefaultFillStyle());
    stream->AppendText(texts[kind == tkFrame ? 0 : 1]);
    stream->GetChar(2)->TextStyle()->SetIntVar(kStyleItalic, 1);
    stream->GetChar(3)->TextStyle()->SetFloatVar(kStyleSize, 20.0f);
    stream->AddTabStop(120.0f);
    text->SetTextStream(std::move(stream));
    TTextParam& p = text->GetTextData().Params;
    p.SetInt(kTextKindSlot, kind);
    // Only the frame text gets a width and height; the arc text is laid out by its radius.
    p.SetFloat(kTextFrameWidthSlot, kind == tkFrame ? 180.0f : 0.0f);
    p.SetFloat(kTextFrameHeightSlot, kind == tkFrame ? 200.0f : 0.0f);
    p.SetFloat(kTextRadiusSlot, 60.0f);
    p.SetOrigin({20.0f, 40.0f});
    page->AddChild(text, -1, false);
    LayOut(*text);
  }

  TZnDocument* loaded = Load(SavedBytes(doc));
  ASSERT_NE(loaded, nullptr);
  TznPageObj* again = loaded->PageList->GetPage(0);
  ASSERT_EQ(again->GetChildCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    auto* before = dynamic_cast<TznTextBox*>(page->GetChildObj(i));
    auto* after = dynamic_cast<TznTextBox*>(again->GetChildObj(i));
    ASSERT_NE(after, nullptr) << i;
    // No change list means that parameters, generic data and name are all equal.
    EXPECT_EQ(after->GetTextData().CreateChanges(before->GetTextData()), nullptr) << i;
    EXPECT_EQ(test::SavedBytes(*after->GetTextStream()), test::SavedBytes(*before->GetTextStream())) << i;
    // The reopened text is laid out only after its bytes are compared, and before its cells and
    // outlines are.
    LayOut(*after);
    const TZNTextStream& a = *before->GetTextStream();
    const TZNTextStream& b = *after->GetTextStream();
    for (int32_t c = 0; c < a.GetCharCount(); ++c) {
      ASSERT_EQ(a.GetChar(c)->Cell() == nullptr, b.GetChar(c)->Cell() == nullptr) << i << "/" << c;
      if (!a.GetChar(c)->Cell()) continue;
      EXPECT_FLOAT_EQ(a.GetChar(c)->Cell()->X, b.GetChar(c)->Cell()->X) << i << "/" << c;
      EXPECT_FLOAT_EQ(a.GetChar(c)->Cell()->Y, b.GetChar(c)->Cell()->Y) << i << "/" << c;
    }
    const TGeoCurveList outlines = before->GetCurves();
    const TGeoCurveList reopened = after->GetCurves();
    // Equal counts must hold before the loop below pairs the outlines by index.
    ASSERT_EQ(outlines.size(), reopened.size()) << i;
    // Makes sure that there are outlines to compare, since two empty lists would also be equal.
    EXPECT_GT(outlines.size(), 3u);
    for (size_t k = 0; k < outlines.size(); ++k)
      EXPECT_TRUE(SameRect(outlines[k]->GetBounds(), reopened[k]->GetBounds(), 1e-4f)) << i << "/" << k;
  }
}

}  // namespace
}  // namespace zn
