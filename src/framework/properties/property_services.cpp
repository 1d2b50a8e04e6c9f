/*
 * Starts the property system: a dictionary is installed only when no translator is set yet, and
 * the formatters are indexed after they are all registered, ready for lookups by id.
 */
#include "framework/properties/property_services.h"

namespace zn {

TPropertyServices CreatePropertyServices(const std::string& dictionaryFolder, const IIconResources* icons,
                                         const TWorkSpace* units) {
  TPropertyServices services;
  if (!Translator()) {
    services.Translator = MakeRef<TTranslator>(dictionaryFolder);
    SetTranslator(TRef<ITranslator>(services.Translator));
  }
  services.Registry = std::make_unique<TPropRegistry>();
  services.Registry->RegisterStdFormatters(icons, units);
  services.Registry->IndexFormatters();
  return services;
}

}  // namespace zn
