/*
 * Feeds a dialog's property grid from its own publisher and routes edits back out: Publish
 * replaces the list and then the rows, and an editor's command passes through ForwardSetData to
 * OnSetData, or is dropped while that is unset.
 */
#include "controls/inspector/local_prop_inspector.h"

#include "framework/properties/prop_registry.h"
#include "framework/properties/themed_prop_editors.h"

namespace zn {

// own_ is declared before registry_, so it is already filled when registry_ takes its pointer;
// swapping the members would break this.
TLocalRegistryHolder::TLocalRegistryHolder(TPropRegistry* given)
    : own_(given ? nullptr : std::make_unique<TPropRegistry>()), registry_(given ? given : own_.get()) {}

TLocalRegistryHolder::~TLocalRegistryHolder() = default;

TLocalPropertyInspector::TLocalPropertyInspector(TPropRegistry* registry, QWidget* parent)
    : TLocalRegistryHolder(registry), TPropertyGrid(Held(), roCaption, parent) {
  if (!own_) return;
  own_->RegisterStdFormatters();
  own_->IndexFormatters();
  RegisterThemedPropEditors(*own_, {TCmdProc::Bind<&TLocalPropertyInspector::ForwardSetData>(this), nullptr});
}

TLocalPropertyInspector::~TLocalPropertyInspector() {
  // The rows point into the published list and the registry: they go
  // first.
  SetProperties(nullptr);
}

void TLocalPropertyInspector::ForwardSetData(IUserCmd* cmd, TCmdContext context) {
  if (OnSetData) OnSetData(cmd, context);
}

void TLocalPropertyInspector::Publish(std::unique_ptr<TPublishedDatalist> list) {
  publisher_.Publish(std::move(list), nullptr);
  SetProperties(GetDataList());
}

}  // namespace zn
