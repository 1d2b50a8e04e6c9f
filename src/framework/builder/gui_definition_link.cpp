/*
 * Adapts a set of borrowed parts to the builder interface that LoadGuiDefinition calls while it
 * reads a definition. Shortcuts, contexts and the tool sink are required; steps whose optional
 * part is null are skipped, or answer with an empty or null value. Tool stores get their icon
 * names resolved before they go on to the component builder.
 */
#include "framework/builder/gui_definition_link.h"

#include "foundation/assertion.h"
#include "framework/builder/component_builder.h"
#include "framework/contexts/context_engine.h"
#include "framework/gui_def/gui_definition.h"
#include "framework/gui_def/property_store_loader.h"
#include "framework/gui_def/tool_components.h"
#include "framework/settings/user_settings.h"
#include "framework/translation/translator.h"

namespace zn {
namespace {

class TGuiDefinitionLink final : public IGuiDefinitionBuilder {
 public:
  explicit TGuiDefinitionLink(const TGuiDefinitionParts& parts) : parts_(parts) {
    ZN_ASSERT(parts.ShortCuts && parts.Contexts && parts.Tools);
  }

  std::string ProductDisplayName() const override { return parts_.ProductName ? *parts_.ProductName : std::string(); }
  void SetProductDisplayName(const std::string& name) override {
    if (parts_.ProductName) *parts_.ProductName = name;
  }
  TToolShortCutlist& ShortCuts() override { return *parts_.ShortCuts; }
  void LoadContexts(const std::vector<std::string>& lines) override { parts_.Contexts->LoadContexts(lines); }
  void BuildContextIndex() override { parts_.Contexts->BuildIndex(); }
  void LoadContextHelp(const std::vector<std::string>& lines) override { parts_.Contexts->LoadContextHelp(lines); }
  void LoadPropertyStore(TToolComponentStore& store) override {
    if (parts_.Registry) LoadPropertyComponents(store, Texts(), *parts_.Registry);
  }
  void LoadSettingStore(TToolComponentStore& store) override {
    if (parts_.Settings) LoadSettingComponents(store, Texts(), parts_.Settings->Registry());
  }
  TUserSettings* UserSettings() override { return parts_.Settings; }
  std::string UserSettingsFileName() const override { return parts_.SettingsFileName; }
  void BuildFromStore(TToolComponentStore& store) override {
    // Must precede the build, which registers each component's ToolIcon as it stands at that
    // moment.
    if (parts_.Icons)
      for (const auto& component : store.Components())
        if (auto* visual = dynamic_cast<TVisualToolComponent*>(component.get());
            visual && !visual->ToolIconNames.Empty())
          visual->ResolveToolIcon(*parts_.Icons);
    // The qualification is needed because the member of the same name hides the free function.
    zn::BuildFromStore(store, *parts_.Tools);
  }

 private:
  // Falls back to the global translator, and gives null when that is not a TTranslator.
  TTranslator* Texts() const { return parts_.Texts ? parts_.Texts : dynamic_cast<TTranslator*>(Translator()); }

  // Held by reference, not copied; the link lives only inside LoadGuiDefinitionParts, so the
  // caller's parts outlast it.
  const TGuiDefinitionParts& parts_;
};

}  // namespace

void LoadGuiDefinitionParts(const std::string& fileName, const TGuiDefinitionParts& parts) {
  TGuiDefinitionLink link(parts);
  LoadGuiDefinition(fileName, link);
}

}  // namespace zn
