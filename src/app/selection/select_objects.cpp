/*
 * Turns the current selection into a list of candidate objects, counts them into rows by fill
 * reference or object kind, and turns the checked rows back into objects. SelectCandidates picks
 * the list, RowsByFill or RowsByType groups it, and once the caller has set Checked, CheckedByFill
 * or CheckedByType filters that same list. Both directions take an item's key from the same
 * function, so a checked row finds the items it counted. Nothing is kept between calls, so the
 * caller holds the candidates and rows meanwhile.
 */
#include "app/selection/select_objects.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/selection/object_kinds.h"
#include "app/selection/selection_helpers.h"
#include "document/fill_ref_names.h"
#include "drawing/zn_link.h"
#include "geometry/fill/fill_placement.h"

namespace zn {
namespace {

struct TKindNameRow {
  int32_t Kind;
  const char* Name;
};

constexpr TKindNameRow kKindNames[] = {
    {10, "Rectangle"},          {20, "Circle"},
    {30, "Polygon"},            {40, "Star"},
    {50, "Chaos"},              {60, "Spiral"},
    {70, "Arrow"},              {100, "Clone"},
    {101, "Clone Array"},       {102, "Clone Circle"},
    {103, "Clone Page"},        {110, "Dimension"},
    {111, "Dynamic Dim"},       {112, "Guide"},
    {150, "Group"},             {200, "Effect Group"},
    {210, "Effect (Outline)"},  {220, "Effect (Block Shadow)"},
    {230, "Effect (Drop Shadow)"}, {240, "Effect (Multi Outline)"},
    {250, "Effect (Multi Inline)"}, {260, "Effect - Soft Shadow"},
    {270, "Effect - Glow"},     {280, "Effect - Shading"},
    {300, "Curve"},             {400, "Image"},
    {510, "Warp (Circle)"},     {520, "Warp (Envelope)"},
    {530, "Warp (Flag)"},       {540, "Warp (Perspective 3D)"},
    {550, "Warp (Tube)"},       {560, "Warp (Perspective 2D)"},
    {570, "Warp (Waves)"},      {600, "Text (Artistic)"},
    {610, "Text (Arc)"},        {620, "Text (Vertical)"},
    {630, "Text (Path)"},       {640, "Text (Paragraph)"},
    {700, "Logo 3D"},
};

IFilledObj* FilledOf(TZnLink* link) { return dynamic_cast<IFilledObj*>(link); }

// The children of Parent that qualify.
TInterfaceList ChildrenOf(TZnLink* parent, bool filled) {
  TInterfaceList items;
  // SelectCandidates relies on this for a selected link without parent and for a missing page:
  // both simply give no items.
  if (!parent) return items;
  for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
    TZnLink* child = parent->GetChildObj(i);
    if (child && (!filled || FilledOf(child))) items.push_back(AsItem(child));
  }
  return items;
}

// An item without a fill is keyed 0 and shares the row of objects whose reference is 0. Candidates
// gathered with Filled set are all filled objects.
int32_t FillRefOf(const TRef<IInterface>& item) {
  IFilledObj* filled = FilledOf(AsLink(item));
  return filled ? filled->GetFillRef(false) : 0;
}

// Distinct keys in ascending order with their counts.
template <class TKeyOf>
std::map<int32_t, int32_t> CountKeys(const TInterfaceList& candidates, TKeyOf keyOf) {
  // The map supplies both the row order and the zero each count starts from: keys 20, 10, 20
  // become 10 with 1 and 20 with 2. Keys compare as signed numbers, so a fill reference shown as
  // FF000000 comes before 00000001.
  std::map<int32_t, int32_t> counts;
  for (const TRef<IInterface>& item : candidates) ++counts[keyOf(item)];
  return counts;
}

}  // namespace

std::string KindName(int32_t kind) {
  for (const TKindNameRow& row : kKindNames)
    if (row.Kind == kind) return row.Name;
  // A kind missing from the table still gets a readable row, for example "Object (45)".
  return "Object (" + std::to_string(kind) + ")";
}

