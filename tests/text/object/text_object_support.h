#pragma once
// Text objects for the text object tests: box-glyph text of one kind,
// laid out, with the text state of the stream fixture installed.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "text/object/text_box.h"
#include "text/text_stream_support.h"

namespace zn::test {

// The bytes of block Kind as the text saves it; Written gets the answer.
inline std::vector<uint8_t> SavedBlock(TznTextBox& box, int32_t kind, bool& written) {
  TDataStream out(std::make_unique<TMemoryStream>());
  written = box.SaveStream(out, kind);
  return static_cast<const TMemoryStream*>(out.Stream())->Bytes();
}

// Serves stored blocks by number, as the document reader does.
class TBlockServer : public TReleaseObj, public IDataBlockServer {
 public:
  std::map<int32_t, std::vector<uint8_t>> Blocks;

  TDataStream* GetBlockStream(int32_t blockNo) override {
    const auto it = Blocks.find(blockNo);
    if (it == Blocks.end()) return nullptr;
    auto memory = std::make_unique<TMemoryStream>();
    memory->WriteBuffer(it->second.data(), static_cast<int64_t>(it->second.size()));
    memory->SetPosition(0);
    open_ = std::make_unique<TDataStream>(std::move(memory));
    return open_.get();
  }
  void ReleaseBlockStream(TDataStream* stream) override {
    if (stream == open_.get()) open_.reset();
  }

 private:
  std::unique_ptr<TDataStream> open_;
};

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
