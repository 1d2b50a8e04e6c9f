#pragma once
// TBaseEditCtrl: the edit control that a value tool shows in a fly-out
// panel or tool bar: a frame around one value editor with a label (icon,
// caption or both, beside or above the editor, by Style). It sizes itself
// for its style, caption and editor (AutoSize), places editor and label
// after every resize, hands command playback to its editor and draws the
// playback highlight around it.
//
// The editor is made elsewhere (the property-control hook of the tool
// framework) and owned by the control from construction on. The control is
// transparent: the panel behind it shows through around editor and label.
#include <QString>
#include <QWidget>
#include <cstdint>

#include "controls/core/auto_theme_control.h"
#include "controls/core/control_services.h"
#include "controls/core/tool_button_contract.h"
#include "controls/themed/edit_ctrl_layout.h"
#include "controls/themed/theme_ctrl_styles.h"

namespace zn {

class TGUI_Server;

// The theme's editor size for a definition's width (below 0: that many "M"
// widths, at most 25; 0: 70 pixels) and its line height; without a theme
// the theme font is measured directly.
QSize ThemeEditSize(TGUI_Server* theme, int32_t width);

class TBaseEditCtrl final : public QWidget,
                            public TToolControl,
                            public TFormOwnedInterface,
                            public ISimulateCtrl,
                            public IAutoThemeControl {
 public:
  // Editor (may be null) is taken over and given the theme's line height;
  // Theme (borrowed, may be null: the theme font measured directly) gives
  // measures and icons.
  TBaseEditCtrl(const TControlServices& services, TGUI_Server* theme, QWidget* editor, int32_t editWidth,
                QWidget* parent = nullptr);
  ~TBaseEditCtrl() override;

  QWidget* Editor() const { return editor_; }
  QWidget* Label() const { return label_; }

  // Recomputes the size for style, caption and editor and arranges the
  // parts; true when the size changed.
  bool AutoSize();
  void Arrange();
  bool Highlighted() const { return highlighted_; }
  void SetOptions(uint8_t value) { Options = value; }
  void SetCaption(const QString& caption);
  void SetIconIndex(int32_t index);

  // IAutoThemeControl
  bool UpdateMetrics() override { return AutoSize(); }
  int32_t GetToolID() override { return ToolID; }
  int32_t GetSecondaryID() override { return SubID; }
  int32_t GetLayoutGroup() override { return GroupNo; }
  int32_t GetLayoutOrder() override { return PosNo; }
  int32_t GetWidth() override { return width(); }
  // The layouts size controls in hidden windows, which Qt tells of the
  // new size only when shown: the parts are arranged at once.
  void SetWidth(int32_t value) override { SetBounds(x(), y(), value, height()); }
  int32_t GetHeight() override { return height(); }
  void SetHeight(int32_t value) override { SetBounds(x(), y(), width(), value); }
  void SetBounds(int32_t left, int32_t top, int32_t w, int32_t h) override;
  int32_t GetExtraValue() override { return Alignment; }
  bool GetHighlighted() override { return highlighted_; }
  // Repaints at once while shown, so that playback's pause shows it.
  void SetHighlighted(bool value) override;
  uint8_t GetLayoutFlags() override { return Options; }
  void SetLayoutFlags(uint8_t value) override { SetOptions(value); }

  // Passed on to the editor when it can play commands.
  void SimulateCmd(IUserCmd* cmd) override;

  // Paints the label's content; public for the label.
  void PaintLabel(QPainter& canvas, const QRect& box);
  // A press on the label focuses the editor when it takes the focus.
  void LabelPressed();

  int32_t SubID = -1;
  int32_t ToolID = -1;
  int32_t IconSize = 16;
  int32_t EditWidth;
  TEditCtrlStyle Style = ecsIcon;
  uint8_t Options = 0;
  int32_t PosNo = 0;
  int32_t GroupNo = 0;
  int32_t MarginX = 2;
  int32_t MarginY = 2;
  int32_t Gap = 4;
  int32_t GapAbove = 4;
  int32_t Alignment = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TEditCtrlMeasures Measures() const;
  int32_t LineHeight() const;

  TLiveControl live_;
  TGUI_Server* theme_;
  QWidget* editor_;
  QWidget* label_;
  QString caption_;
  int32_t iconIndex_ = -1;
  bool highlighted_ = false;
};

}  // namespace zn
