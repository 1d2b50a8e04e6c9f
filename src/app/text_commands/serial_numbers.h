#pragma once
// Serial numbering: copies of one selected object (a text, or a group that
// holds a text) whose first text takes one line each of the numbering
// dialog's list, laid out in columns below the original.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/interface_list.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TZnLink;

// What the "Auto Numbering and Serialization" dialog answers on OK.
struct TSerialNumbers {
  std::vector<std::string> Lines;  // one copy per non-empty line
  float Columns = 1;               // rounded, at least 1
  float GapX = 0;                  // between columns, millimetres
  float GapY = 0;                  // between rows
};

class IAutoNumberDialog {
 public:
  virtual ~IAutoNumberDialog() = default;
  // Nothing when cancelled. Metric: the work-space unit is metric.
  virtual std::optional<TSerialNumbers> Execute(bool metric) = 0;
};

// The selection serial numbering works on: exactly one group or text
// object with valid bounds that is or holds a text object; null otherwise.
TZnLink* SerialNumberSource(const TInterfaceList& selection);
// "Serialize Text" (object mode): the copies of Source appended to its
// parent; column k holds copies while a running row count stays within
// copies / columns, each row the source's height plus GapY below the one
// above. Null for no non-empty line or a source without parent.
TRef<TZnUndo> SerializeText(TZnLink& source, const TSerialNumbers& numbers);

}  // namespace zn
