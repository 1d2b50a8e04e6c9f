// The generic edit mode's selecting: what lies under the pointer, clicks
// and Shift-clicks on objects, double clicks on the selection, and the
// marquee over empty space.
#include <algorithm>
#include <cmath>

#include "document/group/zn_group_obj.h"
#include "document/shapes/special_objects.h"
#include "drawing/overlay/layer_factories.h"
#include "editing/deep_pick.h"
#include "drawing/view/cursor_ids.h"
#include "editing/edit_mode_table.h"
#include "editing/generic_edit_mode.h"
#include "editing/marquee_selection.h"
#include "foundation/assertion.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// Edit flag of objects whose double click starts text editing.
constexpr uint16_t kEditFlagText = 0x04;
constexpr TColor32 kMarqueeColour = 0xFF0000FF;
constexpr TColor32 kScrollingMarqueeColour = 0xFFFF0000;

// The effect group Object is, or (OrParent) lies in; null for none.
IEffectGroup* EffectGroupOf(IInterface* object, bool orParent) {
  const TRef<IznLinkObj> link = Supports<IznLinkObj>(object);
  if (!link) return nullptr;
  if (auto* group = dynamic_cast<IEffectGroup*>(link.get())) return group;
  TRef<IznLinkObj> parent;
  if (!orParent || !link->GetParent(parent)) return nullptr;
  return dynamic_cast<IEffectGroup*>(parent.get());
}

// The child of Group at Index; null outside its children.
TRef<IznLinkObj> ChildOf(IEffectGroup* group, int32_t index) {
  const auto* link = dynamic_cast<IznLinkObj*>(group);
  TRef<IznLinkObj> child;
  if (!link || index < 0 || !link->GetChild(index, child)) return nullptr;
  return child;
}

}  // namespace

uint8_t TGenericEditMode::HitTestEditables(const TPoint2D& p, float scale, TRef<IEditable>& found, uint8_t best) {
  const uint8_t context = EditContextOf(modeID_);
  for (auto it = editables_.rbegin(); it != editables_.rend(); ++it) {
    TRef<IEditable> object = Supports<IEditable>(*it);
    if (!object || !object->SupportsEditMode(modeID_)) continue;
    // Only a strictly better hit replaces one above it.
    if (const uint8_t priority = object->HitTest(context, p, scale); priority > best) {
      best = priority;
      found = object;
    }
  }
  return best;
}

void TGenericEditMode::SelectOnly(IznLinkObj* link) {
  TInterfaceList list;
  if (link) list.emplace_back(link);
  selection_->SetList(list);
  CheckSelection();
}

bool TGenericEditMode::SelectPress(const TMouseData& mouse) {
  const TPoint2D p{mouse.X, mouse.Y};
  TRef<IEditable> object;
  uint8_t priority = HitTestEditables(p, mouse.Scale, object);
  // Weak hits count as empty space, but in object mode on an effect group,
  // whose members are picked below.
  if (priority <= kWeakHitPriority && !(modeID_ == kModeObject && EffectGroupOf(object.get(), false))) {
    priority = 0;
    object = nullptr;
  }
  TRef<IznLinkObj> link = Supports<IznLinkObj>(object);
  // Node editing edits the innermost object of a group or effect group.
  if (modeID_ == kModeNodeEdit && link && priority > kWeakHitPriority && dynamic_cast<TZnGroupObj*>(link.get()))
    if (TRef<IznLinkObj> inner = DeepestEditableAt(*link, modeID_, p, mouse.Scale)) link = inner;
  if (modeID_ == kModeObject && priority <= kWeakHitPriority && link) link = EffectMemberAt(link, p, mouse.Scale);
  // Text mode decides itself what a press on a text or on empty space does.
  if (modeID_ == kModeText) return false;
  if (modeID_ == kModeEffect && !(mouse.Shift & kMouseShift) && link) link = EffectOfCurrentKind(link);
  if (modeID_ == kModeNodeEdit) {
    const TRef<IEditable> picked = Supports<IEditable>(link);
    if (picked && picked->SupportsEditMode(modeID_)) SelectOnly(link.get());
    return false;
  }
  if (link) {
    if (mouse.Shift & kMouseShift) {
      selection_->Toggle(link.get());
      CheckSelection();
      return false;
    }
    if (link->IsSelected()) {
      if (modeID_ == kModeObject && (mouse.Shift & kMouseDouble)) {
        if (focusEditable_ && (focusEditable_->GetEditFlags() & kEditFlagText)) {
          if (info_->ModeHost) info_->ModeHost->SetEditMode(kModeText);
        } else if (!SelectedEditables().empty() && info_->ModeHost) {
          info_->ModeHost->SetEditMode(kModeNodeEdit);
        }
        return false;
      }
      if (HandlesAllowed()) {
        clickOnSelected_ = true;
        return StartMove(mouse);
      }
    } else {
      SelectOnly(link.get());
      if (HandlesAllowed()) return StartMove(mouse);
    }
  }
  if (priority != 0) return false;
  SetDragState(edsMarquee, 1);
  return true;
}

