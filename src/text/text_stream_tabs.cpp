// Tab stops of a text stream: the user's stops and the default grid the
// packers fall back to.
#include <algorithm>
#include <cmath>

#include "text/text_stream.h"

namespace zn {
namespace {

// Sorting key of a stop that is not placed yet (position 0 or below).
constexpr float kUnplacedTab = 2147483648.0f;
// The default grid starts at the text's left edge.
constexpr float kTabGridOrigin = 0.0f;
constexpr char16_t kDecimalPoint = u'.';

}  // namespace

void TZNTextStream::AddTabStop(float position) {
  TTabStop tab;
  tab.Number = static_cast<int32_t>(TabStops.size());
  tab.Position = position;
  TabStops.push_back(tab);
}

void TZNTextStream::SortTabs() {
  for (TTabStop& tab : TabStops)
    if (!(tab.Position > 0.0f)) tab.Position = kUnplacedTab;
  // Stable: of equal positions the earlier stop stays first.
  std::stable_sort(TabStops.begin(), TabStops.end(),
                   [](const TTabStop& a, const TTabStop& b) { return a.Position < b.Position; });
  for (size_t i = 0; i < TabStops.size(); ++i) {
    TTabStop& tab = TabStops[i];
    tab.Number = static_cast<int32_t>(i);
    if (tab.Position == kUnplacedTab) tab.Position = 0.0f;
  }
}

void TZNTextStream::NormalizeTabs() {
  SortTabs();
  const auto cut = std::find_if(TabStops.begin(), TabStops.end(), [this](const TTabStop& tab) {
    return !(tab.Position > 0.0f) || !(tab.Position < BoxWidth);
  });
  TabStops.erase(cut, TabStops.end());
}

void TZNTextStream::FindTabStop(TTabStop& tab, float x) const {
  tab = TTabStop{};
  tab.Number = -1;
  tab.Position = x;
  if (chars_.Count() > 0) {
    const TTextStyle* style = chars_[0]->TextStyle();
    const float step = std::max(style ? style->GetFloatVar(kStyleSize) : 0.0f, 1.0f);
    const float cells = std::max(std::ceil((x - kTabGridOrigin) / step), 1.0f);
    tab.Position = kTabGridOrigin + step * cells;
  }
  for (const TTabStop& stop : TabStops) {
    if (!(stop.Position > x)) continue;
    tab = stop;
    if (tab.Alignment == kTabDecimal) {
      tab.DecimalChar = kDecimalPoint;
    } else if (tab.Alignment > kTabDecimal) {
      tab.Alignment = kTabDecimal;
    }
    break;
  }
}

}  // namespace zn
