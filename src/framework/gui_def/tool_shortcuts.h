#pragma once
// The keyboard shortcuts of tools, as the GUI definition's shortcut files
// bind them: one binding a line, "$SSSS=ToolID", the shortcut as four hex
// digits (virtual key in the low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000
// Alt) and the tool id in decimal or in hex after "$". Example: $4053=10123
// binds Ctrl+S to tool 10123.
//
// The list keeps the bindings twice: by shortcut, for the key handling,
// and by tool, for showing a tool's shortcut beside its menu entry. A tool
// may have several shortcuts and a shortcut several tools. Lookups are
// valid after Sort. The tool builder owns the one list of the program.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zn {

inline constexpr uint16_t kShortCutShift = 0x2000;
inline constexpr uint16_t kShortCutCtrl = 0x4000;
inline constexpr uint16_t kShortCutAlt = 0x8000;

struct TToolShortCut {
  uint16_t ShortCut = 0;
  int32_t ToolID = 0;
};

class TToolShortCutlist {
 public:
  void Clear();
  // Appends a binding to both orders; unsorted until Sort.
  void Add(uint16_t shortCut, int32_t toolID);
  // Add for every valid line, in order; other lines are skipped.
  void LoadLines(const std::vector<std::string>& lines);
  // ByKey by shortcut (unsigned), then tool id; ByTool by tool id.
  void Sort();

  // The position in ByKey of the first binding of ShortCut; -1 when none.
  int32_t FindByKey(uint16_t shortCut) const;
  // A position in ByTool of a binding of ToolID; -1 when none.
  int32_t FindByTool(int32_t toolID) const;
  int32_t GetCount() const { return static_cast<int32_t>(byKey_.size()); }
  // The binding at Index of ByKey / ByTool; null outside the list.
  const TToolShortCut* GetItem(int32_t index) const;
  const TToolShortCut* GetItemByTool(int32_t index) const;
  // A shortcut of ToolID; 0 when the tool has none.
  uint16_t GetShortCutOfTool(int32_t toolID) const;

 private:
  std::vector<std::unique_ptr<TToolShortCut>> byKey_;
  std::vector<const TToolShortCut*> byTool_;
};

}  // namespace zn
