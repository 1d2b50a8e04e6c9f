/*
 * Ties document windows to the view painters, the grid snapping and the document editor. Install
 * puts callbacks into the service slots; they run later, on the window handed to them, and read
 * its grid and page as they are at that time. Page commands pass from TEditorPageCommands through
 * RunPageCommand to the editor's own command group, and the page sizer sends its undo steps to the
 * same editor.
 */
#include "app/doc_window/doc_window_pieces.h"

#include <QObject>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_window/doc_window.h"
#include "app/doc_window/page_navigation.h"
#include "app/doc_window/window_thumbnails.h"
#include "app/page_commands/page_command_group.h"
#include "app/page_commands/page_commands.h"
#include "app/thumbnails/page_sizer.h"
#include "app/view_paint/grid_snap.h"
#include "app/view_paint/view_painting.h"
#include "document/pages/page_obj.h"
#include "drawing/view/view_window.h"

namespace zn {
namespace {

// Keeps a view's painting hook alive exactly as long as the view: a child
// of the view box, freed with it.
class TPaintingHolder final : public QObject {
 public:
  // The box becomes the QObject parent, which is what deletes this holder; no one else keeps a
  // pointer to it.
  TPaintingHolder(TViewBox& box, std::function<TViewPaintState()> state)
      : QObject(&box), painting_(std::move(state)) {
    painting_.Attach(box);
  }

 private:
  TViewPainting painting_;
};

// The page sizer of a window: resizes the editor's active page, whose step
// goes to the editor's undo.
class TWindowPageSizer final : public TInterfacedObj, public IPageSizer {
 public:
  // The callbacks keep a reference to pieces and look the editor up on each call, so a sizer made
  // before the editor still finds it. Without an editor there is no active page, and an undo step
  // is dropped.
  TWindowPageSizer(TZnDocWindow& window, const TDocWindowPieces& pieces) {
    TGenericEditWindow* edit = window.EditWindow();
    sizer_.MouseWindow = TRef<IMouseEditWindow>(edit);
    sizer_.View = TRef<IViewLayer>(edit);
    sizer_.ViewBox = window.ViewBox();
    sizer_.ActivePage = [&pieces]() -> TZnLink* {
      TDocEditor* editor = pieces.Editor();
      return editor ? editor->State().GetActivePage() : nullptr;
    };
    sizer_.HandUndo = [&pieces](TRef<TZnUndo> step) {
      if (TDocEditor* editor = pieces.Editor()) editor->ExecuteUndo(std::move(step));
    };
  }

  void SetPageCorner(const TPoint2D& corner) override {
    // The corner is stored first because the overlay update that follows has to work from the new
    // position.
    sizer_.Corner = corner;
    sizer_.UpdateOverlay();
  }
  bool MouseDown(const TMouseData& mouse) override { return sizer_.MouseDown(mouse); }
  void HandleMouse(const TMouseData& mouse) override { sizer_.HandleMouse(mouse); }
  void TrackPosition(const TMouseData& mouse) override { sizer_.TrackPosition(mouse); }
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData& mouse) override { return sizer_.GetFocusInfo(mouse); }
  std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData& mouse) override { return sizer_.GetHintLayer(mouse); }
  int32_t GetClientKey() override { return sizer_.GetClientKey(); }
  void UpdateOverlay() override { sizer_.UpdateOverlay(); }

 private:
  TPageSizer sizer_;
};

// The window's grid as the snapping routines take it; Matrix keeps the
// view's matrix alive meanwhile.
TGridSnapSettings GridSnapOf(const TZnDocWindow& window, TRef<IMatrix>& matrix) {
  matrix = window.ViewBox()->Window->GetMatrix();
  return {window.Grid.Snap, window.Grid.Spacing, matrix.get()};
}

}  // namespace

