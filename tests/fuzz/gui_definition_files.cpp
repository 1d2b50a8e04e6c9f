// ctest-label: framework
// The GUI definition's own texts: the input read as an INI file lists, for
// each section, files in rising key order whose keys are there; read as a
// shortcut file, its bindings sort so that every lookup finds them.
#include "framework/gui_def/gui_definition.h"
#include "fuzz/fuzz_check.h"
#include "platform/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::string_view text = fuzz::TextOf(data, size);
  for (const char* section : {"GUI_ShortCuts", "GUI_Contexts", "GUI_Tools"}) {
    int32_t last = 0;
    for (const TGuiFileEntry& entry : GuiSectionFiles(text, section, "/gui/")) {
      ZN_FUZZ_CHECK(entry.Index > last);
      last = entry.Index;
      ZN_FUZZ_CHECK(GetProfileValue(text, section, GuiFileKey(entry.Index)).value_or("") == entry.Path.substr(5));
    }
  }

  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  TToolShortCutlist list;
  list.LoadLines(lines);
  list.Sort();
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    const TToolShortCut* item = list.GetItem(i);
    const int32_t first = list.FindByKey(item->ShortCut);
    ZN_FUZZ_CHECK(first >= 0 && first <= i && list.GetItem(first)->ShortCut == item->ShortCut);
    ZN_FUZZ_CHECK(first == 0 || list.GetItem(first - 1)->ShortCut < item->ShortCut);
    const int32_t byTool = list.FindByTool(item->ToolID);
    ZN_FUZZ_CHECK(byTool >= 0 && list.GetItemByTool(byTool)->ToolID == item->ToolID);
  }
  return 0;
}
