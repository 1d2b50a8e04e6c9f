#pragma once
// Text objects for the text object tests: box-glyph text of one kind,
// laid out, with the text state of the stream fixture installed.
#include <string>

#include "text/object/text_box.h"
#include "text/text_stream_support.h"

namespace zn::test {

class TextObjectTest : public TextStreamTest {
 protected:
  // A laid-out text of Kind holding S at size Size (box text in a frame of
  // FrameWidth x 1000).
  TRef<TznTextBox> MakeText(const std::u16string& s, int32_t kind = tkArtistic, float size = 50.0f,
                            float frameWidth = 300.0f) {
    auto text = MakeRef<TznTextBox>();
    TRef<TZNTextStream> stream = MakeStream(s);
    for (int32_t i = 0; i < stream->GetCharCount(); ++i) stream->GetChar(i)->TextStyle()->SetFloatVar(kStyleSize, size);
    stream->MeasureAll();
    TTextParam& p = text->GetTextData().Params;
    p.SetInt(kTextKindSlot, kind);
    if (kind == tkFrame) {
      p.SetFloat(kTextFrameWidthSlot, frameWidth);
      p.SetFloat(kTextFrameHeightSlot, 1000.0f);
    }
    text->SetTextStream(std::move(stream));
    text->PackText(false);
    return text;
  }

  // Paragraph marks in Stream.
  static int32_t Paragraphs(const TZNTextStream& stream) {
    int32_t n = 0;
    for (int32_t i = 0; i < stream.GetCharCount(); ++i) n += stream.GetChar(i)->IsParagraphEnd() ? 1 : 0;
    return n;
  }

  // Where character Index stands on the page.
  static TPoint2D PageOrigin(const TznTextBox& text, int32_t index) {
    TPoint2D p{};
    EXPECT_TRUE(text.GetTextStream()->GetChar(index)->GetOrigin(p));
    return AffineTransformPt(text.GetPlacement(), p);
  }
};

}  // namespace zn::test
