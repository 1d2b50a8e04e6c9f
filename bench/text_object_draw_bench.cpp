// Text object drawing: a box text of N characters in DejaVu Sans drawn with
// each character's own fill onto an 800 x 600 view, the same text in the
// flat-coloured edit preview, and the text lying outside the painted area
// (skipped after its bounds test). The ink counter is the share of the
// view's pixels the text covers.
#include <benchmark/benchmark.h>

#include <QImage>

#include "drawing/draw_surface.h"
#include "foundation/document_lock.h"
#include "text/font_obj_ttf.h"
#include "text/object/text_box.h"
#include "text/text_state.h"

namespace {

using namespace zn;

constexpr char kFace[] = "DejaVu Sans";

// Every font entry is the default font.
class TDefaultFontList final : public TInterfacedObj, public IZnFontList {
 public:
  TZNFontObj* GetFontObj(int32_t) override { return &TextState()->DefaultFontObj(); }
};

struct TDrawSetup {
  explicit TDrawSetup(int32_t count) {
    CreateTextState(TZNFontObjTTF::Create(kFace, 0));
    CreateDocumentLock();
    auto stream = MakeRef<TZNTextStream>();
    stream->FontResolver = MakeRef<TDefaultFontList>();
    stream->AppendEndOfText(&TextState()->DefaultTextStyle(), &TextState()->DefaultFillStyle());
    std::u16string words;
    for (int32_t i = 0; i < count; ++i) words += i % 7 == 6 ? u' ' : char16_t(u'a' + i % 26);
    stream->AppendText(words);
    for (int32_t i = 0; i < stream->GetCharCount(); ++i) stream->GetChar(i)->TextStyle()->SetFloatVar(kStyleSize, 8);
    stream->MeasureAll();
    Text = MakeRef<TznTextBox>();
    TTextParam& p = Text->GetTextData().Params;
    p.SetInt(kTextKindSlot, tkFrame);
    p.SetFloat(kTextFrameWidthSlot, 200);
    p.SetFloat(kTextFrameHeightSlot, 1e6f);
    Text->SetTextStream(std::move(stream));
    Text->PackText(false);
    Image.fill(Qt::white);
  }
  ~TDrawSetup() {
    Text = nullptr;
    FreeDocumentLock();
    FreeTextState();
  }
  void Draw(const TMatrixObj& view, uint8_t renderKind) {
    TDrawSurface surface(&Image, TRect{0, 0, 800, 600}, nullptr, nullptr, &view);
    surface.RenderKind = renderKind;
    Text->Draw(surface);
  }

  TRef<TznTextBox> Text;
  QImage Image{800, 600, QImage::Format_ARGB32_Premultiplied};
};

void DrawText(benchmark::State& state, uint8_t renderKind, float offset) {
  TDrawSetup setup(static_cast<int32_t>(state.range(0)));
  if (renderKind == 1) setup.Text->BeginPreview();
  const auto view = TMatrixObj::CreateScaleOffset(3, 3, offset, 0);
  for (auto _ : state) setup.Draw(*view, renderKind);
  if (renderKind == 1) setup.Text->EndPreview();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The share of the view the text covers: proof that glyphs were drawn.
  int64_t ink = 0;
  for (int y = 0; y < setup.Image.height(); ++y)
    for (int x = 0; x < setup.Image.width(); ++x) ink += setup.Image.pixel(x, y) != 0xFFFFFFFFu;
  state.counters["ink"] = static_cast<double>(ink) / (setup.Image.width() * setup.Image.height());
}

void BM_TextOwnColours(benchmark::State& state) { DrawText(state, 0, 0); }
void BM_TextPreview(benchmark::State& state) { DrawText(state, 1, 0); }
void BM_TextOutsideView(benchmark::State& state) { DrawText(state, 0, 5000); }

BENCHMARK(BM_TextOwnColours)->Arg(200)->Arg(2000);
BENCHMARK(BM_TextPreview)->Arg(200)->Arg(2000);
BENCHMARK(BM_TextOutsideView)->Arg(2000);

}  // namespace
