// Text stream figures: the kerning pass with every pair cached and after a
// reset, and storing and loading a long styled text.
#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/stream/data_stream.h"
#include "text/font_obj.h"
#include "text/optical_kerner.h"
#include "text/text_stream.h"

namespace {

using namespace zn;

// Box glyphs (glyph index = code) with a little kerning for every pair.
class TBenchFont : public TZNFontObj {
 public:
  TRef<TGlyphBox> GetCharGlyph(char16_t ch, int32_t) const override {
    auto box = MakeRef<TGlyphBox>();
    // Kerning is looked up by glyph index, so using the code as the index makes the kerning below
    // a function of the two characters.
    box->GlyphIndex = ch;
    box->Advance = 0.5f;
    return box;
  }
  float GetKerning(uint16_t first, uint16_t second, int32_t) const override {
    // The low three bits in which the two indices differ set the amount, from 0 to -0.07. For A
    // (0x41) and V (0x56) the XOR is 0x17, the low bits are 7 and the result is -0.07; two equal
    // letters give 0.
    return ((first ^ second) & 7) * -0.01f;
  }
};

class TBenchFontList : public TInterfacedObj, public IZnFontList {
 public:
  // The list keeps ownership of the font and hands out a plain pointer, which is valid as long as
  // the list lives. The stream's FontResolver holds the list.
  TZNFontObj* GetFontObj(int32_t) override { return font_.get(); }

 private:
  TRef<TBenchFont> font_ = MakeRef<TBenchFont>();
};

// Characters of a few words, with the size changing every 50 characters.
TRef<TZNTextStream> LongText(int32_t count) {
  auto stream = MakeRef<TZNTextStream>();
  stream->FontResolver = MakeRef<TBenchFontList>();
  auto style = MakeRef<TTextStyle>();
  style->SetFloatVar(kStyleSize, 10);
  stream->AppendEndOfText(style.get(), nullptr);
  const std::u16string words = u"Sign lettering AVATAR with kerning. ";
  for (int32_t i = 0; i < count; ++i) stream->InsertChar(words[i % words.size()], 0);
  // The size cycles through 10, 11 and 12: characters up to 49 get 10, those from 50 get 11, from
  // 100 get 12, and from 150 it is 10 again.
  for (int32_t i = 1; i < count; ++i)
    stream->GetChar(i)->TextStyle()->SetFloatVar(kStyleSize, 10.0f + static_cast<float>(i / 50 % 3));
  stream->KerningMode = kKerningPairs;
  return stream;
}

void BM_KerningCached(benchmark::State& state) {
  auto stream = LongText(static_cast<int32_t>(state.range(0)));
  // This untimed pass fills the pair cache, so the loop measures only passes that find their pairs
  // there.
  stream->UpdateKerning();
  for (auto _ : state) stream->UpdateKerning();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KerningCached)->Arg(10000);

void BM_KerningAfterReset(benchmark::State& state) {
  auto stream = LongText(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    // The reset has to be inside the loop, or every round after the first would find the pairs
    // cached. Its own cost is included.
    stream->ResetKerning();
    stream->UpdateKerning();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KerningAfterReset)->Arg(10000);

void BM_SaveAndLoad(benchmark::State& state) {
  auto stream = LongText(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    TDataStream out(std::make_unique<TMemoryStream>());
    // The range is given by its first and last index, hence the count less one.
    stream->SaveToStream(out, 0, stream->GetCharCount() - 1);
    // Writing leaves the position at the end of the data, so it must go back to the start before
    // the same stream is read.
    out.SetPosition(0);
    auto loaded = MakeRef<TZNTextStream>();
    benchmark::DoNotOptimize(loaded->LoadFromStream(out));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveAndLoad)->Arg(10000);

}  // namespace
