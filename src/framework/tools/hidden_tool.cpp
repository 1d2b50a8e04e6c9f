/*
 * Changes a tool's hidden mark, publishes it, then tells the hook.
 */
#include "framework/tools/hidden_tool.h"

namespace zn {

bool THiddenTool::SetHidden(bool hidden) {
  if (!SetStateBit7(hidden)) return false;
  PublishState();
  if (onChanged_) onChanged_(ToolID);
  return true;
}

}  // namespace zn
