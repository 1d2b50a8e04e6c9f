#pragma once
// The paint box of the cut dialog: shows what a cut group viewer computes.
// Tile view: the media, the tile on it and the tile's clipped cut contours.
// Arrange mode: the colour's whole job with its tile cells and weed lines.
// The view keeps the viewer's paint box size current and refits on resize;
// it repaints whenever the viewer reports a change.
#include <QWidget>

namespace zn {

class TCutGroupViewer;

class TCutGroupView : public QWidget {
 public:
  // The viewer must outlive the view (or be detached with SetViewer(nullptr)).
  explicit TCutGroupView(QWidget* Parent = nullptr);
  ~TCutGroupView() override;

  void SetViewer(TCutGroupViewer* Viewer);
  TCutGroupViewer* Viewer() const { return Viewer_; }

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void ViewerChanged(TCutGroupViewer* Sender);
  void Refit();

  TCutGroupViewer* Viewer_ = nullptr;
};

}  // namespace zn
