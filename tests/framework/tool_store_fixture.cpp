/*
 * Turns each row into a component of the matching class and collects them in a store, in row
 * order. What depends on the kind is filled in first, then the fields shared by all tools.
 */
#include "tool_store_fixture.h"

#include "framework/gui_def/tool_components.h"

namespace zn::test {
namespace {

// BoundID becomes the action id or the property id, and the last two kinds ignore it. The null at
// the end is only for a value outside the enumeration; the caller uses the result unchecked, so a
// new kind needs its case here.
std::unique_ptr<TVisualToolComponent> MakeComponent(const TStoreRow& row) {
  switch (row.Kind) {
    case TRowKind::Action: {
      auto action = std::make_unique<TActionBtnData>();
      action->ActionID = row.BoundID;
      return action;
    }
    case TRowKind::Toggle: {
      auto toggle = std::make_unique<TToggleBtnData>();
      toggle->PropertyID = row.BoundID;
      toggle->Reversed = row.Reversed;
      return toggle;
    }
    case TRowKind::Group: {
      auto group = std::make_unique<TGroupBtnData>();
      group->PropertyID = row.BoundID;
      group->DefValue = row.DefValue;
      return group;
    }
    case TRowKind::PlainButton:
      return std::make_unique<TAutoBtnData>();
    case TRowKind::Generic: {
      auto generic = std::make_unique<TGenericToolComponent>();
      generic->FacType = static_cast<TFacToolType>(row.FacType);
      generic->ContFacID = row.ContFacID;
      return generic;
    }
  }
  return nullptr;
}

}  // namespace

// make_shared records how to destroy the store, so tests that see only the forward declaration can
// still hold and drop the result.
std::shared_ptr<TToolComponentStore> MakeToolStore(const std::vector<TStoreRow>& rows) {
  auto store = std::make_shared<TToolComponentStore>();
  for (const TStoreRow& row : rows) {
    std::unique_ptr<TVisualToolComponent> component = MakeComponent(row);
    component->Tool_ID = row.ToolID;
    component->ParentTID = row.ParentID;
    component->PosNo = row.PosNo;
    component->ContextID = row.ContextID;
    component->SlotType = static_cast<TSlotType>(row.SlotType);
    component->SlotNo = row.SlotNo;
    component->ToolText.Caption = row.Caption;
    store->Add(std::move(component));
  }
  return store;
}

}  // namespace zn::test
