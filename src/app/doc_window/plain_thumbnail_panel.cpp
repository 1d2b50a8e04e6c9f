#include "app/doc_window/plain_thumbnail_panel.h"

namespace zn {

// The panel's width on the right of the window.
constexpr int32_t kThumbnailPanelWidth = 174;

TPlainThumbnailPanel::TPlainThumbnailPanel() : widget_(new QWidget) {
  widget_->setFixedWidth(kThumbnailPanelWidth);
  widget_->hide();
}

TPlainThumbnailPanel::~TPlainThumbnailPanel() {
  // The widget belongs to the window once it was laid out.
  if (!widget_->parent()) delete widget_;
}

void TPlainThumbnailPanel::SetShown(bool shown) {
  shown_ = shown;
  widget_->setVisible(shown);
}

}  // namespace zn
