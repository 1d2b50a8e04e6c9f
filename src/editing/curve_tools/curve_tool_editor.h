#pragma once
// TCurveToolEditor: what the mouse editors of the curve tools (joins and
// ranges, sketch, knife, replace section) share. They never change the
// curve while the mouse moves: feedback goes into overlay layers of the
// view, and a finished gesture leaves one change in PendingChange with the
// mouse-up bits saying so. Tolerances are screen pixels times the mouse
// record's Scale (the document length of one pixel).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/api/edit_ids.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "document/edit/edit_band.h"
#include "drawing/overlay/canvas_ex.h"
#include "editing/overlay_layers.h"
#include "geometry/matrix_obj.h"

namespace zn {


// Overlay layers of the curve tools.
inline constexpr int32_t kToolLayerNodes = 400;
inline constexpr int32_t kToolLayerPreview = 402;
inline constexpr int32_t kToolLayerMarkers = 403;
inline constexpr int32_t kToolLayerFocus = 1063;

// Edit kinds: sketch, knife and replace editors tell the host they draw.
inline constexpr int32_t kEditKindDrawing = 2;

// Cursors of the tools' hover feedback.
inline constexpr int16_t kCursorToolNode = 138;
inline constexpr int16_t kCursorToolPick = 144;
inline constexpr int16_t kCursorKnife = 202;
inline constexpr int16_t kCursorToolIdle = 320;
inline constexpr int16_t kCursorSystemHelp = -20;

inline constexpr TColor32 kToolBlue = 0xFF0080FF;  // RGB(0, 128, 255)
inline constexpr TColor32 kToolSilver = 0xFFC0C0C0;
inline constexpr TColor32 kToolGreen = 0xFF008000;

class TCurveToolEditor : public TCurveMouseEditor {
 public:
  TCurveToolEditor();
  ~TCurveToolEditor() override;

  void Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) override;
  // Hides the overlays and the band.
  void Detach() override;
  // After an undo or redo the overlays are rebuilt on the changed curve.
  void SetHotSpot(int32_t code, float position) override;

  void SetEditKind(int32_t kind) { editKind_ = kind; }
  int32_t GetEditKind() const { return editKind_; }
  int32_t GetDragState() const { return dragState_; }
  bool IsDragging() const { return dragging_; }
  TBaseCurve* GetCurve() const { return curve_; }
  TEditBand* GetBand() const { return band_.get(); }
  // The pointer's move since the press; (0, 0) until it left the 2-pixel
  // zone around the press.
  TPoint2D GetDragOffset() const;

 protected:
  // Starts a press: idle state, both mouse records Data, no drag, the
  // release not consumed yet, no pending change, no hover layer.
  void BeginMouse(const TMouseData& data);
  // The first step of every move: CurData follows the pointer, and the drag
  // starts once it leaves the 2-pixel zone around the press. False while it
  // has not.
  bool DragStep(const TMouseData& data);
  void SetDragState(int32_t state, uint8_t autoScroll);
  // Idle again, status slot 1 cleared.
  void CancelDrag();
  // The release's first step: CurData follows the pointer and the drag is
  // cancelled; the state it was in.
  int32_t EndDrag(const TMouseData& data);
  // Takes Change as the gesture's result: True (and the change waits) when
  // there is one.
  bool TakeResult(TCurveChange change);

  // ---- View ----
  TRef<IMatrix> ViewMatrix() const;
  TRect ViewRect() const;
  TPoint2D ToScreen(const TPoint2D& p) const;
  TPoint2D Point(const TMouseData& data) const { return {data.X, data.Y}; }
  // Puts Layer on the view under ID (null removes it); nothing without a view.
  void PutLayer(int32_t id, std::unique_ptr<TLayerObject> layer);
  // Inside one update of the view: the node layer 400 (open ends marked)
  // and Markers as 403, and the band shown.
  void ShowEditOverlays(std::unique_ptr<TLayerObject> markers);
  // Inside one update of the view: the layers of IDs removed, the band hidden.
  void RemoveOverlays(std::initializer_list<int32_t> ids);
  // A vector layer over the view drawn by Draw, bounded by what it drew
  // grown by Margin pixels; null without a view or when nothing was drawn.
  template <class Draw>
  std::unique_ptr<TVectorLayer> DrawLayer(int32_t id, uint8_t level, int32_t margin, Draw&& draw) const;
  // Layer 400: the nodes and sliders of every contour, with the open ends
  // marked when OpenEnds.
  std::unique_ptr<TVectorLayer> NodeLayer(bool openEnds) const;
  // Dotted lines through P across the whole view and Text beside it.
  std::unique_ptr<TVectorLayer> CrosshairLayer(const TPoint2D& p, const std::string& text, int32_t id) const;
  // A cross at P with Text beside it.
  std::unique_ptr<TVectorLayer> PointHintLayer(const TPoint2D& p, const std::string& text, int32_t id) const;

  // ---- Band ----
  // A new active band (the old one goes): the first button (zone 1) with
  // FirstCaption, the second (zone 2) shown only with a SecondCaption.
  void MakeBand(const std::string& caption, const std::string& firstCaption, const std::string& secondCaption);
  void FreeBand();
  void ShowBand(bool on);
  // A press on the active band: Zone is the button pressed, -1 when the
  // press is elsewhere on the band or on a disabled button, 0 when it is not
  // on the band at all.
  int32_t BandButton(const TMouseData& data);

  int32_t modeID_ = -1;
  IViewLayer* view_ = nullptr;
  IMouseEditWindow* window_ = nullptr;
  TBaseCurve* curve_ = nullptr;
  int32_t editKind_ = 0;
  int32_t dragState_ = 0;
  uint8_t resultFlags_ = 0;
  TMouseData downData_;
  TMouseData curData_;
  bool dragging_ = false;
  bool dragStartedNow_ = false;
  std::unique_ptr<TEditBand> band_;
};

template <class Draw>
std::unique_ptr<TVectorLayer> TCurveToolEditor::DrawLayer(int32_t id, uint8_t level, int32_t margin,
                                                          Draw&& draw) const {
  if (!view_) return nullptr;
  return DrawVectorLayer(id, level, ViewRect(), margin, std::forward<Draw>(draw));
}

}  // namespace zn
