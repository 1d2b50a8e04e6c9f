/*
 * Looks up object kinds by code in one constant table and keeps an icon index for each table row.
 * The lookup and the image accessors all go through KindRow, so the row number ties kKinds to
 * kindImages_. An image is stored only on the row of a kind that names itself as IconKind and is
 * read back through IconKind, so kinds that share an icon need no assignment of their own.
 */
#include "drawing/link_kinds.h"

#include <algorithm>
#include <string>

#include "foundation/assertion.h"

namespace zn {

namespace {

// Ascending by code.
constexpr TLinkKindInfo kKinds[] = {
    {10, "Square", 10},
    {20, "Circle", 20},
    {30, "Polygon", 0},
    {40, "Star", 40},
    {50, "Chaos", 50},
    {60, "Spiral", 60},
    {70, "Arrow", 70},
    {100, "Clone", 100},
    {101, "Clone Matrix", 101},
    {102, "Clone Circle", 102},
    {103, "Clone Page", 103},
    {110, "Dimension", 110},
    {111, "Dynamic Dim", 111},
    {112, "Guide", 112},
    {150, "Group", 150},
    {200, "Effect Group", 200},
    {210, "Outline", 210},
    {220, "Block Shadow", 220},
    {230, "Drop Shadow", 230},
    {240, "Multi Outline", 240},
    {250, "Multi Inline", 250},
    {260, "Soft Shadow", 260},
    {270, "Glow", 270},
    {280, "Shading", 280},
    {285, "Fire", 270},
    {286, "Reflect", 280},
    {300, "Curve", 300},
    {400, "Image", 400},
    {510, "Distortion - Arc", 510},
    {520, "Distortion - Envelope", 520},
    {530, "Distortion - Flag", 530},
    {540, "Distortion - Perspective 3D", 540},
    {550, "Distortion - Tube", 550},
    {560, "Distortion - Perspective", 540},
    {570, "Distortion - Waves", 570},
    {600, "Artistic Text", 600},
    {610, "Text on Arc", 610},
    {620, "Vertical Text", 620},
    {630, "Text on Path", 630},
    {640, "Text box", 640},
    {700, "3D Logo", 540},
};

// A binary search, so kKinds must stay sorted by Code or rows can become unfindable. lower_bound
// stops at the first code not below the one sought: 105 lands on the row of 110, and the equality
// test turns that into -1.
int KindRow(int32_t code) {
  const auto it = std::lower_bound(std::begin(kKinds), std::end(kKinds), code,
                                   [](const TLinkKindInfo& k, int32_t c) { return k.Code < c; });
  return it != std::end(kKinds) && it->Code == code ? static_cast<int>(it - std::begin(kKinds)) : -1;
}

}  // namespace

const TLinkKindInfo* FindLinkKind(int32_t code) {
  // kindImages_ is sized by kKindCount, so a row added to the table without raising the constant
  // stops the build here.
  static_assert(std::size(kKinds) == TLinkImageIndices::kKindCount);
  const int row = KindRow(code);
  return row < 0 ? nullptr : &kKinds[row];
}

void TLinkImageIndices::SetKindImage(int32_t kind, int32_t imageIndex) {
  const int row = KindRow(kind);
  ZN_ASSERT_MSG(row >= 0 && kKinds[row].IconKind == kind, "No icon of its own for kind " + std::to_string(kind));
  kindImages_[row] = imageIndex;
}

int32_t TLinkImageIndices::KindImage(int32_t kind) const {
  const int row = KindRow(kind);
  if (row < 0 || kKinds[row].IconKind == 0) return -1;
  // For 285 the IconKind is 270, so the slot of 270 is read. A nonzero IconKind must itself be a
  // code in the table, because the inner row is used as an index directly.
  return kindImages_[KindRow(kKinds[row].IconKind)];
}

void TLinkImageIndices::Reset() {
  kindImages_.fill(-1);
  Document = PageList = Page = -1;
}

TLinkImageIndices& LinkImageIndices() {
  static TLinkImageIndices indices;
  return indices;
}

}  // namespace zn
