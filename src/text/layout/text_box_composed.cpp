// Box text set through the composer: one composer per paragraph and column;
// a paragraph that does not end in its column goes on at the top of the next
// one, and whatever finds no column is hidden.
#include <algorithm>

#include "foundation/general_utils.h"
#include "text/layout/text_box_packer.h"
#include "text/text_style.h"

namespace zn {

namespace {

// The width kept for bullets when none is set: this part of the box width.
constexpr float kDefaultBulletShare = 0.25f;

}  // namespace

void TTextBoxTextPacker::PackComposed() {
  // Without columns the box is one column.
  columns_ = ColumnCount > 0 ? ColumnCount : 1;
  columnWidth_ = ColumnCount > 0 ? ColumnWidth : BoxWidth;
  int32_t column = 0;
  float y = 0;
  // The text's first line gets no line spacing.
  bool continuation = true;
  for (int32_t n = 0; n < Count(); ++n) {
    TProxyLine& line = *GetLine(n);
    for (int32_t start = 0; start < line.Count();) {
      if (column >= columns_) {
        HideFrom(line, start);
        break;
      }
      const int32_t last = ComposeInColumn(column, y, start, line, continuation);
      if (last >= line.Count() - 1) {
        continuation = false;
        break;
      }
      start = last + 1;
    }
    HangSpaces(line);
  }
}

int32_t TTextBoxTextPacker::ComposeInColumn(int32_t& column, float& y, int32_t start, TProxyLine& line,
                                            bool& continuation) {
  if (line.Count() == 0 || start < 0 || start >= line.Count()) return -1;
  if (column >= columns_) {
    HideFrom(line, start);
    return -1;
  }
  const float left = (columnWidth_ + ColumnGap) * static_cast<float>(column);
  auto composer = MakeRef<TTextComposer>();
  composer->Left = left + line.LeftIndent;
  composer->Right = left + columnWidth_;
  composer->Top = y;
  composer->BottomLimit = BoxHeight;
  composer->Alignment = line.Alignment;
  composer->FlexFactor = FlexFactor;
  composer->BreakWords = BreakWords;
  composer->Continuation = continuation;
  composer->LineSpacing = line.LineSpacing;
  composer->SpaceBefore = line.SpaceBefore;
  if (line.Bullet) {
    if (AlmostZero(BulletIndent)) BulletIndent = BoxWidth * kDefaultBulletShare;
    TTabStop tab{-1, 0, kTabRight, 0, 0};
    if (TabStopProvider.Assigned()) TabStopProvider(tab, 0);
    tab.Position = std::min(tab.Position, BulletIndent);
    composer->BulletIndent = BulletIndent;
    composer->BulletTab = tab;
    composer->BulletMode = true;
  }
  if (TabsHonoured(line)) composer->TabStopProvider = TabStopProvider;
  composer->WrapSpanProvider = WrapSpanProvider;

  // The paragraph's rest and one white-space proxy after it, so that its
  // last character breaks like any other and the paragraph end has a break.
  std::vector<TProxyChar*> proxies;
  proxies.reserve(static_cast<size_t>(line.Count() - start + 1));
  for (int32_t i = start; i < line.Count(); ++i) {
    TProxyChar* p = line.Proxies[i];
    p->NotPlaced = false;
    if (i == 0) p->SpacingAfter = 0;
    proxies.push_back(p);
  }
  const TProxyChar& lastProxy = *line.Proxies[line.Count() - 1];
  auto end = MakeRef<TProxyChar>();
  end->Code = u' ';
  end->WhiteSpace = true;
  end->Ascent = lastProxy.Ascent;
  end->Descent = lastProxy.Descent;
  end->BaselineShift = lastProxy.BaselineShift;
  proxies.push_back(end.get());

  if (LayoutMode == kBoxOptimal) {
    composer->ComposeOptimal(proxies, nullptr, 0);
  } else {
    composer->Compose(proxies);
  }
  y = composer->Bottom();
  int32_t placed = composer->LastPlaced();
  if (placed == static_cast<int32_t>(proxies.size()) - 1) --placed;
  const int32_t result = start + placed;
  if (result < line.Count() - 1) {
    HideFrom(line, result + 1);
    ++column;
    y = 0;
    continuation = true;
  }
  return result;
}

}  // namespace zn
