#pragma once
// The pieces a running program gives every document window: the view
// painters (background, page frame, grid, master page, objects), painted
// off the GUI thread by the background painter; the page thumbnail list
// and the page sizer; snapping to the window's grid; and the document
// editor's page commands behind the window's page buttons.
//
// TDocWindowPieces fills the matching slots of TDocWindowServices and must
// outlive every window made with them. The document editor is asked for
// when a command runs (it is made after the window factory); without one
// the page commands do nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/doc_window/doc_window_services.h"
#include "app/view_paint/view_painter_list.h"

namespace zn {

class TDocEditor;
class TDocWindowPieces;
class TDocumentLock;
class TPageCommands;
class TZnDocWindow;

struct TDocWindowPieceServices {
  std::function<TDocEditor*()> Editor;
  // The global draw option that lets a page paint its own fill (true when
  // unset).
  std::function<bool()> DrawPageFill;
  // Held for reading by the painters of document objects; null paints
  // without.
  TDocumentLock* Lock = nullptr;
};

// What the window's view paints now: its grid, page rectangle and page.
TViewPaintState DocWindowPaintState(const TZnDocWindow& window, const TDocWindowPieceServices& services);

// The document editor's page commands on the page a window shows.
class TEditorPageCommands final : public IDocWindowPageCommands {
 public:
  explicit TEditorPageCommands(const TDocWindowPieces& pieces) : pieces_(pieces) {}
  void SetShowMaster(IznLinkObj* page, bool show) override;
  void SetPageMaster(IznLinkObj* page, bool master) override;
  void NewPage(IznLinkObj* page) override;
  void DeletePage(IznLinkObj* page) override;
  void EditPageSetup(IznLinkObj* page, int32_t tab) override;

 private:
  const TDocWindowPieces& pieces_;
};

class TDocWindowPieces {
 public:
  explicit TDocWindowPieces(TDocWindowPieceServices services);
  TDocWindowPieces(const TDocWindowPieces&) = delete;
  TDocWindowPieces& operator=(const TDocWindowPieces&) = delete;

  // Fills InstallPainters, MakeThumbnailPanel, MakePageSizer, the grid
  // snapping and PageCommands of Services.
  void Install(TDocWindowServices& services);

  const TDocWindowPieceServices& Services() const { return services_; }
  // The editor, or null.
  TDocEditor* Editor() const { return services_.Editor ? services_.Editor() : nullptr; }
  // Runs Command with the editor's page commands; nothing without an editor.
  void RunPageCommand(const std::function<void(TPageCommands& commands)>& command) const;

  // Whether the windows show their page thumbnails: one setting for all
  // windows, taken from the last window whose user switched it.
  bool ThumbnailsShown = false;

 private:
  TDocWindowPieceServices services_;
  TEditorPageCommands pageCommands_;
};

}  // namespace zn