TRef<IznLinkObj> TGenericEditMode::EffectMemberAt(TRef<IznLinkObj> link, const TPoint2D& p, float scale) {
  IEffectGroup* group = EffectGroupOf(link.get(), true);
  if (!group) return link;
  const int32_t index = group->MemberAt(modeID_, p, scale);
  TRef<IznLinkObj> member = ChildOf(group, index);
  if (!member) return link;
  // Picking an effect makes its kind the current one.
  const int32_t kind = group->EffectKindAt(index);
  if (kind >= 0 && services_.EffectKind && services_.SetEffectKind && services_.EffectKind() != kind) {
    services_.SetEffectKind(kind);
    InvalidateOracle();
  }
  return member;
}

TRef<IznLinkObj> TGenericEditMode::EffectOfCurrentKind(TRef<IznLinkObj> link) {
  IEffectGroup* group = EffectGroupOf(link.get(), true);
  if (!group || !services_.EffectKind) return link;
  TRef<IznLinkObj> effect = ChildOf(group, group->IndexOfEffectKind(services_.EffectKind()));
  return effect ? effect : link;
}

void TGenericEditMode::TrackMarquee(const TMouseData& mouse) {
  ZN_ASSERT(dragState_ == edsMarquee && mouseWindow_ && view_);
  TRef<IMatrix> matrix = view_->GetMatrix();
  if (!matrix) return;
  const bool scrolling = mouseWindow_->InAutoScrollBand({mouse.X, mouse.Y});
  int16_t cursor = scrolling ? crMultiDrag : crArrow;
  if (mouse.Shift & kMouseShift) cursor = crHelp;
  view_->SetCursor(cursor);
  const TRect2D band{std::min(pressMouse_.X, mouse.X), std::min(pressMouse_.Y, mouse.Y),
                     std::max(pressMouse_.X, mouse.X), std::max(pressMouse_.Y, mouse.Y)};
  view_->SetLayer(kLayerBand, CreateScreenRectLayer(kLayerBand, band, *matrix,
                                                    scrolling ? kScrollingMarqueeColour : kMarqueeColour));
  const TWorkSpace& ws = *services_.WorkSpace;
  view_->SetStatusText("Dragging: " + ws.FormatLength(kFormatAddSuffix, band.Right - band.Left) + " , " +
                           ws.FormatLength(kFormatAddSuffix, band.Bottom - band.Top),
                       1);
}

void TGenericEditMode::ReleaseMarquee(const TMouseData& mouse) {
  view_->SetLayer(kLayerBand, nullptr);
  const bool touching = services_.ObjectSubMode && services_.ObjectSubMode() == 1;
  const TInterfaceList taken =
      ObjectsInMarquee(editables_, {pressMouse_.X, pressMouse_.Y, mouse.X, mouse.Y}, touching);
  if (mouse.Shift & kMouseShift) {
    selection_->BeginUpdate();
    for (const auto& item : taken)
      if (TRef<IznLinkObj> link = Supports<IznLinkObj>(item)) selection_->Toggle(link.get());
    selection_->EndUpdate();
  } else {
    selection_->SetList(taken);
  }
  CheckSelection();
}

}  // namespace zn
