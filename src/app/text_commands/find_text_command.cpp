/*
 * Holds one program-wide pointer to the find window, never deleted here, null until set.
 */
#include "app/text_commands/find_text_command.h"

namespace zn {
namespace {

IFindTextDialog* gFindTextDialog = nullptr;

}  // namespace

IFindTextDialog* FindTextDialog() { return gFindTextDialog; }
void SetFindTextDialog(IFindTextDialog* dialog) { gFindTextDialog = dialog; }

}  // namespace zn
