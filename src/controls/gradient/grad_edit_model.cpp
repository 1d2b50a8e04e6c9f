/*
 * Keeps the editing state of one gradient and turns bar pixels into stop changes, with positions
 * running from 0 to 1 along the bar. CurrentNode is the selected node and HotNode the one under
 * the mouse or being dragged; -1 means none. MouseDown stores the press position and picks the
 * nodes, MouseMove drags only if both are set, and DoubleClick reuses the stored position. The
 * copy-colour and new-node modes take precedence over node hits.
 */
#include "controls/gradient/grad_edit_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "resources/gradient/grad_palette_file.h"

namespace zn {

TGradBar TGradBar::OfClient(int32_t width, int32_t height) { return {20, 20, width - 20, height - 20}; }

int32_t TGradBar::XOf(float position) const {
  // For a bar from 20 to 555, position 0.25 gives 15 + 138.75 = 153.75, rounded to pixel 154.
  return static_cast<int32_t>(std::lround(Left * (1.0 - position) + Right * static_cast<double>(position)));
}

float TGradBar::PositionOf(int32_t x) const {
  // The result is not clamped: on a bar from 20 to 555, x = 0 gives about -0.037. Callers that
  // need a valid position clamp it themselves.
  return Right == Left ? 0.0f : static_cast<float>(x - Left) / static_cast<float>(Right - Left);
}

TGradEditModel::TGradEditModel() : gradient_(MakeRef<TGradRange>()) {
  gradient_->SetTwoColors(0xFFFFFFFF, 0xFF000000);
}

void TGradEditModel::SetGradient(TRef<TGradRange> gradient) {
  // Refusing null keeps gradient_ valid for the methods that dereference it unchecked. The object
  // is held, not cloned, so edits change the caller's gradient.
  if (!gradient) return;
  gradient_ = std::move(gradient);
  CurrentNode = gradient_->GetStopCount() > 0 ? 0 : -1;
  HotNode = -1;
}

int32_t TGradEditModel::NodeAt(int32_t x, int32_t y) const {
  if (!TGradBar::InMarkerRow(y) || Bar.Right == Bar.Left) return -1;
  // The tolerance is one pixel expressed as a position, 1/535 for a bar 535 pixels wide.
  return gradient_->FindStopNear(Bar.PositionOf(x), 1.0f / static_cast<float>(Bar.Right - Bar.Left));
}

uint32_t TGradEditModel::ColourUnder(int32_t x) const {
  const float tolerance = Bar.Right == Bar.Left ? 0.0f : 1.0f / static_cast<float>(Bar.Right - Bar.Left);
  const int32_t near = gradient_->FindStopNear(Bar.PositionOf(x), tolerance);
  // A node within a pixel gives its exact colour; elsewhere the blended colour at that position is
  // used.
  if (near >= 0) return gradient_->GetStop(near)->Color;
  return gradient_->GetColorAt(std::clamp(Bar.PositionOf(x), 0.0f, 1.0f));
}

int16_t TGradEditModel::Hover(int32_t x, int32_t y) {
  // Both modes return before the hit test and so leave HotNode as it was.
  if (CopyColourMode) return kGradCursorCopyColour;
  if (NewNodeMode) return kGradCursorNewNode;
  const int32_t node = NodeAt(x, y);
  if (node >= 0) {
    HotNode = node;
    return kGradCursorOverNode;
  }
  HotNode = -1;
  const bool inBar = x >= Bar.Left && x <= Bar.Right && y >= Bar.Top && y <= Bar.Bottom;
  return inBar ? kGradCursorInBar : kGradCursorDefault;
}

void TGradEditModel::InsertNodeAt(int32_t x) {
  const float position = std::clamp(Bar.PositionOf(x), 0.0f, 1.0f);
  // The colour is read before the insertion, so the new node starts with what the gradient already
  // showed there, and it becomes the selected node.
  CurrentNode = gradient_->AddStop(gradient_->GetColorAt(position), position);
}

TGradMouseResult TGradEditModel::MouseDown(int32_t x, int32_t y, bool rightButton) {
  downX_ = x;
  downY_ = y;
  TGradMouseResult result;
  if (CopyColourMode) {
    // The mode stays on after this, so MouseMove keeps sampling during the drag, whereas
    // NewNodeMode below ends after one node.
    SetNodeColour(ColourUnder(x), true);
    result.Redraw = result.ShowNode = CurrentNode >= 0;
    return result;
  }
  if (NewNodeMode) {
    InsertNodeAt(x);
    NewNodeMode = false;
    result.Redraw = result.ShowNode = true;
  } else if (const int32_t node = NodeAt(x, y); node >= 0) {
    HotNode = node;
    CurrentNode = node;
    result.Redraw = result.ShowNode = true;
  } else {
    // A press beside the nodes keeps the selection but blocks dragging. With the right button it
    // still asks for the selected node's colour.
    HotNode = -1;
  }
  result.EditNodeColour = rightButton && CurrentNode >= 0;
  return result;
}

TGradMouseResult TGradEditModel::MouseMove(int32_t x, int32_t, bool leftDown) {
  TGradMouseResult result;
  if (!leftDown || CurrentNode < 0) return result;
  if (CopyColourMode) {
    SetNodeColour(ColourUnder(x), true);
    result.Redraw = result.ShowNode = true;
    return result;
  }
  if (HotNode < 0) return result;
  // The end nodes hold the gradient's span; only "Position" moves them.
  if (CurrentNode == 0 || CurrentNode == gradient_->GetStopCount() - 1) return result;
  gradient_->MoveStop(CurrentNode, std::clamp(Bar.PositionOf(x), 0.0f, 1.0f));
  result.Redraw = result.ShowNode = true;
  return result;
}

TGradMouseResult TGradEditModel::DoubleClick() {
  TGradMouseResult result;
  if (downX_ < Bar.Left || downX_ > Bar.Right) return result;
  // A node under the stored press is deleted and nothing stays selected; otherwise a node is added
  // there and selected.
  if (const int32_t node = NodeAt(downX_, downY_); node >= 0) {
    gradient_->DeleteStop(node);
    CurrentNode = -1;
  } else {
    InsertNodeAt(downX_);
  }
  HotNode = -1;
  result.Redraw = result.ShowNode = true;
  return result;
}

void TGradEditModel::SetNodeColour(uint32_t colour, bool keepAlpha) {
  const TGradColor* stop = gradient_->GetStop(CurrentNode);
  if (!stop) return;
  // Only the RGB part changes: 0xFF336699 applied to a node of 0x80000000 gives 0x80336699.
  if (keepAlpha) colour = (colour & 0x00FFFFFF) | (stop->Color & 0xFF000000);
  gradient_->SetStopColor(CurrentNode, colour);
}

void TGradEditModel::DeleteCurrentNode() {
  if (!gradient_->GetStop(CurrentNode)) return;
  gradient_->DeleteStop(CurrentNode);
  CurrentNode = -1;
}

void TGradEditModel::ClearAllNodes() {
  // Going from the last node down means a deletion does not shift the indices still to be visited.
  // The loop ends before node 0.
  for (int32_t i = gradient_->GetStopCount() - 1; i >= 1; --i) gradient_->DeleteStop(i);
  CurrentNode = -1;
}

void TGradEditModel::ReverseNodes() {
  // Reading from a copy matters because the first half of the loop overwrites stops that the
  // second half still needs. Positions 0, 0.3 and 1 become 0, 0.7 and 1, with the colours in
  // opposite order.
  const TRef<TGradRange> copy = gradient_->Clone();
  const int32_t n = copy->GetStopCount();
  for (int32_t i = 0; i < n; ++i) {
    const TGradColor* from = copy->GetStop(n - 1 - i);
    gradient_->SetStopColor(i, from->Color);
    gradient_->MoveStop(i, 1.0f - from->Position);
  }
  CurrentNode = -1;
}

void TGradEditModel::SetNodePosition(double percent) {
  if (!gradient_->GetStop(CurrentNode)) return;
  gradient_->MoveStop(CurrentNode, std::clamp(static_cast<float>(percent / 100.0), 0.0f, 1.0f));
}

void TGradEditModel::SetAngleDegrees(double degrees) {
  gradient_->Angle = static_cast<float>(degrees * std::numbers::pi / 180.0);
}

double TGradEditModel::AngleDegrees() const { return gradient_->Angle * 180.0 / std::numbers::pi; }

std::string TGradEditModel::CopyText() const { return GradientLine(*gradient_); }

bool TGradEditModel::PasteText(const std::string& text) {
  // Text that cannot be read leaves the current gradient and selection alone; a successful paste
  // resets the selection through SetGradient.
  TRef<TGradRange> pasted = ReadGradientLine(text);
  if (!pasted) return false;
  SetGradient(std::move(pasted));
  return true;
}

double RotatedAngle(double degrees) {
  degrees += 90;
  // Exactly 360 is kept, since only larger values wrap: 270 gives 360, while 300 gives 30.
  return degrees > 360 ? degrees - 360 : degrees;
}

}  // namespace zn
