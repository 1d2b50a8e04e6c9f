#pragma once
// The page thumbnail list of a running document window: the thumbnail
// panel bound to the window's document, its pages going to the window and
// its page commands to the document editor, its buttons to the window's own
// properties. Whether it is shown follows the one setting all windows share
// (the window changes it only while it is on screen).
#include <cstdint>
#include <string>

#include "app/doc_window/doc_window_services.h"
#include "app/thumbnails/page_tree_commands.h"

namespace zn {

class TDocWindowPieces;
class TPageThumbPanel;
class TZnDocument;

class TWindowThumbnails final : public IPageThumbnailPanel, private IPageTreeCommands {
 public:
  // Window and Pieces must outlive the object (the window owns it).
  TWindowThumbnails(TZnDocWindow& window, TDocWindowPieces& pieces);

  QWidget* Widget() override;
  int32_t NodeCount() const override { return count_; }
  void SetNodeCount(int32_t count) override;
  void Repaint() override;
  void SetCaption(const std::string& caption) override;
  bool IsShown() const override { return shown_; }
  void SetShown(bool shown) override;
  void FollowSetting() override;

  TPageThumbPanel& Panel() { return *panel_; }

 private:
  // Binds the panel to the window's document when that changed.
  void FollowDocument();
  // A button of the panel: the window's property PropID, switched.
  void RunProperty(int32_t propID);

  // ---- IPageTreeCommands ----
  void GoToPage(int32_t index) override;
  void EditPageSetup(int32_t tab) override;
  void SetPageBackground(int32_t index, int32_t master) override;
  void ClonePageOnto(int32_t source, int32_t target) override;
  void NewPage() override;
  void DeletePage(int32_t index) override;
  void MoveSelectionToPage(int32_t index, int32_t mode) override;
  void MovePage(int32_t from, int32_t to, bool after) override;

  TZnDocWindow& window_;
  TDocWindowPieces& pieces_;
  // Owned by the window's widget tree once laid out.
  TPageThumbPanel* panel_;
  TZnDocument* boundDoc_ = nullptr;
  int32_t count_ = 0;
  bool shown_ = false;
};

}  // namespace zn
