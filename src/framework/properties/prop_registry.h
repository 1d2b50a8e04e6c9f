#pragma once
// The property registry: every property the GUI shows or edits, described
// once by id, and the interfaces the property panels use to show and edit
// values: formatters by formatter id, editors by editor-type code and
// pick-list painters by painter id.
//
// Lookups work by bisection; after a batch of registrations the Index*
// operations build hash indexes for constant-time lookups.
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/core/icon_resources.h"
#include "drawing/dynamic_painter.h"
#include "foundation/commands/property.h"
#include "foundation/data/data_list.h"
#include "foundation/lookup_list.h"
#include "framework/properties/prop_editor.h"
#include "resources/prop_formatter.h"

namespace zn {

class TWorkSpace;

// The pick-list painters of a property with a dynamic list.
struct TPropPainters {
  int32_t PainterID = 0;
  int32_t EditPainterID = 0;
  int32_t EditActionID = 0;  // 0: no edit entry action
};

class TPropRegistry final : public IPropRegistry {
 public:
  TPropRegistry() = default;
  ~TPropRegistry();
  TPropRegistry(const TPropRegistry&) = delete;
  TPropRegistry& operator=(const TPropRegistry&) = delete;

  // Takes Prop; null is ignored. An id already registered is an assertion
  // failure "Prop duplicate: <id>  <caption>" and Prop is freed unregistered.
  void RegisterProp(std::unique_ptr<TProperty> prop);
  // Borrowed, or null.
  TProperty* FindProp(int32_t propID) const { return props_.Find(propID); }
  int32_t GetPropCount() const { return props_.GetCount(); }
  // The property at Index in id order; null outside 0..count - 1.
  TProperty* GetPropByIndex(int32_t index) const;

  // Put the interface under Id, replacing an earlier one; nothing for an id
  // of 0 or below or a null interface.
  void RegisterFormatter(int32_t id, TRef<IPropFormatter> formatter) override;
  void RegisterEditor(int32_t code, TRef<IPropEditor> editor);
  void RegisterPainter(int32_t id, TRef<IDynamicPainter> painter) override;
  void SetPropertyPainters(int32_t propID, int32_t painterID, int32_t editPainterID,
                           int32_t editActionID) override;

  TRef<IPropFormatter> GetFormatter(int32_t id) const { return formatters_.Find(id); }
  TRef<IPropEditor> GetEditor(int32_t code) const { return editors_.Find(code); }
  TRef<IDynamicPainter> GetPainter(int32_t id) const { return painters_.Find(id); }
  // The painters set for PropID; all zero when none were set.
  TPropPainters GetPropertyPainters(int32_t propID) const;

  // The formatter under the property's FormatID; null for an unknown
  // property.
  TRef<IPropFormatter> GetPropFormatter(int32_t propID) const;
  // The editor under the property's EditorID; null for an unknown property
  // and for one with the gpaNoEditor attribute.
  TRef<IPropEditor> GetPropEditor(int32_t propID) const;

  // The six standard formatters under their ids, drawing icons of Icons and
  // writing sizes in Units (each borrowed, may be null: no icons,
  // millimetres; each must outlive the registry).
  void RegisterStdFormatters(const IIconResources* icons = nullptr, const TWorkSpace* units = nullptr);

  void IndexProps() { props_.BuildJumpIndex(0); }
  void IndexFormatters() { formatters_.BuildJumpIndex(0); }
  void IndexPainters() { painters_.BuildJumpIndex(0); }

  // Appends an integer item of value -1 for every parent property (and its
  // parents in turn) that has no item in Values yet; the number added. Null
  // gives 0. A parent chain that runs into a loop stops where it repeats.
  int32_t AddParentProps(TDataList* values) const;
  // Copies of the values whose property is registered and has no attribute
  // bit of Mask.
  std::unique_ptr<TDataList> FilterProps(const TDataList& values, int32_t mask) const;

 private:
  TLookupList<TProperty> props_;
  TLookupInterfaceList<IPropFormatter> formatters_;
  TLookupInterfaceList<IPropEditor> editors_;
  TLookupInterfaceList<IDynamicPainter> painters_;
  std::vector<std::pair<int32_t, TPropPainters>> painterLinks_;
};

}  // namespace zn
