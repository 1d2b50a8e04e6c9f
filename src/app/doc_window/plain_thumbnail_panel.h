#pragma once
// The thumbnail panel a document window has while no real one is installed:
// an empty panel that keeps the page count and whether it is shown, so that
// the window's page bookkeeping works the same with or without pictures.
#include <QWidget>

#include <memory>

#include "app/doc_window/doc_window_services.h"

namespace zn {

class TPlainThumbnailPanel final : public IPageThumbnailPanel {
 public:
  TPlainThumbnailPanel();
  ~TPlainThumbnailPanel() override;

  QWidget* Widget() override { return widget_; }
  int32_t NodeCount() const override { return count_; }
  void SetNodeCount(int32_t count) override { count_ = count; }
  void Repaint() override { ++Repaints; }
  void SetCaption(const std::string& caption) override { Caption = caption; }
  bool IsShown() const override { return shown_; }
  void SetShown(bool shown) override;
  void FollowSetting() override {}

  std::string Caption;
  int32_t Repaints = 0;

 private:
  // Owned by the window's widget tree once laid out.
  QWidget* widget_;
  int32_t count_ = 0;
  bool shown_ = false;
};

}  // namespace zn
