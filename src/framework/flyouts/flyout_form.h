#pragma once
// TFlyoutBaseForm: the borderless pop-up window that shows one panel window
// of a fly-out level. It lives only while it is shown: it opens, stays open,
// and when it has closed it hands the panel window back to its home panel
// and goes away. Openings and closings complete on the first tick of a
// 15 ms timer (fly-outs do not fade); a closing form stops taking input at
// once.
//
// A press outside the form goes to the form (it is a pop-up): on a form of
// a parent level it activates that level, anywhere else it counts as the
// form's deactivation.
#include <QWidget>
#include <cstdint>
#include <memory>

#include "framework/flyouts/flyout_button.h"
#include "platform/point_rect.h"

namespace zn {

class IPreviewTimer;
class TBaseFlyoutMan;

inline constexpr int32_t kFlyoutFormTickMs = 15;

class TFlyoutBaseForm final : public QWidget {
 public:
  enum TFormState : uint8_t { fsHidden, fsOpening, fsOpen, fsClosing };

  // Hosts Control (it gets the form as parent) at ScreenPoint, hidden.
  TFlyoutBaseForm(TBaseFlyoutMan& level, QWidget* homePanel, QWidget* control, const QString& caption,
                  const TPoint& screenPoint);
  ~TFlyoutBaseForm() override;

  void Open();
  void BeginClose();
  // Hides at once, tells the close notification, gives the control back and
  // releases the form.
  void CloseNow();

  TFormState State() const { return state_; }
  QWidget* HostedControl() const { return control_; }
  TBaseFlyoutMan* Level() const { return level_; }
  void SetCloseNotify(TRef<IFlyoutCloseNotify> notify) { closeNotify_ = std::move(notify); }
  void MoveTo(const TPoint& screenPoint);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void StartTimer();
  void Tick();
  void NotifyClosing();
  void GiveBack();
  // Leaves the level and goes once control returns to the event loop.
  void Release();
  void FitToControl();

  TBaseFlyoutMan* level_;
  QWidget* homePanel_;
  QWidget* control_;
  TFormState state_ = fsHidden;
  int32_t startTime_ = 0;
  std::unique_ptr<IPreviewTimer> timer_;
  TRef<IFlyoutCloseNotify> closeNotify_;
};

}  // namespace zn
