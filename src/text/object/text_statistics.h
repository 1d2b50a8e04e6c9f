#pragma once
// The document's text statistics and the break-apart step: what the
// document editor's "Text Statistics" and break commands do with text
// objects, kept here beside the text object so that the editor only picks
// the objects and shows or runs the result.
#include <cstdint>
#include <string>

#include "document/undo/link_change_undo.h"
#include "foundation/interface_list.h"

namespace zn {

class TZnLink;
class TznTextBox;

inline constexpr char kTextStatisticsCaption[] = "Text Statistics";
inline constexpr char kBreakTextCaption[] = "Break text";

struct TTextStatistics {
  int32_t TextBoxes = 0;
  int32_t Words = 0;
  int32_t CharsNoSpaces = 0;
  int32_t CharsWithSpaces = 0;
  int32_t Paragraphs = 0;
};

// Every text object among Root's descendants (depth first), counted and
// added up; all zero for a null root.
TTextStatistics CollectTextStatistics(const TZnLink* root);
// One line per count: label, two tabs, number ("Word Count\t\t2").
std::string FormatTextStatistics(const TTextStatistics& statistics);

// "Break text": replaces Text in its parent by its pieces of BreakType
// (TznTextBox::BreakApart). Null, and nothing changes, when Text has no
// parent or no piece results.
TRef<TznUndo_LinkChange> MakeBreakTextUndo(TznTextBox* text, int32_t breakType);
// The same for a selection of exactly one text object; null for any other.
TRef<TznUndo_LinkChange> MakeBreakTextUndo(const TInterfaceList& selection, int32_t breakType);

}  // namespace zn
