#pragma once
// The rows of a property grid: one row per published value, grouped under
// the row of its parent property and ordered for display. A property whose
// parent publishes no value sits under an empty group row (value -1) that
// the registry's parent completion adds before the rows are built.
//
// Rows borrow their values (items of the grid's value list) and their
// property descriptions (from the registry); the root owns every row.
// A value whose property is not registered, and a parent without a row,
// are assertion failures ("Assertion failure", "Parent missing: <id>").
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/commands/property.h"
#include "foundation/data/data_list.h"

namespace zn {

class TPropRegistry;

// How rows are put in order: by position number (then id); or top-level
// rows by caption and children by id; or all by id.
enum TPropRowOrder : uint8_t { roPosition, roCaption, roID };

class TPublishedProp {
 public:
  TPublishedProp(TData* value, TProperty* prop) : Value(value), Prop(prop) {}

  void AddChild(std::unique_ptr<TPublishedProp> row) { children_.push_back(std::move(row)); }
  int32_t Count() const { return static_cast<int32_t>(children_.size()); }
  TPublishedProp* Child(int32_t index) const { return children_[static_cast<size_t>(index)].get(); }
  // Orders the children, and theirs below them; Top tells whether these are
  // the top-level rows (caption order applies only there).
  void Sort(TPropRowOrder order, bool top = true);

  TData* Value;
  // Its Expanded flag keeps a group open across rebuilds.
  TProperty* Prop;
  TPublishedProp* Parent = nullptr;

 private:
  std::vector<std::unique_ptr<TPublishedProp>> children_;
};

struct TPropRows {
  // Invisible; owns every row.
  std::unique_ptr<TPublishedProp> Root = std::make_unique<TPublishedProp>(nullptr, nullptr);
  // Every row by property id (borrowed).
  std::map<int32_t, TPublishedProp*> Index;
};

// The rows of Values (which must outlive them), grouped and sorted.
TPropRows BuildPropRows(const TDataList& values, const TPropRegistry& registry, TPropRowOrder order);

// The values of List a grid shows: those whose property is registered and
// carries neither gpaHidden nor, unless Advanced, gpaAdvanced, completed
// by their parent groups. Null for a null List.
std::unique_ptr<TDataList> FilterShownProps(const TDataList* list, const TPropRegistry& registry, bool advanced);

// True when Fresh can update the rows of Current in place: both exist, hold
// the same number of values and every id of Fresh is in Current.
bool SamePropSet(const TDataList* current, const TDataList* fresh);

}  // namespace zn
