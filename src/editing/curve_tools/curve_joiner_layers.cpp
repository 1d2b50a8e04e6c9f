// TCurveJoiner: the node overlay, the pick markers, the join preview, the
// hover hints and the band.
#include <cmath>
#include <numbers>

#include "document/edit/edit_band.h"
#include "editing/curve_tools/curve_joiner.h"
#include "editing/curve_tools/tool_chains.h"
#include "editing/nodes/marker_glyphs.h"

namespace zn {
namespace {

constexpr uint8_t kFocusCursorKind = 4;
// Keeps the hint text to the right of and below the pointer, in view coordinates.
constexpr float kTextOffset = 30;

struct TJoinTexts {
  int32_t ToolID;
  const char* Caption;
};

// Holds a row for each tool that SetJoinMode knows; a tool added there without a row here shows
// the general caption.
constexpr TJoinTexts kBandCaptions[] = {
    {kToolSpiralJoin, "Spiral Join.."},   {kToolSharpJoin, "Sharp Join.."},     {kToolLineJoin, "Line Join.."},
    {kToolReduceRange, "Reduce Range.."}, {kToolDeleteRange, "Delete Range.."}, {kToolBreakNode, "Break Node.."},
};

}  // namespace

const char* TCurveJoiner::BandCaption() const {
  for (const TJoinTexts& entry : kBandCaptions)
    if (entry.ToolID == ToolID) return entry.Caption;
  return "Curve Editing..";
}

void TCurveJoiner::ModeChanged(int32_t) {
  ShowNodes();
  if (!band_) return;
  band_->Caption = BandCaption();
  band_->Show(true);
}

// Clears the drawings but not picks_, so a later ShowMarkers can bring the arrows back from the
// stored pair.
void TCurveJoiner::HideOverlays() {
  PutLayer(kToolLayerNodes, nullptr);
  ShowMarkers(false);
  ShowPreview(false);
  ShowBand(false);
}

void TCurveJoiner::ShowNodes() {
  const TRef<IMatrix> m = ViewMatrix();
  if (!curve_ || !m) return PutLayer(kToolLayerNodes, nullptr);
  auto layer = NodeLayer(false);
  // The margin of 8 is added after the transform, so it stays the same on screen at every zoom and
  // leaves room for marks on the curve's outermost nodes.
  if (layer) layer->Bounds = InflateRect(m->TransformRectRounded(curve_->GetBounds()), 8, 8);
  PutLayer(kToolLayerNodes, std::move(layer));
}

void TCurveJoiner::DrawArrow(TCanvasEx& canvas, const TCurvePick& pick, bool reversed, bool big,
                             TColor32 color) const {
  const TRef<IMatrix> m = ViewMatrix();
  if (!m) return;
  const TPoint2D at = m->TransformPt(pick.Point);
  // The direction is measured between two transformed points, so it follows a view that rotates or
  // mirrors. A tangent pointing right in the view gives angle 0, and a reversed pick adds pi to
  // point left.
  const TPoint2D towards = VecFromTo(at, m->TransformPt(VecAdd(pick.Point, pick.Tangent)));
  float angle = std::atan2(towards.Y, towards.X);
  if (reversed) angle += std::numbers::pi_v<float>;
  const float length = big ? 20.0f : 12.0f;
  const float halfWidth = big ? 7.0f : 4.0f;
  auto glyph = MakeTriangleGlyph(3, angle, length, halfWidth, color, kGlyphShadowColor);
  InvertBitmap(*glyph);
  canvas.XorBitmapF(at, glyph, true);
}

void TCurveJoiner::ShowMarkers(bool on) {
  if (!on || !picks_.Start.Valid) return PutLayer(kToolLayerMarkers, nullptr);
  // GetFocusInfo has to repaint this arrow exactly, even if the pick is turned around later, so
  // the direction drawn is remembered.
  startMarkerReversed_ = picks_.Start.Reversed;
  const bool big = dragState_ == jdsStart;
  PutLayer(kToolLayerMarkers, DrawLayer(kToolLayerMarkers, kLayerInBase, 0, [&](TCanvasEx& canvas) {
             DrawArrow(canvas, picks_.Start, picks_.Start.Reversed, big, clBlack);
             // The end arrow is drawn against the end's own flag, here and in the hover hint, so
             // the two must change together.
             if (picks_.End.Valid) DrawArrow(canvas, picks_.End, !picks_.End.Reversed, big, clBlack);
           }));
}

void TCurveJoiner::ShowPreview(bool on) {
  const TRef<IMatrix> m = ViewMatrix();
  // Without both picks there is nothing to join, and the old preview is removed, as when a drag
  // returns close to the start.
  if (!on || !m || !picks_.Start.Valid || !picks_.End.Valid) return PutLayer(kToolLayerPreview, nullptr);
  const TQRSplineList pieces =
      MakeJoinSplines(picks_.Start, picks_.End, curData_.Scale, (curData_.Shift & ShiftBit(ssCtrl)) != 0);
  PutLayer(kToolLayerPreview, DrawLayer(kToolLayerPreview, kLayerInBase, 0, [&](TCanvasEx& canvas) {
             canvas.SetPenMode(pmNotXor, true, kToolGreen);
             DrawPieces(canvas, pieces, *m);
             // The crosses mark where each piece ends, which shows for instance the corner of a
             // sharp join.
             for (const TQRSpline& piece : pieces) canvas.DrawCrossF(m->TransformPt(piece.EndPt), 3);
           }));
}

// Tries out a press at the pointer on a copy of the pair and draws the outcome, so hovering never
// stores an end.
std::unique_ptr<TFocusInfo> TCurveJoiner::GetFocusInfo(int32_t, uint8_t, const TMouseData& mouse) {
  if (!curve_ || !view_) return nullptr;
  TPickPair pair = picks_;
  const int32_t result = TrackPick(pair, mouse);
  // Finding an end can turn the start around. That direction is kept, and the markers are redrawn
  // below, so that the start arrow agrees with the hinted join.
  if (result == 2) picks_.Start = pair.Start;
  const TRef<IMatrix> m = ViewMatrix();
  const TPoint2D s = m->TransformPt(Point(mouse));
  const bool breaking = ToolID == kToolBreakNode;
  auto info = std::make_unique<TFocusInfo>();
  info->Kind = kFocusCursorKind;
  // The drawing function also sets the cursor and uses locals by reference, so it has to run
  // before DrawLayer returns.
  info->Layer = DrawLayer(kToolLayerFocus, kLayerInBase, 18, [&](TCanvasEx& canvas) {
    auto text = [&](const char* t, TColor32 color) { canvas.XorTextOutXY(s.X + kTextOffset, s.Y + kTextOffset, t, color); };
    if (result == 0) {
      info->Cursor = breaking ? kCursorSystemHelp : kCursorToolIdle;
      text(breaking ? "Select Break position.." : picks_.Start.Valid ? "Select End Pt.." : "Select Start Pt..",
           kToolBlue);
    } else if (result == 1 && picks_.Start.Valid && !breaking) {
      info->Cursor = kCursorToolNode;
      text("Adjust Start pt...", clBlue);
      // Arrows are painted by XOR: repeating the small one cancels the marker ShowMarkers drew,
      // and the big one takes its place. This works only with the direction stored at that time.
      DrawArrow(canvas, picks_.Start, startMarkerReversed_, false, clBlack);
      DrawArrow(canvas, picks_.Start, startMarkerReversed_, true, clBlack);
    } else if (result == 1 && breaking) {
      info->Cursor = kCursorToolNode;
      // A larger red cross tells the user that the cut would fall on an existing node; elsewhere
      // on the curve it is smaller and black.
      const bool onNode = pair.Start.OnNode;
      canvas.SetPenMode(pmNotXor, false, onNode ? clRed : clBlack);
      canvas.DrawCrossF(m->TransformPt(pair.Start.Point), onNode ? 12 : 8);
      text("Click to select Break position..", onNode ? clNavy : clBlue);
    } else if (result == 1) {
      info->Cursor = kCursorToolPick;
      text("Click to Set Start Point..", clBlue);
      DrawArrow(canvas, pair.Start, pair.Start.Reversed, true, kToolBlue);
    } else {
      info->Cursor = kCursorToolPick;
      DrawArrow(canvas, pair.End, !pair.End.Reversed, true, kToolBlue);
      canvas.SetPenMode(pmNotXor, false, kToolBlue);
      // Uses Ctrl and the scale of the hovering pointer, so the hint switches between spiral and
      // smooth join as the key changes.
      DrawPieces(canvas, MakeJoinSplines(pair.Start, pair.End, mouse.Scale, (mouse.Shift & ShiftBit(ssCtrl)) != 0),
                 *m);
    }
  });
  if (result == 2) ShowMarkers(true);
  return info;
}

}  // namespace zn
