/*
 * Turns mouse events into edits of one spline segment and keeps the geometric curve and the
 * overlay in step with it. A press stores what it hit in hit_ and picks a drag state; moves shift
 * the stored node while that state is dsNode; the release reads the state to tell whether the
 * editor ends. Edits are followed by RebuildCurve, which refits the segment and makes curve_ anew,
 * and by ShowOverlay. hit_ outlives the release, so its node stays the marked one until the next
 * press.
 */
#include "editing/smooth/smooth_liner.h"

#include <cstdio>

#include "app/api/edit_ids.h"
#include "editing/smooth/smooth_line_drawing.h"

namespace zn {
namespace {

// Nodes and spans are picked within this many pixels.
constexpr float kPickPixels = 8;
constexpr float kBuildTol = 0.0001f;
constexpr float kSpanTol = 0.5f;
// The fill reference of the line: no fill of its own.
constexpr uint32_t kLineFillRef = 0xE0000000u;
constexpr uint8_t kFocusKindCursor = 4;
constexpr int32_t kNodeHighlightRadius = 5;
constexpr int32_t kStatusSlot = 1;

}  // namespace

TSmoothLiner::~TSmoothLiner() = default;

void TSmoothLiner::SetHost(IViewLayer* view, IMouseEditWindow* mouseWindow) {
  view_ = TRef<IViewLayer>(view);
  mouseWindow_ = TRef<IMouseEditWindow>(mouseWindow);
}

// The overlay has to go first, because HideOverlay works through view_. The segment keeps its
// nodes, so a later RebuildCurve can make the curve again.
void TSmoothLiner::Detach() {
  if (view_ && mouseWindow_) HideOverlay();
  view_ = nullptr;
  mouseWindow_ = nullptr;
  curve_.reset();
}

// Nodes win over spans, so a node can be grabbed although the line runs through it. The pick
// distance is 8 pixels times the scale: at a scale of 0.5 it is 4, which the node search takes
// squared as 16 and the span search takes plain.
TSmoothLiner::THit TSmoothLiner::HitTest(const TPoint2D& p, float scale) {
  RebuildCurve();
  const float pick = kPickPixels * scale;
  THit hit;
  if (TBSNode* node = segment_.FindNearestNode(p, pick * pick)) {
    hit.Kind = hkNode;
    hit.Node = node;
    hit.Point = node->Pt;
    return hit;
  }
  TBSNode* node = nullptr;
  float t = 0;
  if (segment_.HitTest(p, node, pick, t) && node && node->Bezier) {
    hit.Kind = hkSpan;
    hit.Node = node;
    hit.T = t;
    hit.Point = BezierPointAt(*node->Bezier, t);
  }
  return hit;
}

void TSmoothLiner::SetDragState(TDragState state, uint8_t autoScroll) {
  dragState_ = state;
  if (mouseWindow_) mouseWindow_->SetAutoScroll(autoScroll);
}

bool TSmoothLiner::MouseDown(const TMouseData& mouse) {
  dragState_ = dsIdle;
  downData_ = curData_ = mouse;
  // The highlight marks a node where it was before the press, and a drag would move the node away
  // from it.
  if (view_ && mouseWindow_) view_->SetLayer(kLayerFocusHighlight, nullptr);
  const TPoint2D p{mouse.X, mouse.Y};
  hit_ = HitTest(p, mouse.Scale);

  if (mouse.Shift & ShiftBit(ssRight)) {
    if (hit_.Kind != hkNothing) {
      hit_.Node->Corner = !hit_.Node->Corner;
      RebuildCurve();
      ShowOverlay();
      return false;
    }
    SetDragState(dsFinish, 1);
    return true;
  }

  bool result = true;
  const bool twice = (mouse.Shift & ShiftBit(ssDouble)) != 0;
  if (hit_.Kind == hkNothing) {
    TBSNode* node = segment_.AddNode(p, false);
    empty_ = false;
    hit_ = {hkNode, node, -1.0f, p};
    SetDragState(dsNode, 1);
  } else if (!twice) {
    SetDragState(dsNode, 1);
  } else if (hit_.Kind == hkSpan) {
    // The drag state stays dsIdle on this path, so moves after the insertion do not drag the new
    // node.
    TBSNode* node = segment_.InsertNodeAfter(std::make_unique<TBSNode>(p, false), hit_.Node);
    empty_ = false;
    hit_ = {hkNode, node, -1.0f, p};
  } else {
    segment_.RemoveNode(hit_.Node);
    // The stored hit still points to the removed node; ShowOverlay below would pass that pointer
    // on.
    hit_ = {};
    result = false;
  }
  RebuildCurve();
  ShowOverlay();
  return result;
}

bool TSmoothLiner::MouseMove(const TMouseData& mouse) {
  curData_ = mouse;
  if (dragState_ != dsNode) return false;
  if (segment_.Head && hit_.Kind == hkNode && hit_.Node) {
    // The node jumps to the pointer itself, so the small distance between press and node is not
    // kept during the drag.
    hit_.Point = {mouse.X, mouse.Y};
    hit_.Node->Pt = hit_.Point;
  }
  RebuildCurve();
  ShowOverlay();
  return false;
}

uint8_t TSmoothLiner::MouseUp(const TMouseData& mouse) {
  curData_ = mouse;
  // SetDragState overwrites the state, so the old one is taken first.
  const TDragState was = dragState_;
  SetDragState(dsIdle, 0);
  if (view_) view_->SetStatusText({}, kStatusSlot);
  if (was == dsNode) {
    RebuildCurve();
    ShowOverlay();
  }
  return was == dsFinish ? kMouseUpEndEditor : 0;
}

// The segment is refitted before its spans are read, and even when no curve follows. Without nodes
// curve_ stays null.
void TSmoothLiner::RebuildCurve() {
  curve_.reset();
  segment_.Refit();
  if (empty_ || !segment_.Head) return;
  curve_ = TGeoCurve::Create();
  curve_->BeginUpdate(kBuildTol);
  // The contour starts at the head, and each node then adds the stretch to its successor. With
  // corners A and B and a smooth C, A adds a straight line to B, and B adds its Bezier towards C.
  curve_->AddPoint(segment_.Head->Pt);
  for (TBSNode* node = segment_.Head; node; node = node->Next) {
    // Between two neighbouring corners the line runs straight.
    if (node->Corner && node->Next && node->Next->Corner)
      curve_->AddPoint(node->Next->Pt);
    else if (node->Bezier)
      curve_->AddCubicBezier(*node->Bezier, kSpanTol);
  }
  curve_->EndContour(false);
  curve_->EndUpdate();
  curve_->Color = kLineFillRef;
  curve_->Closed = false;
}

void TSmoothLiner::ShowOverlay() {
  if (!view_ || !mouseWindow_) return;
  RebuildCurve();
  if (empty_) {
    view_->SetLayer(kLayerSmoothLine, nullptr);
    return;
  }
  // The local reference keeps the matrix alive while the layer is drawn through the raw pointer.
  const TRef<IMatrix> matrix = view_->GetMatrix();
  view_->SetLayer(kLayerSmoothLine, MakeSmoothLineLayer(segment_, hit_.Node, matrix.get(), view_->GetClientRect()));
}

void TSmoothLiner::HideOverlay() {
  if (view_) view_->SetLayer(kLayerSmoothLine, nullptr);
}

std::unique_ptr<TFocusInfo> TSmoothLiner::GetFocusInfo(const TMouseData& mouse) {
  const THit hit = HitTest({mouse.X, mouse.Y}, mouse.Scale);
  if (hit.Kind == hkNothing) return nullptr;
  auto info = std::make_unique<TFocusInfo>();
  info->Cursor = kCursorHand;
  info->Kind = kFocusKindCursor;
  if (hit.Kind == hkSpan) {
    info->Hint = "Edge";
    return info;
  }
  char caption[96];
  std::snprintf(caption, sizeof caption, "Node: %.1f , y: %.1f", hit.Node->Pt.X, hit.Node->Pt.Y);
  info->Hint = caption;
  // The node in hit_ is already crossed in the overlay and gets no highlight. The highlight is
  // drawn in screen pixels, so without a matrix there is none.
  if (hit.Node != hit_.Node && view_)
    if (const TRef<IMatrix> matrix = view_->GetMatrix())
      info->Layer = MakeNodeHighlight(matrix->TransformPt(hit.Node->Pt), kNodeHighlightRadius);
  return info;
}

}  // namespace zn
