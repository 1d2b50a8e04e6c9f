#pragma once
// The start-up of the property system: the program's UI text dictionary
// (when none is installed yet) and the global property registry with the
// standard formatters. The shell context owns what this returns.
#include <memory>

#include "framework/properties/prop_registry.h"
#include "framework/translation/translator.h"

namespace zn {

struct TPropertyServices {
  // The dictionary installed here; null when one was installed before.
  TRef<TTranslator> Translator;
  std::unique_ptr<TPropRegistry> Registry;
};

// Installs a new dictionary reading DictionaryFolder when none is installed,
// then makes the registry with the standard formatters (drawing icons of
// Icons and writing sizes in Units, both borrowed), indexed.
TPropertyServices CreatePropertyServices(const std::string& dictionaryFolder, const IIconResources* icons,
                                         const TWorkSpace* units);

}  // namespace zn
