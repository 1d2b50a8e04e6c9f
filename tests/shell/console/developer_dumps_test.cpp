// The developer console's list of tool shortcuts: key text, code and tool,
// in key order, with a binding to a tool that does not exist kept.
#include "shell/console/developer_dumps.h"

#include <gtest/gtest.h>

#include "framework/gui_def/tool_shortcuts.h"
#include "framework/tools/generic_tool.h"
#include "framework/tools/tool_man.h"

namespace zn {
namespace {

TEST(DeveloperDumps, ToolShortcutsListKeyCodeAndToolInKeyOrder) {
  TToolMan tools;
  TToolInit save;
  save.ToolID = 10123;
  save.Caption = "Save";
  tools.RegisterTool(MakeRef<TGenericTool>(save));
  TToolShortCutlist shortCuts;
  shortCuts.LoadLines({"$4053=10123", "$2070=42", "$0070=10123"});
  shortCuts.Sort();
  EXPECT_EQ(DumpToolShortCuts(shortCuts, tools),
            "F1\t$0070\t10123 Save\n"
            "Shift+F1\t$2070\t42 \n"
            "Ctrl+S\t$4053\t10123 Save\n");
}

}  // namespace
}  // namespace zn
