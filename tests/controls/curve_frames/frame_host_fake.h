#pragma once
// A stand-in for the image editor dialog: two view bitmaps of a fixed size,
// the last status text, view mode and close result, with a frame placed
// inside it so that the frame finds it as its host.
#include <string>

#include <QWidget>

#include "controls/image_editor/image_editor_host.h"

namespace zn::test {

class TFakeEditorHost final : public QWidget, public IImageEditorHost {
 public:
  TFakeEditorHost(int32_t width, int32_t height) {
    views_[0].SetSize(width, height);
    views_[1].SetSize(width, height);
  }
  void SetStatusText(int32_t, const std::string& text) override { Status = text; }
  void SetViewCursor(int32_t, Qt::CursorShape) override {}
  void SetViewMode(int32_t mode) override { ViewMode = mode; }
  TBitmap32& GetViewBitmap(int32_t index) override { return views_[index == kBeforeView ? 1 : 0]; }
  bool ViewVisible(int32_t index) const override { return index == kAfterView || ViewMode == 1; }
  void RefreshView(int32_t) override { ++Refreshes; }
  void CloseEditor(int32_t result) override { Closed = result; }

  std::string Status;
  int32_t ViewMode = 0;
  int32_t Refreshes = 0;
  int32_t Closed = 0;

 private:
  TBitmap32 views_[2];
};

}  // namespace zn::test
