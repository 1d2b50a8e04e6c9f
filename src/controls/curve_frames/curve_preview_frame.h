#pragma once
// TCurvePreviewFrame: the base of the curve frames that the image editor
// dialog hosts. It keeps the preview view (fit, zoom, pan), answers the
// dialog's commands and paints the views: in one view the frame's main
// picture, in split view its second picture in view 0 and the main picture
// in view 1. Each frame adds its content, both pictures and how Accept
// finishes its result. While it lives it answers its properties under the
// frame owner id: the view ids (where the dialog's view buttons send the
// view mode) and each frame's settings, whose controls are tool controls,
// so lessons record and play back their edits.
#include <cstdint>
#include <memory>

#include <QWidget>

#include "controls/core/tool_button_contract.h"
#include "controls/curve_frames/preview_view.h"
#include "controls/image_editor/image_editor_host.h"
#include "foundation/data/data.h"
#include "framework/builder/own_controls.h"

namespace zn {

// The view and dialog ids every curve frame answers.
enum : int32_t {
  kFrameIdOne = 1,
  kFrameIdTwo = 2,
  kFrameIdHasResult = 3,
  kFrameIdViewMode = 14,
};

// Field with its unit after it, in one row.
QWidget* WithUnit(QWidget* field, const QString& unit);

class TCurvePreviewFrame : public QWidget, public IImageEditorClient {
 public:
  // Paint: draws the view's picture into Bitmap.
  void RenderView(TBitmap32& bitmap, int32_t index) override;
  void HandleCommand(const TEditorCommand& command) override;

  // Paints both views through the host and shows them.
  void Redraw();
  // The view ids: 1 and 2 give 1, 3 gives 0 while the frame holds a
  // result, 14 the view mode; null for other ids.
  std::unique_ptr<TData> GetViewData(int32_t id) const;
  // 14 sets the view mode (also in the host); false for other ids.
  bool SetViewData(const TData& data);
  // The frame's properties: the view ids here, a frame's settings besides.
  virtual std::unique_ptr<TData> GetData(int32_t id) const { return GetViewData(id); }
  virtual bool SetData(const TData& data) { return SetViewData(data); }

  const TPreviewView& View() const { return view_; }

 protected:
  explicit TCurvePreviewFrame(QWidget* parent);

  void showEvent(QShowEvent* event) override;

  virtual bool HasContent() const = 0;
  virtual bool HasResult() const = 0;
  virtual void PaintMain(TBitmap32& bitmap) = 0;
  virtual void PaintSecond(TBitmap32& bitmap) = 0;
  // Accept: the frame makes its result final.
  virtual void FinishResult() {}
  // Called after every change of the view matrix.
  virtual void ViewChanged() {}
  // Tool controls of the frame's properties, made as the frame's children.
  TOwnControls& OwnControls() { return owner_; }
  // Every tool control of the frame shows its property's value.
  void ShowValues();

  TPreviewView view_;

 private:
  // The frame's properties as the property oracle asks for them.
  class TFrameProps final : public TFormOwnedInterface, public IPropQuery {
   public:
    explicit TFrameProps(TCurvePreviewFrame& frame) : frame_(frame) {}
    std::unique_ptr<TData> GetData(int32_t id) override { return frame_.GetData(id); }
    bool SetData(const TData* data) override { return data && frame_.SetData(*data); }
    void SetDataList(const TDataList* list) override;

   private:
    TCurvePreviewFrame& frame_;
  };

  void Mouse(const TEditorCommand& command);
  void FitToView();
  bool splitShown_ = false;
  TFrameProps props_{*this};
  TOwnControls owner_{this, props_, kImageEditFrameOwnerID, 0};
};

}  // namespace zn
