#pragma once
// The page thumbnail panel on the right of a document window: a header
// with the window's caption and the thumbnails toggle, the list of page
// thumbnails (one cell per page, painted by PaintPageNode), and a bar of
// master-page and page buttons. Selecting a page asks the owner to show it,
// a double click opens the page setup, dragging a page moves it (one page
// command), and a right click opens the page menu.
//
// The panel is bound to a document and asks its owner which page is shown;
// it changes nothing itself: every action goes to IPageTreeCommands or, for
// the buttons, to OnProperty with the window's property id. GUI thread only.
#include <QListView>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "app/thumbnails/page_drop.h"
#include "app/thumbnails/page_menu.h"
#include "app/thumbnails/page_panel_props.h"

class QLabel;

namespace zn {

class IPageTreeCommands;
class TZnDocument;
class TPageThumbModel;

// The list view: drops go to the panel instead of moving model rows.
class TPageListView final : public QListView {
 public:
  explicit TPageListView(QWidget* parent);
  std::function<void(TPageDropMode mode, int32_t target)> OnDrop;
  std::function<void(int32_t row, const QPoint& globalPos)> OnContextMenu;

 protected:
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TPageDropMode DropMode() const;
};

class TPageThumbPanel final : public QWidget {
 public:
  explicit TPageThumbPanel(QWidget* parent = nullptr);
  ~TPageThumbPanel() override;

  // Doc and Commands are borrowed; ShownPage tells the page the window
  // shows. Refreshes.
  void Bind(TZnDocument* doc, std::function<int32_t()> shownPage, IPageTreeCommands* commands);
  // Pages, names or thumbnails changed: every cell is painted again.
  void Refresh();
  // The header shows Caption without its file extension.
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  QListView& List() { return *list_; }

  // A drop of the current (dragged) page at Target in Mode.
  void DropPage(TPageDropMode mode, int32_t target);
  // The menu of a right click on Row (-1 for none).
  TPageMenu MenuFor(int32_t row) const;
  void RunMenuItem(const TPageMenu& menu, TPageMenuItem item);

  // A button was pressed: the window property it stands for.
  std::function<void(int32_t propID)> OnProperty;
  // The frost level changed through the menu.
  std::function<void()> OnFrostChanged;

 private:
  int32_t ShownPage() const { return shownPage_ ? shownPage_() : -1; }
  void CurrentChanged(const QModelIndex& current);
  void ShowMenu(int32_t row, const QPoint& globalPos);

  TPageThumbModel* model_;
  TPageListView* list_;
  QLabel* caption_;
  std::function<int32_t()> shownPage_;
  IPageTreeCommands* commands_ = nullptr;
};

}  // namespace zn
