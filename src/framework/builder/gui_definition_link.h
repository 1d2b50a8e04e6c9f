#pragma once
// Reading the GUI definition into the tool builder's services. The reading
// sees only the services named here, so the builder's header does not pull
// in the component classes of the stores.
#include <string>

namespace zn {

class IIconResources;
class IToolRecordSink;
class TContextEngine;
class TPropRegistry;
class TToolShortCutlist;
class TTranslator;
class TUserSettings;

struct TGuiDefinitionParts {
  // Required.
  TToolShortCutlist* ShortCuts = nullptr;
  TContextEngine* Contexts = nullptr;
  IToolRecordSink* Tools = nullptr;
  // Null: the texts go to the installed dictionary, or nowhere without one.
  TTranslator* Texts = nullptr;
  // Null: property stores register nothing.
  TPropRegistry* Registry = nullptr;
  // Null: setting stores and the settings file are passed over.
  TUserSettings* Settings = nullptr;
  std::string SettingsFileName;
  // The product's display name; the definition may replace it.
  std::string* ProductName = nullptr;
  // Where the pictures the tools name are loaded from before the tools are
  // built; null: tools show the pictures their stores hold, if any.
  const IIconResources* Icons = nullptr;
};

// Throws what reading the definition throws.
void LoadGuiDefinitionParts(const std::string& fileName, const TGuiDefinitionParts& parts);

}  // namespace zn