TInterfaceList SelectCandidates(const TInterfaceList& selection, TZnLink* activePage, bool filled) {
  // Several selected items are final: when the filter drops them all, the empty list is returned
  // without falling back to the page.
  if (selection.size() > 1) {
    TInterfaceList items;
    for (const TRef<IInterface>& item : selection) {
      TZnLink* link = AsLink(item);
      if (link && (!filled || FilledOf(link))) items.push_back(item);
    }
    return items;
  }
  if (selection.size() == 1) {
    if (TZnLink* one = AsLink(selection.front())) {
      // The filter applies at each stage, so with Filled set a link whose children all lack fills
      // falls through to its siblings, and from there to the page.
      TInterfaceList items = ChildrenOf(one, filled);
      if (items.empty()) items = ChildrenOf(one->GetParentLink(), filled);
      if (!items.empty()) return items;
    }
  }
  return ChildrenOf(activePage, filled);
}

std::vector<TFillItem> RowsByFill(const TInterfaceList& candidates, const TLocalUniColorServer* colours) {
  std::vector<TFillItem> rows;
  for (const auto& [ref, count] : CountKeys(candidates, FillRefOf)) {
    TFillItem row;
    row.FillRef = ref;
    row.Count = count;
    FillRefToColor(colours, ref, row.Colour);
    FillRefToName(colours, ref, row.Name);
    if (row.Name.empty()) {
      char hex[16];
      // The cast makes a negative reference print as its eight hex digits; 255 gives "?
      // $000000FF". Eight digits and the terminator fit the buffer.
      std::snprintf(hex, sizeof hex, "%08X", static_cast<uint32_t>(ref));
      row.Name = std::string("? $") + hex;
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<TObjTypeItem> RowsByType(const TInterfaceList& candidates) {
  std::vector<TObjTypeItem> rows;
  std::map<int32_t, int32_t> icons;
  // The first link of a kind decides the icon of its row, since emplace leaves an existing entry
  // alone.
  for (const TRef<IInterface>& item : candidates)
    if (TZnLink* link = AsLink(item)) icons.emplace(link->GetObjKind(), link->GetIconIndex());
  for (const auto& [kind, count] : CountKeys(candidates, [](const TRef<IInterface>& item) { return ObjKindOf(item.get()); })) {
    TObjTypeItem row;
    row.Kind = kind;
    row.Count = count;
    // A kind that no link supplied gets -1. Asking count first keeps the lookup from inserting an
    // icon 0 for it.
    row.IconIndex = icons.count(kind) ? icons[kind] : -1;
    row.Name = KindName(kind);
    rows.push_back(row);
  }
  return rows;
}

TInterfaceList CheckedByFill(const TInterfaceList& candidates, const std::vector<TFillItem>& rows) {
  TInterfaceList result;
  // Walking the candidates rather than the rows keeps their order. The reference is read anew
  // here, so fills must not change between building the rows and this call, or an item would match
  // another row or none.
  for (const TRef<IInterface>& item : candidates) {
    const int32_t ref = FillRefOf(item);
    if (std::any_of(rows.begin(), rows.end(), [&](const TFillItem& r) { return r.Checked && r.FillRef == ref; }))
      result.push_back(item);
  }
  return result;
}

TInterfaceList CheckedByType(const TInterfaceList& candidates, const std::vector<TObjTypeItem>& rows) {
  TInterfaceList result;
  for (const TRef<IInterface>& item : candidates) {
    const int32_t kind = ObjKindOf(item.get());
    // Rows are matched by Kind alone, so the caller may reorder them or leave some out; a kind
    // without a checked row is dropped.
    if (std::any_of(rows.begin(), rows.end(), [&](const TObjTypeItem& r) { return r.Checked && r.Kind == kind; }))
      result.push_back(item);
  }
  return result;
}

}  // namespace zn
