// Seeded property check of box text: whatever the packers show stays inside
// the box, lines go down the box in order, and every proxy is either placed
// or hidden. Widths are drawn on a small integer grid so that line ends meet
// the box edge exactly as often as they miss it.
#include <gtest/gtest.h>

#include <random>

#include "proxy_paragraph.h"
#include "text/layout/text_box_packer.h"
#include "text/text_style.h"

namespace zn {
namespace {

constexpr float kEps = 1e-3f;

TRef<TProxyLine> RandomParagraph(std::mt19937& rng, int32_t mode) {
  std::uniform_int_distribution<int> kind(0, 4), width(1, 3), length(1, 30);
  auto line = MakeRef<TProxyLine>();
  line->LineSpacing = 1;
  line->Alignment = mode;
  line->Proxies.Add(test::MakeProxy(u'\r').Detach());
  const int n = length(rng);
  for (int i = 0; i < n; ++i) {
    const bool space = kind(rng) == 0;
    line->Proxies.Add(test::MakeProxy(space ? u' ' : u'a', {float(width(rng)), 0.8f, 0.2f}).Detach());
  }
  return line;
}

TEST(TextBoxFit, ShownTextStaysInsideTheBox) {
  for (uint32_t seed = 0; seed < 900; ++seed) {
    std::mt19937 rng(seed);
    const int32_t mode = static_cast<int32_t>(seed % 6);
    const int32_t layout = static_cast<int32_t>((seed / 6) % 3);
    TProxyLines lines;
    for (int i = 0; i < 3; ++i) lines.Add(RandomParagraph(rng, mode).Detach());
    auto packer = MakeRef<TTextBoxTextPacker>();
    packer->Lines = &lines;
    packer->BoxWidth = static_cast<float>(std::uniform_int_distribution<int>(5, 12)(rng));
    packer->BoxHeight = static_cast<float>(std::uniform_int_distribution<int>(2, 12)(rng));
    packer->LayoutMode = layout;
    packer->BreakWords = true;
    packer->Pack();

    float lastBaseline = -1;
    for (TProxyLine* line : lines)
      for (TProxyChar* p : line->Proxies) {
        // A hung space moves with the line it starts.
        if (p->NotPlaced || p->WhiteSpace) continue;
        EXPECT_GE(p->Y, lastBaseline - kEps) << "seed " << seed;
        lastBaseline = p->Y;
        EXPECT_LE(p->Y, packer->BoxHeight + kEps) << "seed " << seed;
        if (layout != kBoxSimpleFill) {
          EXPECT_LE(p->Y + p->LineDescent, packer->BoxHeight + kEps) << "seed " << seed;
        }
        EXPECT_GE(p->X, -kEps) << "seed " << seed;
        EXPECT_LE(p->X + p->Width, packer->BoxWidth + kEps) << "seed " << seed;
      }
  }
}

}  // namespace
}  // namespace zn
