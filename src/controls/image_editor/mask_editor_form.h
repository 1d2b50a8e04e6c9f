#pragma once
// TMaskEditFrm: the modal "Mask Editor" on one image object. The tool column
// chooses the tool (colour range, fat line, magic brush, eraser, flood fill,
// linear gradient, vignette) and zooms to a rectangle, the option panel
// shows the chosen tool's settings, the view paints and previews, the menus
// and keys run the mask commands; "Trace" turns the mask into the clip
// path.
// Accept builds a clone of the image with the new mask (Result()); a mask
// that hides nothing ends the dialog as cancelled. The tool and its
// settings, the alpha level, the background and the view mode are
// properties of the form's owner id, edited through tool controls, so the
// edits are commands that lessons record and play back.
#include <functional>
#include <optional>
#include <string>

#include <QTimer>

#include "framework/builder/dlg_tools.h"
#include "images/edit/mask_edit_session.h"

class QAbstractButton;
class QComboBox;
class QPushButton;
class QLabel;
class QStackedWidget;

namespace zn {

class IHelpDesk;
class TMaskView;

inline constexpr char kMaskEditorHelpLink[] = "MaskEditorDlg";
inline constexpr int32_t kMaskEditorOwnerID = 230;

// The form's properties.
enum : int32_t {
  kMaskPropViewMode = 5,
  kMaskPropFeather = 100202,  // the vignette's feather while the vignette is the tool
  kMaskPropFatRadius = 100203,
  kMaskPropFatSmoothing = 100204,
  kMaskPropBrushSize = 100205,
  kMaskPropHardness = 100206,
  kMaskPropTolerance = 100207,
  kMaskPropAlphaLevel = 100210,
  kMaskPropCheckered = 100211,
  kMaskPropRange = 100213,
  kMaskPropTool = 100214,
  kMaskPropFlip = 100209,  // 0 with the fat line; write: its sides swap
  // The gradient's method and the vignette's shape (list indices) and the
  // "Add / Remove" toggle, which swaps what the two buttons paint.
  kMaskPropGradientMethod = 20,
  kMaskPropVignetteShape = 21,
  kMaskPropToggleDown = 22,
  // The action buttons: reads 0; write: runs that TMaskCommand.
  kMaskPropCommand = 1,
  // The zoom button of the tool column: the next drag draws the rectangle
  // to zoom to while it is down.
  kMaskPropZoomRect = 23,
  // The solid background's colour (0xAARRGGBB); not offered while the mask
  // is shown alone. Write: the background becomes solid in that colour.
  kMaskPropBackgroundColor = 24,
  // Write (a text): the mask is blurred by that many pixels.
  kMaskPropBlur = 25,
};

// The commands of the action buttons, the values they write to
// kMaskPropCommand.
enum class TMaskCommand : int32_t {
  Clear = 1,
  Copy = 2,
  Paste = 3,
  UndoSwap = 4,
  ZoomIn = 5,
  ZoomOut = 6,
  ZoomAll = 7,
  Smooth = 8,
  Sharpen = 9,
  Invert = 10,
  FlattenClipPath = 11,
  Trace = 12,
  ApplyPreview = 13,  // "Apply" of the colour range and of the vignette
  ApplyFatLine = 14,
  ResetGradient = 15,
  ApplyGradient = 16,
  ResetVignette = 17,
};

class TMaskEditFrm final : public TModalDlgToolForm {
 public:
  // Help (may be null): where "Help" and "Help Topics" go.
  TMaskEditFrm(QWidget* parent, IHelpDesk* help, TRef<TznImageShape> source);

  TRef<TznImageShape> Result() const { return result_; }
  TMaskEditSession& Session() { return session_; }
  TMaskView* View() const { return view_; }
  void SelectTool(TMaskTool tool);
  void Accept();
  // Asks for the blur amount; unset: no blur.
  std::function<std::optional<std::string>()> AskBlurAmount;
  // Traces the mask ("Trace", "Vectorize Mask"); unset: the default trace.
  TMaskEditSession::TMaskTracer TraceMask;
  // Asks for the solid background's colour; unset: the colour stays.
  std::function<std::optional<TColor32>(TColor32 current)> AskBackgroundColor;
  // "Vectorize Mask".
  void Trace();

  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* value) override;
  void UpdateControls() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool RunCommand(TMaskCommand command);
  // The button sending Command, and a menu entry's or key's handler that
  // sends it the same way.
  QPushButton* CommandButton(const char* caption, TMaskCommand command);
  std::function<void()> Send(TMaskCommand command);
  void SendValue(std::unique_ptr<TData> value);
  bool CopyToClipboard();
  bool PasteFromClipboard();
  // The questions of "Blur" and the background swatch: the value to send,
  // null when the user cancels.
  std::unique_ptr<TData> AskBlur();
  std::unique_ptr<TData> AskBackground();
  void SetZoomRect(bool armed);
  QWidget* BuildOptions();
  void BuildMenus(QWidget* bar, IHelpDesk* help);
  void Mouse(QMouseEvent& event, const TPoint2D& p);
  void Refresh();
  void SetBrushSize(float size);
  void SetViewMode(TMaskViewMode mode);

  TMaskEditSession session_;
  TRef<TznImageShape> result_;
  TMaskView* view_ = nullptr;
  QStackedWidget* options_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* position_ = nullptr;
  QAbstractButton* toggle_ = nullptr;
  QAbstractButton* swatch_ = nullptr;
  QTimer brushTimer_;
  bool pressed_ = false;
  bool rightButton_ = false;
  TPoint2D stroke_;
  int32_t wheelCount_ = 0;
};

}  // namespace zn
