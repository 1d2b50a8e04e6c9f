/*
 * Joins the thumbnail panel to its window in both directions. Calls from the window refresh, show
 * or rebind the panel; clicks in the panel come back as property changes, page changes or page
 * commands run through the shared pieces. The document is not pushed in but looked up whenever the
 * count is set or the panel is repainted.
 */
#include "app/doc_window/window_thumbnails.h"

#include "app/doc_window/doc_window.h"
#include "app/doc_window/doc_window_pieces.h"
#include "app/page_commands/page_commands.h"
#include "app/thumbnails/frost_level.h"
#include "app/thumbnails/page_thumb_panel.h"
#include "foundation/data/data_values.h"

namespace zn {

TWindowThumbnails::TWindowThumbnails(TZnDocWindow& window, TDocWindowPieces& pieces)
    : window_(window), pieces_(pieces), panel_(new TPageThumbPanel) {
  panel_->OnProperty = [this](int32_t propID) { RunProperty(propID); };
  panel_->OnFrostChanged = [this] {
    const TDataBool frost(kPropFrostMaster, FrostShown());
    window_.SetData(&frost);
  };
}

QWidget* TWindowThumbnails::Widget() { return panel_; }

void TWindowThumbnails::FollowDocument() {
  TZnDocument* doc = window_.Document();
  // Binding is skipped while the document pointer is the same, so this can be called before every
  // refresh at little cost.
  if (doc == boundDoc_) return;
  boundDoc_ = doc;
  // The page index is handed over as a callback, so the panel can ask for the value that is
  // current at that moment.
  panel_->Bind(doc, [this] { return window_.PageIndex(); }, this);
}

void TWindowThumbnails::SetNodeCount(int32_t count) {
  // The count is only kept for NodeCount; the panel itself is given the document, not this number.
  count_ = count;
  FollowDocument();
}

void TWindowThumbnails::Repaint() {
  FollowDocument();
  panel_->Refresh();
}

void TWindowThumbnails::SetCaption(const std::string& caption) { panel_->SetCaption(caption); }

void TWindowThumbnails::SetShown(bool shown) {
  shown_ = shown;
  panel_->setVisible(shown);
  // Repaint also binds the document, so a panel shown for the first time does not stay without
  // one.
  if (shown) Repaint();
  // A window still being built or torn down leaves the shared setting alone.
  if (window_.isVisible() && !window_.Destroying()) pieces_.ThumbnailsShown = shown;
}

void TWindowThumbnails::FollowSetting() {
  // SetShown writes the same value back to the shared setting, so following it does not change it
  // for other windows.
  if (window_.isVisible() && shown_ != pieces_.ThumbnailsShown) SetShown(pieces_.ThumbnailsShown);
}

// The master properties are switches: the present value is read and its opposite is sent. A
// property the window gives no value for counts as false, so true is sent. Other ids are sent as
// the integer 1.
void TWindowThumbnails::RunProperty(int32_t propID) {
  std::unique_ptr<TData> data;
  switch (propID) {
    case kPropFrostMaster:
      data = std::make_unique<TDataBool>(propID, !window_.FrostShown);
      break;
    case kPropShowMaster:
    case kPropSetMaster: {
      bool current = false;
      if (auto value = window_.GetData(propID)) value->GetBool(current);
      data = std::make_unique<TDataBool>(propID, !current);
      break;
    }
    default:
      data = std::make_unique<TDataInt>(propID, 1);
  }
  window_.SetData(data.get());
}

void TWindowThumbnails::GoToPage(int32_t index) { window_.GoToPage(index); }

void TWindowThumbnails::EditPageSetup(int32_t tab) {
  // This and the commands below capture their arguments by value, so the function object does not
  // depend on this call's parameters.
  pieces_.RunPageCommand([tab](TPageCommands& c) { c.EditPageSetup(tab); });
}

void TWindowThumbnails::SetPageBackground(int32_t index, int32_t master) {
  pieces_.RunPageCommand([=](TPageCommands& c) { c.SetPageBackground(index, master); });
}

void TWindowThumbnails::ClonePageOnto(int32_t source, int32_t target) {
  pieces_.RunPageCommand([=](TPageCommands& c) { c.ClonePageOnto(source, target); });
}

void TWindowThumbnails::NewPage() {
  pieces_.RunPageCommand([](TPageCommands& c) { c.NewPage(); });
}

void TWindowThumbnails::DeletePage(int32_t index) {
  pieces_.RunPageCommand([=](TPageCommands& c) { c.DeletePage(index); });
}

void TWindowThumbnails::MoveSelectionToPage(int32_t index, int32_t mode) {
  pieces_.RunPageCommand([=](TPageCommands& c) { c.MoveSelectionToPage(index, mode); });
}

void TWindowThumbnails::MovePage(int32_t from, int32_t to, bool after) {
  pieces_.RunPageCommand([=](TPageCommands& c) { c.MovePage(from, to, after ? 1 : 0); });
}

}  // namespace zn
