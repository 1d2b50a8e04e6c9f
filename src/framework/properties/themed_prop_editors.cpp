/*
 * Connects the registry with the value editor factory: one editor object per standard code, each
 * passing its code, the property and the picker parts to CreateValueEditor. The editors refer back
 * to the registry that holds them.
 */
#include "framework/properties/themed_prop_editors.h"

#include "framework/properties/prop_registry.h"

namespace zn {
namespace {

class TThemedPropEditor final : public TInterfacedObj, public IPropCtrlEditor {
 public:
  TThemedPropEditor(int32_t code, const TPropRegistry& registry, const TValueEditorServices& services)
      : code_(code), registry_(registry), services_(services) {}
  QWidget* CreateCtrl(const TCtrlInfo& info, const TProperty& prop, const TData* value) override {
    // The parts are looked up anew for each control, so painters linked after registration still
    // take effect.
    return CreateValueEditor(prop, code_, info, value, services_, PickerParts(registry_, prop));
  }

 private:
  int32_t code_;
  const TPropRegistry& registry_;
  TValueEditorServices services_;
};

}  // namespace

TPickerParts PickerParts(const TPropRegistry& registry, const TProperty& prop) {
  const TPropPainters links = registry.GetPropertyPainters(prop.ID);
  TPickerParts parts;
  // A nonzero ContentID wins: with ContentID 7 and a linked PainterID 9, painter 7 is used; with
  // ContentID 0, painter 9.
  parts.Painter = registry.GetPainter(prop.ContentID != 0 ? prop.ContentID : links.PainterID);
  parts.Formatter = registry.GetFormatter(prop.FormatID);
  parts.ActionID = prop.ActionID != 0 ? prop.ActionID : links.EditActionID;
  return parts;
}

void RegisterThemedPropEditors(TPropRegistry& registry, const TValueEditorServices& services) {
  for (const int32_t code : kStdPropEditorCodes)
    registry.RegisterEditor(code, MakeRef<TThemedPropEditor>(code, registry, services));
}

}  // namespace zn
