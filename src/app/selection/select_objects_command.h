#pragma once
// "Select by Color" (action 500242) and "Select by Type" (500261): the
// candidates' rows are shown in the installed "Select Objects" dialog and
// the objects of the checked rows become the selection; OK with nothing
// checked empties it. Without rows, or without a dialog, nothing happens.
#include <vector>

#include "app/selection/select_objects.h"

namespace zn {

class TAppState;
class TDocEditor;

inline constexpr int32_t kActionSelectByColour = 500242;
inline constexpr int32_t kActionSelectByType = 500261;

class ISelectObjectsDialog {
 public:
  virtual ~ISelectObjectsDialog() = default;
  // Shows the rows on the dialog's page; true for OK with Checked set.
  virtual bool ExecuteByFill(std::vector<TFillItem>& rows) = 0;
  virtual bool ExecuteByType(std::vector<TObjTypeItem>& rows) = 0;
};

// The command on State's active document; false when nothing was shown or
// the dialog was cancelled.
bool RunSelectObjects(TAppState& state, ISelectObjectsDialog& dialog, bool byFill);

void RegisterSelectObjectsCommands(TDocEditor& editor);

}  // namespace zn
