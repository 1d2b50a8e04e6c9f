/*
 * Keeps a set of tools and shows those with a picture as a centred row of icon layers in the
 * attached window's view. Tool changes only set modified_; closing the outermost update bracket,
 * or UpdateOverlay, rebuilds layers_ from tools_. Mouse calls look up the pointer in layers_ and
 * go back to the tool by its id, to highlight its icon, build its hint or execute it. Indexes into
 * layers_ are positions in the sorted row and hold only until the next rebuild.
 */
#include "framework/onscreen/active_display.h"

#include <algorithm>

#include "drawing/overlay/layer_factories.h"
#include "foundation/assertion.h"
#include "foundation/update_scope.h"
#include "framework/onscreen/wet_icon.h"
#include "framework/tools/tool_hosts.h"

namespace zn {
namespace {

// The icons' layers are composed over the view.
constexpr uint8_t kIconLayerLevel = kLayerComposed;
constexpr uint8_t kHintFlags = kHintPreferRight;
// Measured from the icon's left edge, so the balloon's anchor lies 3 px inside the 48 px picture.
constexpr int32_t kHintOffsetX = 45;

using TViewUpdate = TUpdateScope<IViewLayer>;

}  // namespace

// Clear rebuilds only if it removed a tool; the second call takes away layers that are still there
// otherwise.
TActiveDisplay::~TActiveDisplay() {
  Clear();
  ClearLayers();
}

// A tool id can be present once. The control is made here and decides acceptance: a tool that
// yields none is refused. The icon itself appears with the next rebuild.
bool TActiveDisplay::InsertTool(ITool* tool) {
  if (!tool || tools_.Find(tool->GetToolID())) return false;
  tool->CreateControl();
  if (!tool->GetControl()) return false;
  tools_.Add(tool->GetToolID(), tool);
  modified_ = true;
  return true;
}

bool TActiveDisplay::RemoveTool(ITool* tool) {
  ZN_ASSERT(tool);
  if (!tools_.Find(tool->GetToolID())) return false;
  // Holds the tool until the function returns, in case the list has the last reference.
  const TRef<ITool> keep(tool);
  tool->FreeControl();
  tools_.Remove(tool->GetToolID());
  modified_ = true;
  return true;
}

void TActiveDisplay::Clear() {
  const TUpdateScope<TActiveDisplay> bracket(*this);
  while (tools_.GetCount() > 0) RemoveTool(tools_.GetItem(tools_.GetCount() - 1).get());
}

void TActiveDisplay::BeginUpdate() {
  // Only the outermost bracket resets the mark, so a nested one cannot lose earlier changes:
  // begin, insert, begin, end, end gives one rebuild, at the last end.
  if (updateDepth_ == 0) modified_ = false;
  ++updateDepth_;
}

void TActiveDisplay::EndUpdate() {
  if (--updateDepth_ == 0 && modified_) RebuildLayers();
}

IViewLayer* TActiveDisplay::GetViewLayer() const { return dynamic_cast<IViewLayer*>(editWindow_.get()); }

void TActiveDisplay::ClearLayers() {
  if (IViewLayer* view = GetViewLayer()) {
    const TViewUpdate update(view);
    // Entries whose LayerID is still 0 were never given to the view.
    for (const TWetLayer& layer : layers_)
      if (layer.LayerID > 0) view->SetLayer(layer.LayerID, nullptr);
  }
  layers_.clear();
}

void TActiveDisplay::RebuildLayers() {
  IViewLayer* view = GetViewLayer();
  if (!view) {
    ClearLayers();
    return;
  }
  const TViewUpdate update(view);
  // Comes before the ShowIcons test, so that switching the icons off also removes those on the
  // screen.
  ClearLayers();
  if (services_.ShowIcons && !services_.ShowIcons()) return;
  for (int32_t i = 0; i < tools_.GetCount(); ++i) {
    ITool* tool = tools_.GetItem(i).get();
    const auto* icon = dynamic_cast<const TWetIcon*>(tool->GetControl());
    // A tool without a resting picture stays in tools_ but takes no place in the row. Rectangles
    // and layer id are filled in after sorting.
    if (icon && icon->Image) layers_.push_back(TWetLayer{tool->GetToolParam1(), tool->GetToolID(), 0, {}, {}, false});
  }
  // The tool id breaks ties, so icons with equal position numbers keep a fixed order.
  std::sort(layers_.begin(), layers_.end(), [](const TWetLayer& a, const TWetLayer& b) {
    return a.PosNo != b.PosNo ? a.PosNo < b.PosNo : a.ToolID < b.ToolID;
  });
  const TRect r = view->GetClientRect();
  const auto count = static_cast<int32_t>(layers_.size());
  // A row of n icons is 64n - 16 wide, as the last one has no gap after it. In a view from 0 to
  // 800 three icons take 176, so x0 is 400 - 88 = 312 and the row ends at 488.
  const int32_t x0 = (r.Left + r.Right) / 2 - (count * kIconPitch - 16) / 2;
  for (int32_t i = 0; i < count; ++i) {
    TWetLayer& layer = layers_[i];
    // The picture ends 16 px above the view's bottom, but the 72 px image with its mirror reaches
    // 8 px below it, where the reflection is cut off.
    const int32_t x = x0 + i * kIconPitch, y = r.Bottom - kIconPitch;
    layer.ImageRect = TRect{x, y, x + kWetIconSize, y + kWetIconHeight};
    layer.HitRect = TRect{x, y, x + kWetIconSize, y + kWetIconSize};
    layer.LayerID = kFirstIconLayerID + i;
    view->SetLayer(layer.LayerID, CreateIconLayer(layer));
  }
}

std::unique_ptr<TLayerObject> TActiveDisplay::CreateIconLayer(const TWetLayer& layer) const {
  const TRef<ITool> tool = tools_.Find(layer.ToolID);
  const auto* icon = tool ? dynamic_cast<const TWetIcon*>(tool->GetControl()) : nullptr;
  if (!icon) return nullptr;
  // An icon without a hot picture keeps its resting one when highlighted.
  const TRef<ISharedBM32> picture = layer.Highlighted && icon->HotImage ? icon->HotImage : icon->Image;
  if (!picture) return nullptr;
  auto result = std::make_unique<TAlphaLayer>(layer.LayerID, kIconLayerLevel);
  result->SetBitmap(picture, layer.ImageRect);
  // The row is placed by the client rectangle, so it must not move with the view's content.
  result->Scrolls = false;
  return result;
}

int32_t TActiveDisplay::HitTest(const TMouseData& mouse) const {
  IViewLayer* view = GetViewLayer();
  if (!view) return -1;
  const TRef<IMatrix> matrix = view->GetMatrix();
  if (!matrix) return -1;
  // The hit rectangles are in view coordinates, so the mouse position has to go through the view's
  // matrix first.
  const TPoint p = matrix->TransformXYRounded(mouse.X, mouse.Y);
  for (size_t i = 0; i < layers_.size(); ++i) {
    const TRect& r = layers_[i].HitRect;
    // Right and bottom edges are exclusive. With an icon at (312, 536) the zone is x 312 to 359
    // and y 548 to 583; the 16 px gaps between icons hit nothing.
    if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top + kIconHitInset && p.Y < r.Bottom)
      return static_cast<int32_t>(i);
  }
  return -1;
}

