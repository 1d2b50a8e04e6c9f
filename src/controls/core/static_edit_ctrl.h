#pragma once
// TStaticEditCtrl: a labelled row of a panel or dialog. It paints a caption
// (icon and text) on the left and hosts one value editor on the right,
// forwarding the tool-control contract to that editor. Until an editor is
// hosted an empty field stands in the editor area.
//
// The editor is made elsewhere (the tool framework's custom-editor hook, or
// dialog code) and handed in with SetEditCtrl; the row owns it from then on.
#include <QWidget>
#include <memory>

#include "controls/core/control_services.h"
#include "controls/core/multi_state_icon.h"
#include "controls/core/tool_button_contract.h"

namespace zn {

class TStaticEditCtrl : public QWidget,
                        public TFormOwnedInterface,
                        public ISimulateCtrl,
                        public IDisplayCtrl,
                        public IToolTextCtrl,
                        public IToolCtrl {
 public:
  // The placeholder field's height.
  static constexpr int32_t kPlaceholderHeight = 21;

  explicit TStaticEditCtrl(const TControlServices& services, QWidget* parent = nullptr);
  ~TStaticEditCtrl() override;

  int32_t ToolID = -1;
  int32_t CtrlID = -1;
  int32_t OwnerID = -1;
  int32_t PropertyID = 0;
  int32_t CustomEditorID = 0;
  int32_t CustomContentID = 0;
  TMultiStateIcon ToolIcon;

  bool RightJustify() const { return rightJustify_; }
  void SetRightJustify(bool value);
  int32_t Margin() const { return margin_; }
  void SetMargin(int32_t value);
  int32_t IconGap() const { return iconGap_; }
  void SetIconGap(int32_t value);
  // Width of the editor area; the row re-arranges at once.
  int32_t DefWidth() const { return defWidth_; }
  void SetDefWidth(int32_t value);
  // Height given to the editor; 0 keeps the editor's own.
  int32_t DefHeight() const { return defHeight_; }
  void SetDefHeight(int32_t value);
  const TToolText& ToolText() const { return toolText_; }
  void SetToolText(const TToolText& text);
  bool Highlighted() const { return highlighted_; }

  // Frees the previous editor; Editor (may be null) takes the editor area,
  // the row's enabled state and the tab stop. The placeholder is gone
  // afterwards in every case.
  void SetEditCtrl(QWidget* editor);
  QWidget* EditCtrl() const { return editor_; }
  // The empty field shown until an editor is hosted; null afterwards.
  QWidget* Placeholder() const { return placeholder_; }
  QWidget* CaptionBox() const { return captionBox_; }

  TCtrlInfo GetCtrlInfo() override { return TCtrlInfo{OwnerID, PropertyID, ToolID, CtrlID}; }
  void SetCtrlInfo(const TCtrlInfo& info) override;
  // The editor's payload; null without an editor that is a tool control.
  std::unique_ptr<TData> GetPayload() override;
  // Passes Data to the editor and enables the row when Data is given;
  // without an editor that is a tool control the row is disabled.
  void DisplayData(const TData* data) override;
  void SimulateCmd(IUserCmd* cmd) override;
  // Where the editor lies; zero without an editor or before the row's
  // window exists.
  TShowCtrlRes DisplayCtrl(const TData* payload) override;
  void UnDisplayCtrl() override { HighlightCtrl(false); }
  void HighlightCtrl(bool isHighlighted) override;
  const TToolText& GetToolText() override { return toolText_; }

  // Paints the caption box's content; public for the box.
  void PaintCaption(QPainter& canvas, const QRect& box);
  void CaptionClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Arrange();
  QWidget* EditorArea() const { return editor_ ? editor_ : placeholder_; }

  TLiveControl live_;
  TToolText toolText_;
  QWidget* captionBox_;
  QWidget* placeholder_;
  QWidget* editor_ = nullptr;
  bool rightJustify_ = false;
  int32_t margin_ = 8;
  int32_t iconGap_ = 4;
  int32_t defWidth_ = 65;
  int32_t defHeight_ = 0;
  bool highlighted_ = false;
};

}  // namespace zn
