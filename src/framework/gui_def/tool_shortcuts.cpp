/*
 * Parses shortcut lines into bindings and finds them again by binary search. Each binding is one
 * heap object owned by the vector in key order, while the vector in tool order holds plain
 * pointers to the same objects. LoadLines feeds Add, Add appends to both vectors, and Sort puts
 * both in order. The two Find methods depend on that order, so a lookup made after Add but before
 * the next Sort can miss a binding.
 */
#include "framework/gui_def/tool_shortcuts.h"

#include <algorithm>
#include <charconv>

#include "foundation/text/property_text.h"

namespace zn {
namespace {

// "$SSSS=ToolID": "$", four hex digits and "=" at the sixth place, then the
// tool id.
bool ParseShortCutLine(const std::string& line, uint16_t& shortCut, int32_t& toolID) {
  // More than six characters means at least one character of tool id, and keeps the fixed
  // positions read here and below inside the string.
  if (line.size() <= 6 || line[0] != '$' || line[5] != '=') return false;
  uint32_t key = 0;
  const char* first = line.data() + 1;
  // from_chars stops at the first character that is no hex digit, so the end check insists on
  // four: "$40G3=1" stops after "40" and is rejected.
  const auto [end, ec] = std::from_chars(first, first + 4, key, 16);
  if (ec != std::errc() || end != first + 4) return false;
  const std::optional<int32_t> id = TryStrToInt(std::string_view(line).substr(6));
  if (!id) return false;
  shortCut = static_cast<uint16_t>(key);
  toolID = *id;
  return true;
}

bool KeyOrder(const std::unique_ptr<TToolShortCut>& a, const std::unique_ptr<TToolShortCut>& b) {
  return a->ShortCut != b->ShortCut ? a->ShortCut < b->ShortCut : a->ToolID < b->ToolID;
}

}  // namespace

void TToolShortCutlist::Clear() {
  // The pointers go first, so byTool_ never refers to freed bindings.
  byTool_.clear();
  byKey_.clear();
}

void TToolShortCutlist::Add(uint16_t shortCut, int32_t toolID) {
  byKey_.push_back(std::make_unique<TToolShortCut>(TToolShortCut{shortCut, toolID}));
  // The pointer stays good when byKey_ grows or is sorted, since that moves the unique_ptrs and
  // not the bindings.
  byTool_.push_back(byKey_.back().get());
}

void TToolShortCutlist::LoadLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    uint16_t shortCut = 0;
    int32_t toolID = 0;
    if (ParseShortCutLine(line, shortCut, toolID)) Add(shortCut, toolID);
  }
}

void TToolShortCutlist::Sort() {
  std::stable_sort(byKey_.begin(), byKey_.end(), KeyOrder);
  // Only the tool id is compared, and the sort is stable, so a tool's bindings keep the order they
  // were added in and FindByTool meets the earliest one.
  std::stable_sort(byTool_.begin(), byTool_.end(),
                   [](const TToolShortCut* a, const TToolShortCut* b) { return a->ToolID < b->ToolID; });
}

int32_t TToolShortCutlist::FindByKey(uint16_t shortCut) const {
  const auto it = std::lower_bound(byKey_.begin(), byKey_.end(), shortCut,
                                   [](const std::unique_ptr<TToolShortCut>& e, uint16_t key) { return e->ShortCut < key; });
  return it != byKey_.end() && (*it)->ShortCut == shortCut ? static_cast<int32_t>(it - byKey_.begin()) : -1;
}

int32_t TToolShortCutlist::FindByTool(int32_t toolID) const {
  const auto it = std::lower_bound(byTool_.begin(), byTool_.end(), toolID,
                                   [](const TToolShortCut* e, int32_t id) { return e->ToolID < id; });
  return it != byTool_.end() && (*it)->ToolID == toolID ? static_cast<int32_t>(it - byTool_.begin()) : -1;
}

const TToolShortCut* TToolShortCutlist::GetItem(int32_t index) const {
  return index >= 0 && index < GetCount() ? byKey_[size_t(index)].get() : nullptr;
}

const TToolShortCut* TToolShortCutlist::GetItemByTool(int32_t index) const {
  return index >= 0 && index < GetCount() ? byTool_[size_t(index)] : nullptr;
}

uint16_t TToolShortCutlist::GetShortCutOfTool(int32_t toolID) const {
  const int32_t index = FindByTool(toolID);
  return index < 0 ? 0 : byTool_[size_t(index)]->ShortCut;
}

}  // namespace zn
