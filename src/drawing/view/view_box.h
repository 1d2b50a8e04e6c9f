#pragma once
// TViewBox: the control in which a document view is shown. It owns one view
// window, forwards the view operations to it, shows the view's pixels in its
// paint event, and turns pointer input into mouse records (document or
// screen-zone coordinates) delivered through its input events.
//
// Pixels the view window changed are shown again through ScreenChanged; any
// other part of a paint event is an area whose pixels the box lost, which
// the window paints afresh. GUI thread only.
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "drawing/overlay/layer_manager.h"
#include "drawing/view/view_window.h"
#include "foundation/data/data_mouse.h"
#include "foundation/delegate.h"

namespace zn {

class TBackgroundPainter;
class TViewBox;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Shift's three button bits replaced by the bit of Button.
TShiftState ShiftWithButton(TShiftState shift, TMouseButton button);
// The shift state of the keys and buttons Qt reports.
TShiftState ShiftFromQt(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons);
// The keys and buttons held now.
TShiftState CurrentShiftState();

using TViewBoxNotifyEvent = TDelegate<void(TViewBox* sender)>;

class TViewBox : public QWidget, public ILayerPaintBox {
 public:
  // A new view window on Painter, hosted and sized by this box.
  explicit TViewBox(TBackgroundPainter& painter, QWidget* parent = nullptr,
                    const IPerfCounter& clock = SystemPerfCounter());
  ~TViewBox() override;

  // ILayerPaintBox.
  int32_t BoxWidth() const override { return width(); }
  int32_t BoxHeight() const override { return height(); }
  void ScreenChanged(const TRect& r) override;

  // ---- Settings, kept by the view window --------------------------------------
  TDrawQualitys DrawLevels() const { return Window->DrawLevels(); }
  void SetDrawLevels(TDrawQualitys value) { Window->SetDrawLevels(value); }
  int32_t TileSize() const { return Window->TileSize; }
  void SetTileSize(int32_t value) { Window->TileSize = value; }
  void SetOnGetPainterList(const TSnapin_Get_Painterlist& handler) { Window->SetPainterListHandler(handler); }
  void SetOnGetPaintStages(const TSnapin_Get_PaintStages& handler) { Window->SetPaintStagesHandler(handler); }
  void SetOnRebuildLayers(const TRebuildLayerProc& handler) { Window->OnRebuildLayers = handler; }
  void SetOnUpdateScrollbars(const TUpdateScrollBarProc& handler) { Window->OnUpdateScrollbars = handler; }
  void SetOnViewChange(const TViewNotifyEvent& handler) { Window->OnViewChange = handler; }
  bool IsLayered() const { return Window->IsLayered(); }
  void SetIsLayered(bool value) { Window->SetIsLayered(value); }
  bool IsPrimary() const { return Window->IsPrimary(); }
  void SetIsPrimary(bool value) { Window->SetIsPrimary(value); }
  bool IsEnabled() const { return Window->IsEnabled(); }
  void SetIsEnabled(bool value) { Window->SetIsEnabled(value); }
  float MinRadius() const { return Window->GetMinRadius(); }
  void SetMinRadius(float value) { Window->SetMinRadius(value); }
  float MaxRadius() const { return Window->GetMaxRadius(); }
  void SetMaxRadius(float value) { Window->SetMaxRadius(value); }

  // ---- The view window's operations ---------------------------------------------
  void BeginUpdate() { Window->BeginUpdate(); }
  void EndUpdate() { Window->EndUpdate(); }
  void Resize() { Window->Resize(); }
  TRect2D GetVisibleRect() const { return Window->GetVisibleRect(); }
  TRect2D GetExtentRect() const { return Window->GetExtentRect(); }
  void SetExtentRect(const TRect2D& r) { Window->SetExtentRect(r); }
  TRef<IMatrix> GetMatrix() const { return Window->GetMatrix(); }
  TPoint2D GetCenter() const { return Window->GetCenter(); }
  void SetCenter(const TPoint2D& p) { Window->SetCenter(p); }
  float GetRadius() const { return Window->GetRadius(); }
  void SetRadius(float value) { Window->SetRadius(value); }
  void SetCenterAndRadius(const TPoint2D& p, float value) { Window->SetCenterAndRadius(p, value); }
  void ZoomIn() { Window->ZoomIn(); }
  void ZoomOut() { Window->ZoomOut(); }
  void ZoomToRect(const TRect2D& r) { Window->ZoomToRect(r); }
  void ZoomToExtent() { Window->ZoomToExtent(); }
  void FlushPainting() { Window->FlushPainting(); }
  void CancelPaintJobs() { Window->CancelPaintJobs(); }
  void InvalidateDocRect(const TRect2D& r, TDrawQualitys levels) { Window->InvalidateDocRect(r, levels); }
  TPoint2D ScrollPosToCenter(float x, float y) const { return Window->ScrollPosToCenter(x, y); }
  TPoint2D PixelToDoc(float x, float y) const { return Window->PixelToDoc(x, y); }
  float GetUnitsPerPixel() const { return Window->GetUnitsPerPixel(); }
  bool InAutoScrollBand(const TPoint2D& p) const { return Window->InAutoScrollBand(p); }
  void SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer, bool repaint) {
    Window->SetLayer(id, std::move(layer), repaint);
  }
  TCanvas* BeginDirectPaint() { return Window->BeginDirectPaint(); }
  void EndDirectPaint(bool repaint) { Window->EndDirectPaint(repaint); }
  void SetDirectPaintRect(const TRect& r) { Window->SetDirectPaintRect(r); }
  void MergeLayer(int32_t id, bool remove, bool repaint) { Window->MergeLayer(id, remove, repaint); }
  void AddZone(std::unique_ptr<TScreenZone> zone) { Window->AddZone(std::move(zone)); }
  void RemoveZone(int32_t id) { Window->RemoveZone(id); }
  TScreenZone* ZoneChanged(int32_t oldID, int32_t newID) { return Window->ZoneChanged(oldID, newID); }
  TMouseData MakeMouseData(int32_t zoneID, int32_t x, int32_t y, TMouseDataEvent event, TShiftState shift) const {
    return Window->MakeMouseData(zoneID, x, y, event, shift);
  }

  // Where the screen cursor is (P, document) and, when that lies in the
  // auto-scroll band, the centre to move the view to (true).
  bool GetAutoScroll(TPoint2D& p, TPoint2D& newCenter) const;

  // ---- Pointer input in client pixels (the Qt event handlers call these) -------
  void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
  void MouseMove(TShiftState shift, int32_t x, int32_t y);
  void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);

  std::unique_ptr<TViewWindow> Window;
  // The zone under the pointer when a button went down, until it goes up.
  int32_t CapturedZoneID = 0;
  bool Captured = false;
  bool MouseInside = false;
  TViewBoxNotifyEvent OnEnter;
  TViewBoxNotifyEvent OnExit;
  TMouseInputEvent OnMouseDownInput;
  TMouseInputEvent OnMouseUpInput;
  TMouseInputEvent OnMouseMoveInput;
  // Takes the keyboard focus when a button goes down on the view (not owned).
  QPointer<QWidget> FocusEdit;

 protected:
  // Shows the view's pixels of Clip (the widget's background while the view
  // is not enabled).
  virtual void Paint(QPainter& painter, const TRect& clip);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Press(QMouseEvent* event, TShiftState extra);

  // What the view window changed and asked to show since the last paint.
  QRegion changed_;
  // The region of the paint event under way.
  QRegion painting_;
};

}  // namespace zn
