#pragma once
// TImageEditorForm: the modal "Image Editor". A tool frame fills its right
// side; the centre shows the "after" view alone or, in split view, the
// "before" view beside it (above it when the panel is taller than wide).
// Zoom and view buttons, the mouse on the "after" view, every fifth wheel
// notch and Accept / Cancel become commands for the frame. The zoom and
// view buttons are tool controls (of the form's owner id, the view buttons
// of the frame's), and Accept and Cancel submit commands of the form's, so
// lessons record and play back these clicks.
#include <string>

#include "controls/image_editor/image_editor_host.h"
#include "framework/builder/dlg_tools.h"

class QFrame;
class QPushButton;
class QToolButton;

namespace zn {

class IHelpDesk;
class TImageViewBox;

inline constexpr int32_t kImageEditorOwnerID = 210;

class TImageEditorForm final : public TModalDlgToolForm, public IImageEditorHost {
 public:
  // Frame becomes the right panel's content; "Help" opens the help link
  // HelpName through Help, and is disabled for an empty name or no Help.
  TImageEditorForm(QWidget* parent, IHelpDesk* help, const std::string& helpName, QWidget* frame);

  // IImageEditorHost
  void SetStatusText(int32_t, const std::string&) override {}
  void SetViewCursor(int32_t index, Qt::CursorShape cursor) override;
  void SetViewMode(int32_t mode) override;
  TBitmap32& GetViewBitmap(int32_t index) override;
  bool ViewVisible(int32_t index) const override;
  void RefreshView(int32_t index) override;
  void CloseEditor(int32_t result) override;

  // The commands of Accept, Cancel and the zoom buttons (always 0) and the
  // view mode; a write of one goes to the frame.
  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* value) override;

  int32_t ViewMode() const { return viewMode_; }
  // Renders both views through the frame and repaints them.
  void Redraw();
  // Where the views lie in the view panel (for tests).
  QRect AfterRect() const;
  QRect BeforeRect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Send(const TEditorCommand& command);
  void LayoutViews();

  QWidget* frame_;
  IImageEditorClient* client_;
  std::string helpName_;
  QWidget* viewPanel_ = nullptr;
  TImageViewBox* after_ = nullptr;
  TImageViewBox* before_ = nullptr;
  QFrame* bevel_ = nullptr;
  int32_t viewMode_ = 0;
  int32_t wheelCount_ = 0;
};

}  // namespace zn
