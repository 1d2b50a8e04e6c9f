// Box text figures: one long paragraph set by simple filling, greedily
// through the composer, and with optimal line breaks.
#include <benchmark/benchmark.h>

#include "text/layout/text_box_packer.h"

namespace {

using namespace zn;

// A paragraph of words of 2 to 9 letters, letters 1 wide, spaces 0.5.
TRef<TProxyLine> LongParagraph(int32_t count) {
  auto line = MakeRef<TProxyLine>();
  line->LineSpacing = 1;
  for (int32_t i = 0; i < count; ++i) {
    auto p = MakeRef<TProxyChar>();
    // In each group of seven the space sits one place further on, starting over after five groups.
    // Spaces fall at 8, 16, 24, 32, 35 and 43, giving words of seven letters and, at each restart,
    // one of two (33 and 34).
    const bool space = i > 0 && i % 7 == (i / 7) % 5;
    p->ParagraphMark = i == 0;
    p->WhiteSpace = space || i == 0;
    p->Code = i == 0 ? u'\r' : space ? u' ' : u'a';
    p->Width = i == 0 ? 0 : space ? 0.5f : 1;
    // White space may shrink by its whole width: -0.5 for a space, while letters give nothing.
    p->ShrinkAllowance = p->WhiteSpace ? -p->Width : 0;
    p->Ascent = 0.8f;
    p->Descent = 0.2f;
    line->Proxies.Add(p.Detach());
  }
  return line;
}

void PackBox(benchmark::State& state, int32_t mode) {
  TProxyLines lines;
  lines.Add(LongParagraph(static_cast<int32_t>(state.range(0))).Detach());
  lines[0]->Alignment = 4;
  for (auto _ : state) {
    // The packer is new each round but the lines are shared, so later rounds lay out proxies that
    // have already been placed.
    auto packer = MakeRef<TTextBoxTextPacker>();
    packer->Lines = &lines;
    packer->BoxWidth = 60;
    // High enough not to limit the text: 20,000 characters are about 18,570 wide, some 310 lines
    // of width 60 at spacing 1.
    packer->BoxHeight = 1e6f;
    packer->LayoutMode = mode;
    packer->Pack();
    benchmark::DoNotOptimize(lines[0]->Proxies[0]->X);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SimpleFill(benchmark::State& state) { PackBox(state, kBoxSimpleFill); }
void BM_Composed(benchmark::State& state) { PackBox(state, kBoxComposed); }
void BM_Optimal(benchmark::State& state) { PackBox(state, kBoxOptimal); }

BENCHMARK(BM_SimpleFill)->Arg(2000)->Arg(20000);
BENCHMARK(BM_Composed)->Arg(2000)->Arg(20000);
BENCHMARK(BM_Optimal)->Arg(2000)->Arg(20000);

}  // namespace