// Moves the highlight to one icon, or takes it away for -1. The same index again returns early, so
// moving the pointer within an icon replaces no layers.
void TActiveDisplay::SetHighlight(int32_t index) {
  const auto found = std::find_if(layers_.begin(), layers_.end(), [](const TWetLayer& l) { return l.Highlighted; });
  const int32_t old = found == layers_.end() ? -1 : static_cast<int32_t>(found - layers_.begin());
  if (old == index) return;
  IViewLayer* view = GetViewLayer();
  const TViewUpdate update(view);
  auto change = [&](int32_t at, bool highlighted) {
    // Lets -1 through as "no icon" for both the old and the new position.
    if (at < 0 || at >= static_cast<int32_t>(layers_.size())) return;
    layers_[at].Highlighted = highlighted;
    if (view) view->SetLayer(layers_[at].LayerID, CreateIconLayer(layers_[at]));
  };
  change(old, false);
  change(index, true);
}

bool TActiveDisplay::MouseDown(const TMouseData& mouse) {
  pressedIndex_ = HitTest(mouse);
  if (pressedIndex_ < 0) return false;
  // The icon shows its resting picture while the button is down.
  SetHighlight(-1);
  return true;
}

void TActiveDisplay::HandleMouse(const TMouseData& mouse) {
  if (mouse.Event != meMouseUp) return;
  if (editWindow_) editWindow_->SetCapture(nullptr);
  const int32_t hit = HitTest(mouse);
  // Releasing beside the pressed icon cancels the click.
  if (hit < 0 || hit != pressedIndex_) return;
  const TRef<ITool> tool = tools_.Find(layers_[hit].ToolID);
  if (auto* autoTool = dynamic_cast<IAutoTool*>(tool.get())) autoTool->Execute();
}

std::unique_ptr<TFocusInfo> TActiveDisplay::GetFocusInfo(const TMouseData& mouse) {
  const int32_t hit = HitTest(mouse);
  // The highlight follows the pointer from here: every query moves it, and a miss clears it.
  SetHighlight(hit);
  return hit < 0 ? nullptr : std::make_unique<TFocusInfo>();
}

std::unique_ptr<TLayerObject> TActiveDisplay::GetHintLayer(const TMouseData& mouse) {
  IViewLayer* view = GetViewLayer();
  const int32_t hit = HitTest(mouse);
  if (!view || hit < 0) return nullptr;
  const TWetLayer& layer = layers_[hit];
  const TRef<ITool> tool = tools_.Find(layer.ToolID);
  if (!tool) return nullptr;
  const std::string caption = tool->GetCaption();
  const std::string texts = services_.ToolTexts ? services_.ToolTexts(layer.ToolID) : std::string();
  if (caption.empty() && texts.empty()) return nullptr;
  // Caption "Pen" with texts "Draw|Erase" gives "Pen |Draw|Erase "; the bar is left out when
  // either part is empty.
  std::string text = caption + " ";
  if (!caption.empty() && !texts.empty()) text += "|";
  text += texts + " ";
  return CreateHintBalloonLayer(kIconHintLayerID, {layer.ImageRect.Left + kHintOffsetX, layer.ImageRect.Top},
                                view->GetClientRect(), kHintFlags, text);
}

void TActiveDisplay::UpdateOverlay() {
  if (GetViewLayer()) RebuildLayers();
}

void TActiveDisplay::AttachWindow(IMouseEditWindow* window) {
  // The display is a client of one window at a time, and attaching the same window again does not
  // add it twice.
  if (editWindow_ && editWindow_.get() != window) DetachWindow(editWindow_.get());
  if (window == editWindow_.get()) return;
  editWindow_ = nullptr;
  if (window) {
    editWindow_ = TRef<IMouseEditWindow>(window);
    window->AddClient(this);
  }
}

void TActiveDisplay::DetachWindow(IMouseEditWindow* window) {
  if (!window || window != editWindow_.get()) return;
  // Keeps the window alive past the reset of editWindow_, which may be its last reference.
  const TRef<IMouseEditWindow> keep = editWindow_;
  window->RemoveClient(this);
  editWindow_ = nullptr;
}

}  // namespace zn
