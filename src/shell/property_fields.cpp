/*
 * Copies the fields that are set in each entry onto the registered property with the same
 * identifier, leaving unset fields as they were.
 */
#include "shell/property_fields.h"

#include "framework/properties/prop_registry.h"

namespace zn {

int32_t ApplyPropertyFields(TPropRegistry& registry, std::span<const TPropertyFields> fields) {
  int32_t changed = 0;
  for (const TPropertyFields& f : fields) {
    TProperty* prop = registry.FindProp(f.PropID);
    if (prop == nullptr) continue;
    if (f.ContentID) prop->ContentID = *f.ContentID;
    if (f.FormatID) prop->FormatID = *f.FormatID;
    if (f.ActionID) prop->ActionID = *f.ActionID;
    if (f.EditorID) prop->EditorID = *f.EditorID;
    if (f.Expanded) prop->Expanded = true;
    // Counts entries whose property was found, even if they set no field; a repeated identifier
    // counts again.
    ++changed;
  }
  return changed;
}

}  // namespace zn
