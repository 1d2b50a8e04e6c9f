#include "framework/properties/themed_prop_editors.h"

#include "framework/properties/prop_registry.h"

namespace zn {
namespace {

class TThemedPropEditor final : public TInterfacedObj, public IPropCtrlEditor {
 public:
  TThemedPropEditor(int32_t code, const TValueEditorServices& services) : code_(code), services_(services) {}
  QWidget* CreateCtrl(const TCtrlInfo& info, const TProperty& prop, const TData* value) override {
    return CreateValueEditor(prop, code_, info, value, services_);
  }

 private:
  int32_t code_;
  TValueEditorServices services_;
};

}  // namespace

void RegisterThemedPropEditors(TPropRegistry& registry, const TValueEditorServices& services) {
  for (const int32_t code : kStdPropEditorCodes) registry.RegisterEditor(code, MakeRef<TThemedPropEditor>(code, services));
}

}  // namespace zn
