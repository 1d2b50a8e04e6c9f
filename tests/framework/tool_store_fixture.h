#pragma once
// Small tool stores for builder tests, described as rows. The component
// classes stay inside the fixture's own unit: their header and the
// builder's (through the property constants) declare the same style
// enumerations.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zn {
class TToolComponentStore;
}

namespace zn::test {

enum class TRowKind { Action, Toggle, Group, PlainButton, Generic };

struct TStoreRow {
  TRowKind Kind;
  int32_t ToolID;
  int32_t ParentID;
  int32_t PosNo;
  std::string Caption;
  // The action or property id; for a group button also its value.
  int32_t BoundID = 0;
  int32_t DefValue = 0;
  bool Reversed = false;
  int32_t ContextID = 0;
  // 3 the main menu, 0 custom (TSlotType order); SlotNo as stored.
  uint8_t SlotType = 3;
  int32_t SlotNo = 0;
  // Of generic tools (TFacToolType order) and their control kind.
  uint8_t FacType = 0;
  int32_t ContFacID = 0;
};

std::shared_ptr<TToolComponentStore> MakeToolStore(const std::vector<TStoreRow>& rows);

}  // namespace zn::test
