// Seeded property check of box text: whatever the packers show stays inside
// the box, lines go down the box in order, and every proxy is either placed
// or hidden, and composed text keeps off the shape it flows around. Widths are drawn on a small integer grid so that line ends meet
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

// A post standing in the box that composed text flows around.
struct TPost {
  TRef<TWrapShape> Shape = MakeRef<TWrapShape>();
  TRect2D Rect{};
  TPost(float left, float top, float right, float bottom) : Rect{left, top, right, bottom} {
    Shape->BeginBuild();
    for (TWrapPt p : {TWrapPt{left, top}, TWrapPt{right, top}, TWrapPt{right, bottom}, TWrapPt{left, bottom},
                      TWrapPt{left, top}})
      Shape->AddPoint(p);
    Shape->EndBuild(true);
  }
  TWrapSpanList Spans(int32_t, int32_t, float right, float left, float bottom, float top) const {
    return Shape->GetSpans(right, left, bottom, top);
  }
  bool Overlaps(float left, float top, float right, float bottom) const {
    return left < Rect.Right - kEps && right > Rect.Left + kEps && top < Rect.Bottom - kEps &&
           bottom > Rect.Top + kEps;
  }
};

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
    // Composed text flows around a post on the integer grid.
    std::uniform_int_distribution<int> grid(0, 12);
    const float postLeft = static_cast<float>(grid(rng) % 8), postTop = static_cast<float>(grid(rng) % 6);
    const TPost post(postLeft, postTop, postLeft + 1 + grid(rng) % 2, postTop + 1 + grid(rng) % 4);
    if (layout != kBoxSimpleFill) packer->WrapSpanProvider = TWrapSpanProvider::Bind<&TPost::Spans>(&post);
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
        if (layout != kBoxSimpleFill) {
          EXPECT_FALSE(post.Overlaps(p->X, p->Y - p->Ascent, p->X + p->Width, p->Y + p->Descent)) << "seed " << seed;
        }
      }
  }
}

}  // namespace
}  // namespace zn
