/*
 * Turns the align window's settings and the current selection into undoable moves. Settings pass
 * by property id: GetData wraps a field in a new data object, SetData stores a value and then
 * calls OnChange. The actions share one path: choose the parameters, filter the selection down to
 * sizeable objects, compute one matrix per object and hand both lists to the host. The selection
 * is fetched anew for each action, so none of it is kept between calls.
 */
#include "app/align/align_tool.h"

#include <utility>

#include "foundation/data/data_values.h"

namespace zn {
namespace {

// The id blocks of the two axes start at 21 and 24, three apart, so a larger count would make them
// overlap.
constexpr int32_t kChoiceCount = 3;

// The choice behind a Boolean property (21 to 26): which field and value.
bool ChoiceOfProp(int32_t id, int32_t first, int32_t& value) {
  if (id < first || id >= first + kChoiceCount) return false;
  // Counted from 1 because 0 means "no change" on that axis: with first 24, id 26 gives 3.
  value = id - first + 1;
  return true;
}

uint8_t RefModeOf(TAlignTarget target) {
  switch (target) {
    case TAlignTarget::Page: return kAlignRefPage;
    case TAlignTarget::Active: return kAlignRefActive;
    default: return kAlignRefUnion;
  }
}

}  // namespace

std::unique_ptr<TData> TAlignToolModel::GetData(int32_t id) {
  int32_t choice = 0;
  // The three ids of an axis compare with the same field, so at most one reads true: with HChoice
  // 2, id 22 is true and 21 and 23 are false.
  if (ChoiceOfProp(id, kAlignPropHFirst, choice)) return std::make_unique<TDataBool>(id, HChoice == choice);
  if (ChoiceOfProp(id, kAlignPropVFirst, choice)) return std::make_unique<TDataBool>(id, VChoice == choice);
  switch (id) {
    case kAlignPropAlways: return std::make_unique<TDataInt>(id, 1);
    case kAlignPropHChoice: return std::make_unique<TDataInt>(id, HChoice);
    case kAlignPropVChoice: return std::make_unique<TDataInt>(id, VChoice);
    case kAlignPropDistMode: return std::make_unique<TDataInt>(id, DistMode);
    case kAlignPropAlignTo: return std::make_unique<TDataInt>(id, static_cast<int32_t>(AlignTo));
    case kAlignPropAsGroup: return std::make_unique<TDataBool>(id, AsGroup);
    case kAlignPropAsColumns: return std::make_unique<TDataBool>(id, AsColumns);
    case kAlignPropDistHorizontal: return std::make_unique<TDataBool>(id, DistHorizontal);
    case kAlignPropSpaceHorizontal: return std::make_unique<TDataBool>(id, SpaceHorizontal);
    case kAlignPropDistDistance: return std::make_unique<TDataFloat>(id, DistDistance);
    case kAlignPropSpaceDistance: return std::make_unique<TDataFloat>(id, SpaceDistance);
    default: return nullptr;
  }
}

// Each branch tests the id together with a successful read of the wanted type, so an unknown id or
// unreadable data ends in the last else, changes no setting and returns false.
bool TAlignToolModel::SetData(const TData* data) {
  if (!data) return false;
  const int32_t id = data->ID;
  int32_t choice = 0;
  bool on = false;
  int32_t value = 0;
  float distance = 0;
  bool handled = true;
  if (ChoiceOfProp(id, kAlignPropHFirst, choice) && data->GetBool(on)) {
    HChoice = on ? choice : 0;
  } else if (ChoiceOfProp(id, kAlignPropVFirst, choice) && data->GetBool(on)) {
    VChoice = on ? choice : 0;
  } else if (id == kAlignPropHChoice && data->GetInt(value)) {
    HChoice = value;
  } else if (id == kAlignPropVChoice && data->GetInt(value)) {
    VChoice = value;
  } else if (id == kAlignPropDistMode && data->GetInt(value)) {
    DistMode = value;
  } else if (id == kAlignPropAlignTo && data->GetInt(value) && value >= 0 && value <= 2) {
    // The range test in the condition keeps this cast within the three enumerators.
    AlignTo = static_cast<TAlignTarget>(value);
  } else if (bool* flag = FlagOf(id); flag && data->GetBool(on)) {
    *flag = on;
  } else if (id == kAlignPropDistDistance && data->GetFloat(distance)) {
    DistDistance = distance;
  } else if (id == kAlignPropSpaceDistance && data->GetFloat(distance)) {
    SpaceDistance = distance;
  } else {
    handled = false;
  }
  // Runs for every accepted value, even one equal to the old setting.
  if (handled && OnChange) OnChange();
  return handled;
}

bool* TAlignToolModel::FlagOf(int32_t id) {
  switch (id) {
    case kAlignPropAsGroup: return &AsGroup;
    case kAlignPropAsColumns: return &AsColumns;
    case kAlignPropDistHorizontal: return &DistHorizontal;
    case kAlignPropSpaceHorizontal: return &SpaceHorizontal;
    default: return nullptr;
  }
}

void TAlignToolModel::SetDataList(const TDataList* list) {
  if (!list) return;
  // A refused item does not stop the rest, and each accepted one calls OnChange by itself.
  for (int32_t i = 0; i < list->GetCount(); ++i) SetData(list->GetItem(i));
}

void TAlignToolModel::QuickAlign(uint8_t hPos, uint8_t vPos) {
  // With the page as reference the selection moves as one block; with the union each object moves
  // by its own amount.
  AlignBy(AsGroup ? kAlignRefPage : kAlignRefUnion, hPos, vPos, "align");
}

void TAlignToolModel::QuickSpace(bool horizontal) {
  DistributeBy({true, horizontal, false, kDistSpaces, SpaceDistance}, "Space apart");
}

void TAlignToolModel::QuickDistribute(bool horizontal) {
  const std::optional<float> extent = host_.PublishedSelectionExtent(horizontal);
  if (!extent || *extent == 0) return;
  DistributeBy({false, horizontal, false, kDistSpaces, *extent}, "Distribute");
}

void TAlignToolModel::Apply() {
  const auto mode = static_cast<uint8_t>(DistMode);
  switch (Page) {
    case TAlignToolPage::Align:
      AlignBy(RefModeOf(AlignTo), static_cast<uint8_t>(HChoice), static_cast<uint8_t>(VChoice), "Align");
      break;
    case TAlignToolPage::Distribute: {
      float distance = DistDistance;
      // Zero stands for "use the selection's extent". The substitute stays in the local variable,
      // so the setting remains 0 and the next Apply measures again.
      if (distance == 0) {
        const std::optional<float> extent = host_.PublishedSelectionExtent(DistHorizontal);
        if (!extent || *extent == 0) return;
        distance = *extent;
      }
      DistributeBy({false, DistHorizontal, AsColumns, mode, distance}, "Distribute");
      break;
    }
    case TAlignToolPage::SpaceApart:
      DistributeBy({true, SpaceHorizontal, AsColumns, mode, SpaceDistance}, "Space apart");
      break;
  }
}

void TAlignToolModel::ResetDistanceToSelection() {
  if (const std::optional<float> extent = host_.PublishedSelectionExtent(DistHorizontal)) {
    DistDistance = *extent;
    if (OnChange) OnChange();
  }
}

void TAlignToolModel::ResetDistanceToPage() {
  const TRect2D page = host_.PageRect();
  DistDistance = DistHorizontal ? RectWidth(page) : RectHeight(page);
  if (OnChange) OnChange();
}

void TAlignToolModel::AlignBy(uint8_t refMode, uint8_t hPos, uint8_t vPos, const std::string& caption) {
  // The same filtered list must go to the computation and to the host, because matrix i belongs to
  // object i. An empty result creates no undo step.
  const TInterfaceList objects = FilterSizeable(host_.Selection());
  TAlignMatrices matrices = AlignSelection(objects, host_.PageRect(), refMode, hPos, vPos);
  if (!matrices.empty()) host_.ExecuteAlign(caption, objects, std::move(matrices));
}

void TAlignToolModel::DistributeBy(const TDistributeParams& params, const std::string& caption) {
  const TInterfaceList objects = FilterSizeable(host_.Selection());
  // Empty when fewer than two objects have a box, so a single object leaves no undo step.
  TAlignMatrices matrices = Distribute(objects, params);
  if (!matrices.empty()) host_.ExecuteAlign(caption, objects, std::move(matrices));
}

}  // namespace zn
