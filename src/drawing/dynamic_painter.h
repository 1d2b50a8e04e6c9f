#pragma once
// Pick-list painters. A pick-list control shows a resource server's items in
// two grids: the active items of the current document and, behind a "More
// Items..." entry, the catalogue. The control knows nothing of the resource
// kind: it asks an IDynamicPainter for the layout, the entries, their names
// and hints, and to draw a cell or a big preview.
//
// List positions follow the item-reference rules (item_reference.h): an
// active-grid position is a plain index, a catalogue-grid position carries
// kChoiceRefFlag, and -1 means not shown.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/resources/dynamic_server.h"
#include "foundation/release_obj.h"
#include "platform/point_rect.h"

class QPainter;

namespace zn {

class IDynamicPainter : public virtual IInterface {
 public:
  virtual int32_t GetItemWidth() const = 0;
  virtual int32_t GetItemHeight() const = 0;
  virtual int32_t GetPreviewWidth() const = 0;
  virtual int32_t GetPreviewHeight() const = 0;
  virtual int32_t GetColumns() const = 0;
  virtual int32_t GetActiveRows() const = 0;
  virtual int32_t GetChoiceRows() const = 0;
  // Number of entries in each grid.
  virtual int32_t GetActiveCount() const = 0;
  virtual int32_t GetChoiceCount() const = 0;
  // Caption of the entry that opens the catalogue.
  virtual std::string GetMoreItemsText() const = 0;
  // Rebuilds what the painter derives from the server's lists.
  virtual void Refresh(int32_t index) = 0;
  virtual void ClearMaps() = 0;
  // True, after refreshing, when either of the server's lists counted a
  // change since the last Refresh.
  virtual bool CheckServerChanged() = 0;
  virtual int32_t GetActiveChangeCount() const = 0;
  virtual int32_t GetChoiceChangeCount() const = 0;
  // List position to server index (a catalogue index keeps kChoiceRefFlag)
  // and back; -1 for what is not shown.
  virtual int32_t ListToServerIndex(int32_t pos) const = 0;
  virtual int32_t ServerToListIndex(int32_t index) const = 0;
  // The server's item ID of a server index.
  virtual int32_t GetItemID(int32_t index) const = 0;
  // The server's IndexOfID when IncludeActive, else its IndexOfChoiceID.
  virtual int32_t IndexOfServerID(int32_t id, bool includeActive) const = 0;
  // List position of the item with that ID, the shown active item first;
  // -1 when neither grid shows it.
  virtual int32_t IndexOfItemID(int32_t id) const = 0;
  // Position of the entry whose name matches Text, searching from Start.
  virtual int32_t FindActiveByName(int32_t start, const std::string& text) const = 0;
  virtual int32_t FindChoiceByName(int32_t start, const std::string& text) const = 0;
  // Draws the entry at a list position into Rect. Selected: the grid's
  // selected cell; Focused: the grid has the focus and the cell is selected;
  // Current: the item is the control's present value.
  virtual void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                        bool current) = 0;
  virtual void DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) = 0;
  virtual std::string GetItemHint(int32_t index) const = 0;
  virtual std::string GetItemName(int32_t index) const = 0;
};

// The base of every pick-list painter: maps list positions to server indexes
// and back (an empty map is the identity: every item shown in server order),
// notices when the server's lists changed, and draws placeholder cells that
// the painters of each resource kind replace. Counted through its interface:
// the last reference frees it.
class TBaseDynamicPainter : public TInterfacedObj, public virtual IDynamicPainter {
 public:
  explicit TBaseDynamicPainter(TRef<IDynamicServer> server);

  int32_t GetItemWidth() const override { return ItemWidth; }
  int32_t GetItemHeight() const override { return ItemHeight; }
  int32_t GetPreviewWidth() const override { return PreviewWidth; }
  int32_t GetPreviewHeight() const override { return PreviewHeight; }
  int32_t GetColumns() const override { return Columns; }
  int32_t GetActiveRows() const override { return ActiveRows; }
  int32_t GetChoiceRows() const override { return ChoiceRows; }
  int32_t GetActiveCount() const override;
  int32_t GetChoiceCount() const override;
  std::string GetMoreItemsText() const override { return MoreItemsText; }
  // Remembers the server's change counters; the base ignores Index.
  void Refresh(int32_t index) override;
  void ClearMaps() override {}
  bool CheckServerChanged() override;
  int32_t GetActiveChangeCount() const override;
  int32_t GetChoiceChangeCount() const override;
  int32_t ListToServerIndex(int32_t pos) const override;
  int32_t ServerToListIndex(int32_t index) const override;
  int32_t GetItemID(int32_t index) const override;
  int32_t IndexOfServerID(int32_t id, bool includeActive) const override;
  int32_t IndexOfItemID(int32_t id) const override;
  // The base finds nothing better than Start.
  int32_t FindActiveByName(int32_t start, const std::string& text) const override;
  int32_t FindChoiceByName(int32_t start, const std::string& text) const override;
  // A placeholder cell: highlight colours when selected, else lime
  // (catalogue) or aqua (active); both diagonals when the item exists; the
  // server index as "A: <n>." (active) or "<n>." (catalogue) at the top-left.
  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
  // A white box with both diagonals and "Choice: <n>" or "Active: <n>".
  void DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) override;
  // "Choice: <n>" or "Active: <n>", a carriage return and the item's name.
  std::string GetItemHint(int32_t index) const override;
  std::string GetItemName(int32_t index) const override;

  // Layout in pixels and grid rows.
  int32_t ItemWidth = 260;
  int32_t ItemHeight = 22;
  int32_t PreviewWidth = 289;
  int32_t PreviewHeight = 90;
  int32_t Columns = 1;
  int32_t ChoiceRows = 20;
  int32_t ActiveRows = 4;
  std::string MoreItemsText = "More Items...";

 protected:
  TRef<IDynamicServer> Server;
  // Server index to list position and back, per grid; empty = identity.
  std::vector<int32_t> ActiveServerToList;
  std::vector<int32_t> ActiveListToServer;
  std::vector<int32_t> ChoiceServerToList;
  std::vector<int32_t> ChoiceListToServer;
  // The server's change counters at the last Refresh.
  int32_t SeenChoiceChanges = 0;
  int32_t SeenActiveChanges = 0;

 private:
  // The index in its own server list of the entry at a list position; -1
  // when the position shows nothing.
  int32_t EntryServerIndex(int32_t index) const;
  // "Choice: <n>" or "Active: <n>" with that index.
  std::string EntryLabel(int32_t index) const;
};

}  // namespace zn
