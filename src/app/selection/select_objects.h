#pragma once
// The rows of the "Select Objects" dialog and the objects they stand for.
// The candidates are the objects the user can pick among: with nothing
// selected the active page's objects, with one object selected its children
// (else its siblings, itself included; else the page's objects), with
// several the selected ones. One row per distinct fill reference (by colour)
// or object kind (by type), counting its candidates; the checked rows give
// the new selection in candidate order.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/interface_list.h"

namespace zn {

class TLocalUniColorServer;
class TZnLink;

// One row of "Select by Color".
struct TFillItem {
  bool Checked = false;
  int32_t Count = 0;
  int32_t FillRef = 0;
  uint32_t Colour = 0;  // ARGB display colour
  std::string Name;
};

// One row of "Select by Type".
struct TObjTypeItem {
  bool Checked = false;
  int32_t Count = 0;
  int32_t IconIndex = 0;
  int32_t Kind = 0;
  std::string Name;
};

// "Rectangle", "Text (Arc)", ...; "Object (" + Kind + ")" for a kind
// without a name.
std::string KindName(int32_t kind);

// The candidates for Selection on ActivePage (null: none); Filled keeps
// only objects with a fill.
TInterfaceList SelectCandidates(const TInterfaceList& selection, TZnLink* activePage, bool filled);

// Rows sorted by fill reference, colour and name from Colours (null: the
// colour placeholder and the "? $" name).
std::vector<TFillItem> RowsByFill(const TInterfaceList& candidates, const TLocalUniColorServer* colours);
// Rows sorted by kind.
std::vector<TObjTypeItem> RowsByType(const TInterfaceList& candidates);

// The candidates whose row is checked, in candidate order.
TInterfaceList CheckedByFill(const TInterfaceList& candidates, const std::vector<TFillItem>& rows);
TInterfaceList CheckedByType(const TInterfaceList& candidates, const std::vector<TObjTypeItem>& rows);

}  // namespace zn
