#pragma once
// Fixtures of the text stream tests: a font whose glyphs are plain boxes
// (glyph index = code, advance 0.5 em, kerning from a table), a font list
// that resolves every entry but kMissingFontEntry to it, a spell checker
// that knows a few words, and a fixture that installs them with the text
// state.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/stream/data_stream.h"
#include "text/spelling/spell_checker.h"
#include "text/text_state.h"
#include "text/text_stream.h"
#include "text_test_support.h"

namespace zn::test {

inline constexpr int32_t kMissingFontEntry = 99;
inline constexpr float kBoxAdvance = 0.5f;

class TBoxFont : public TZNFontObj {
 public:
  std::map<std::pair<uint16_t, uint16_t>, float> Kerns;
  mutable int32_t KerningCalls = 0;

  TRef<TGlyphBox> GetCharGlyph(char16_t ch, int32_t /*style*/) const override {
    auto box = MakeRef<TGlyphBox>();
    box->GlyphIndex = ch;
    box->Ascent = 0.7f;
    box->Descent = 0.2f;
    box->Advance = ch == kParagraphCode ? 0.0f : kBoxAdvance;
    box->Bounds = {0.05f, 0.0f, 0.45f, 0.7f};
    box->SetOutline(ListOf({RectLayer(0.05f, -0.7f, 0.45f, 0.0f)}));
    return box;
  }
  TRef<TGlyphBox> GetVertCharGlyph(char16_t ch, int32_t style) const override { return GetCharGlyph(ch, style); }
  float GetKerning(uint16_t first, uint16_t second, int32_t /*style*/) const override {
    ++KerningCalls;
    const auto it = Kerns.find({first, second});
    return it == Kerns.end() ? 0.0f : it->second;
  }
};

class TBoxFontList : public TInterfacedObj, public IZnFontList {
 public:
  explicit TBoxFontList(TZNFontObj* font) : font_(font) {}
  TZNFontObj* GetFontObj(int32_t index) override { return index == kMissingFontEntry ? nullptr : font_; }

 private:
  TZNFontObj* font_;
};

// Knows the listed words; character classes as the real checker gives them.
class TWordListChecker : public TInterfacedObj, public ISpellChecker {
 public:
  explicit TWordListChecker(std::set<std::string> words) : words_(std::move(words)) {}
  bool IsKnownWord(std::string_view word) override { return words_.count(std::string(word)) > 0; }
  std::vector<std::string> Suggest(std::string_view) override { return {}; }
  uint32_t GetHyphenMask(std::string_view) override { return 0; }
  int32_t GetCharClass(uint8_t ch) override { return SpellCharClass(ch); }

 private:
  std::set<std::string> words_;
};

class TextStreamTest : public ::testing::Test {
 protected:
  TextStreamTest() : font_(MakeRef<TBoxFont>()) {
    CreateTextState(font_);
    SetSpellChecker(MakeRef<TWordListChecker>(std::set<std::string>{"bc", "known"}));
  }
  ~TextStreamTest() override {
    ClearSpellChecker();
    FreeTextState();
  }

  // A stream holding the first mark in the default style, then S.
  TRef<TZNTextStream> MakeStream(const std::u16string& s = u"") {
    auto stream = MakeRef<TZNTextStream>();
    stream->FontResolver = MakeRef<TBoxFontList>(font_.get());
    stream->AppendEndOfText(&TextState()->DefaultTextStyle(), &TextState()->DefaultFillStyle());
    stream->AppendText(s);
    return stream;
  }

  TBoxFont& Font() { return *font_; }

 private:
  TRef<TBoxFont> font_;
};

// Lays every measured character out on one baseline at Y from X, each
// Advance wide (line ascent 35, descent 10), and applies the placements.
inline void PlaceOnBaseline(TZNTextStream& stream, float x, float y, float advance) {
  const auto lines = stream.MakeProxyLines();
  for (const TProxyLine* line : *lines)
    for (TProxyChar* p : line->Proxies) {
      p->X = x;
      p->Y = y;
      p->Advance = advance;
      p->LineAscent = 35;
      p->LineDescent = 10;
      x += advance;
    }
  stream.ApplyPlacements(*lines);
}

inline std::vector<uint8_t> SavedBytes(const TZNTextStream& stream) {
  TDataStream out(std::make_unique<TMemoryStream>());
  stream.SaveToStream(out, 0, stream.GetCharCount() - 1);
  return static_cast<TMemoryStream*>(out.Stream())->Bytes();
}

inline bool LoadBytes(TZNTextStream& stream, const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  memory->SetPosition(0);
  TDataStream in(std::move(memory));
  return stream.LoadFromStream(in);
}

}  // namespace zn::test
