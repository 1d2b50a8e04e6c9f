#include "drawing/dynamic_painter.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

#include "drawing/qt_bridge.h"
#include "foundation/resources/item_reference.h"

namespace zn {

namespace {

// The fill of unselected placeholder cells.
const QColor kChoiceCellColor(0x00, 0xFF, 0x00);  // lime
const QColor kActiveCellColor(0x00, 0xFF, 0xFF);  // aqua

// Map[Index] through a list-to-server or server-to-list map; the index
// itself when the map is empty (identity); -1 outside the map.
int32_t MapIndex(const std::vector<int32_t>& map, int32_t index) {
  // The identity case does no range check: with an empty map, position 7 comes back as 7 even if
  // the server has 5 items. DrawItem therefore compares with the count itself.
  if (map.empty()) return index;
  return index >= 0 && index < static_cast<int32_t>(map.size()) ? map[index] : kNotFoundRef;
}

// The same for a catalogue position or index, which keeps its flag.
int32_t MapChoiceRef(const std::vector<int32_t>& map, int32_t ref) {
  if (map.empty()) return ref;
  // The flag is taken off for the lookup and put back afterwards. A result of -1 must stay bare,
  // since callers compare it with kNotFoundRef.
  const int32_t mapped = MapIndex(map, ChoiceRefIndex(ref));
  return mapped < 0 ? kNotFoundRef : MakeChoiceRef(mapped);
}

void DrawDiagonals(QPainter& canvas, const TRect& r) {
  // Right and Bottom lie just outside the rectangle, hence the -1: a cell of 260 by 22 at (0, 0)
  // gets lines between (0, 0) and (259, 21), and between (259, 0) and (0, 21).
  canvas.drawLine(r.Left, r.Top, r.Right - 1, r.Bottom - 1);
  canvas.drawLine(r.Right - 1, r.Top, r.Left, r.Bottom - 1);
}

}  // namespace

TBaseDynamicPainter::TBaseDynamicPainter(TRef<IDynamicServer> server) : Server(std::move(server)) {}

int32_t TBaseDynamicPainter::GetActiveCount() const {
  // An empty map stands for the server's full list, not for an empty grid.
  return ActiveListToServer.empty() ? Server->GetActiveCount() : static_cast<int32_t>(ActiveListToServer.size());
}

int32_t TBaseDynamicPainter::GetChoiceCount() const {
  return ChoiceListToServer.empty() ? Server->GetChoiceCount() : static_cast<int32_t>(ChoiceListToServer.size());
}

void TBaseDynamicPainter::Refresh(int32_t) {
  SeenChoiceChanges = Server->GetChoiceChangeCount();
  SeenActiveChanges = Server->GetActiveChangeCount();
}

// Reads both counters before rebuilding and stores those older values afterwards, over whatever
// Refresh recorded. If the counter goes from 5 to 6 during the rebuild, 5 is kept and the next
// call notices the change. It also works when an override of Refresh leaves the counters alone.
bool TBaseDynamicPainter::CheckServerChanged() {
  const int32_t choiceChanges = Server->GetChoiceChangeCount();
  const int32_t activeChanges = Server->GetActiveChangeCount();
  if (choiceChanges == SeenChoiceChanges && activeChanges == SeenActiveChanges) return false;
  ClearMaps();
  Refresh(-1);
  SeenChoiceChanges = choiceChanges;
  SeenActiveChanges = activeChanges;
  return true;
}

int32_t TBaseDynamicPainter::GetActiveChangeCount() const { return Server->GetActiveChangeCount(); }

int32_t TBaseDynamicPainter::GetChoiceChangeCount() const { return Server->GetChoiceChangeCount(); }

int32_t TBaseDynamicPainter::ListToServerIndex(int32_t pos) const {
  return IsChoiceRef(pos) ? MapChoiceRef(ChoiceListToServer, pos) : MapIndex(ActiveListToServer, pos);
}

int32_t TBaseDynamicPainter::ServerToListIndex(int32_t index) const {
  return IsChoiceRef(index) ? MapChoiceRef(ChoiceServerToList, index) : MapIndex(ActiveServerToList, index);
}

int32_t TBaseDynamicPainter::GetItemID(int32_t index) const { return Server->GetItemID(index); }

int32_t TBaseDynamicPainter::IndexOfServerID(int32_t id, bool includeActive) const {
  return includeActive ? Server->IndexOfID(id) : Server->IndexOfChoiceID(id);
}

int32_t TBaseDynamicPainter::IndexOfItemID(int32_t id) const {
  const int32_t active = Server->IndexOfActiveID(id);
  if (active != kNoItemRef) {
    const int32_t pos = ServerToListIndex(active);
    // An active item that the grid hides maps to -1; the search then goes on in the catalogue
    // instead of giving up.
    if (pos >= 0) return pos;
  }
  const int32_t choice = Server->IndexOfChoiceID(id);
  // The flag makes ServerToListIndex use the catalogue's map and return a flagged position.
  return choice != kNoItemRef ? ServerToListIndex(MakeChoiceRef(choice)) : kNotFoundRef;
}

int32_t TBaseDynamicPainter::FindActiveByName(int32_t start, const std::string&) const { return start; }

int32_t TBaseDynamicPainter::FindChoiceByName(int32_t start, const std::string&) const { return start; }

int32_t TBaseDynamicPainter::EntryServerIndex(int32_t index) const {
  const int32_t serverIndex = ListToServerIndex(index);
  // Tested before the flag, so that -1 is passed on as it is and not taken apart as a reference.
  if (serverIndex == kNotFoundRef) return kNotFoundRef;
  return IsChoiceRef(serverIndex) ? ChoiceRefIndex(serverIndex) : serverIndex;
}

std::string TBaseDynamicPainter::EntryLabel(int32_t index) const {
  // The grid is read from the list position, which still tells it when the server index is -1.
  return (IsChoiceRef(index) ? "Choice: " : "Active: ") + std::to_string(EntryServerIndex(index));
}

void TBaseDynamicPainter::DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool,
                                   bool) {
  const bool choice = IsChoiceRef(index);
  const int32_t item = EntryServerIndex(index);
  const QPalette palette;
  canvas.save();
  canvas.fillRect(ToQRect(rect), selected ? palette.color(QPalette::Highlight)
                                          : (choice ? kChoiceCellColor : kActiveCellColor));
  canvas.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
  const int32_t count = choice ? Server->GetChoiceCount() : Server->GetActiveCount();
  // Fails for -1 and for an index past the end of the list; such a cell keeps its fill and caption
  // but gets no diagonals.
  if (item >= 0 && item < count) DrawDiagonals(canvas, rect);
  const std::string caption = (choice ? "" : "A: ") + std::to_string(item) + ".";
  canvas.drawText(ToQRect(rect), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(caption));
  canvas.restore();
}

void TBaseDynamicPainter::DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) {
  canvas.save();
  canvas.fillRect(ToQRect(rect), Qt::white);
  canvas.setPen(Qt::black);
  DrawDiagonals(canvas, rect);
  canvas.drawText(ToQRect(rect).adjusted(10, 10, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                  QString::fromStdString(EntryLabel(index)));
  canvas.restore();
}

std::string TBaseDynamicPainter::GetItemHint(int32_t index) const {
  // GetItemName is virtual, so a painter that overrides it changes the hint's second part too.
  return EntryLabel(index) + "\r" + GetItemName(index);
}

std::string TBaseDynamicPainter::GetItemName(int32_t index) const {
  const int32_t item = EntryServerIndex(index);
  return IsChoiceRef(index) ? Server->GetChoiceName(item) : Server->GetActiveName(item);
}

}  // namespace zn