// Copies the window's present values into a fresh state, so a later change shows only in the next
// call. The page link is null when the window's page is not a TZnLink.
TViewPaintState DocWindowPaintState(const TZnDocWindow& window, const TDocWindowPieceServices& services) {
  TViewPaintState state;
  state.Destroying = window.Destroying();
  state.ShowGrid = window.Grid.Show;
  state.GridDots = window.Grid.Dots;
  state.GridSpacing = window.Grid.Spacing;
  state.PageRect = window.PageRect;
  state.PageLink = dynamic_cast<TZnLink*>(window.GetPageLink());
  state.DrawPageFill = !services.DrawPageFill || services.DrawPageFill();
  state.Lock = services.Lock;
  return state;
}

void TEditorPageCommands::SetShowMaster(IznLinkObj* page, bool show) {
  // The page is turned into an index inside the lambda, so that lookup is not made when there is
  // no editor to run the command.
  pieces_.RunPageCommand([&](TPageCommands& c) { c.SetShowMaster(PageIndexOf(page), show); });
}

void TEditorPageCommands::SetPageMaster(IznLinkObj* page, bool master) {
  pieces_.RunPageCommand([&](TPageCommands& c) { c.SetPageMaster(PageIndexOf(page), master); });
}

// The page argument is ignored: the command takes no index. EditPageSetup likewise passes on only
// the tab.
void TEditorPageCommands::NewPage(IznLinkObj*) {
  pieces_.RunPageCommand([](TPageCommands& c) { c.NewPage(); });
}

void TEditorPageCommands::DeletePage(IznLinkObj* page) {
  pieces_.RunPageCommand([&](TPageCommands& c) { c.DeletePage(PageIndexOf(page)); });
}

void TEditorPageCommands::EditPageSetup(IznLinkObj*, int32_t tab) {
  pieces_.RunPageCommand([tab](TPageCommands& c) { c.EditPageSetup(tab); });
}

// The page commands only store the reference to this object here. That reference, and the pointers
// Install gives out, are why the class cannot be copied.
TDocWindowPieces::TDocWindowPieces(TDocWindowPieceServices services)
    : services_(std::move(services)), pageCommands_(*this) {}

void TDocWindowPieces::RunPageCommand(const std::function<void(TPageCommands& commands)>& command) const {
  // The zn:: prefix is needed: inside the class the plain name finds this method, which hides the
  // free function.
  if (TDocEditor* editor = Editor()) zn::RunPageCommand(*editor, command);
}

void TDocWindowPieces::Install(TDocWindowServices& services) {
  services.InstallPainters = [this](TZnDocWindow& window) {
    // The bare new is owned by the view box. The state callback refers to the window, which must
    // therefore outlast the holder's painting.
    new TPaintingHolder(*window.ViewBox(), [this, &window] { return DocWindowPaintState(window, services_); });
  };
  services.MakeThumbnailPanel = [this](TZnDocWindow& window) -> std::unique_ptr<IPageThumbnailPanel> {
    return std::make_unique<TWindowThumbnails>(window, *this);
  };
  services.MakePageSizer = [this](TZnDocWindow& window) -> TRef<IPageSizer> {
    return MakeRef<TWindowPageSizer>(window, *this);
  };
  services.SnapRectToGrid = [](TZnDocWindow& window, const TRect2D& r, TSnapEdges edges, TSnapData& data,
                               float scale) {
    // Declared outside the call because the settings carry only a raw matrix pointer; this
    // reference has to last until the snapping returns.
    TRef<IMatrix> matrix;
    SnapRectToGrid(GridSnapOf(window, matrix), TSnapRequest{r, scale, edges}, data);
  };
  services.SnapPointToGrid = [](TZnDocWindow& window, const TPoint2D& p, TSnapData& data, float scale) {
    TRef<IMatrix> matrix;
    SnapPointToGrid(GridSnapOf(window, matrix), p, scale, data);
  };
  // Points at a member of this object, so the services must not be used for page commands after it
  // is gone.
  services.PageCommands = &pageCommands_;
}

}  // namespace zn
