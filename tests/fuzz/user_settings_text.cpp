// ctest-label: framework
// The user settings file: any text parses without harm, and what it leaves
// formats into text that parses back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/settings/user_settings.h"

namespace {

// The default goes in as text beside its type code, so the integer 210 is handed over as the
// string "210".
void AddSetting(zn::TUserSettings& settings, int32_t id, int32_t defType, const char* defText) {
  zn::TPropStoreData store;
  store.PID = id;
  store.DefType = defType;
  store.DefStr = defText;
  settings.Registry().RegisterProp(std::make_unique<zn::TProperty>(id, "Setting", "", "", &store));
}

// Both settings objects pass through here before they parse, so the two runs know the same ids and
// defaults. The index is built last, after all three are registered.
void Register(zn::TUserSettings& settings) {
  AddSetting(settings, 300001, zn::kDefTypeInteger, "210");
  AddSetting(settings, 300002, zn::kDefTypeFloat, "2.5");
  AddSetting(settings, 300003, zn::kDefTypeString, "x");
  settings.Registry().IndexProps();
}

// Starts from one empty line, so empty input gives a single empty string and "a\n" gives "a" and
// "". A carriage return stays in its line.
std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<char>(data[i]);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::TUserSettings settings;
  Register(settings);
  settings.ParseUserSettings(Lines(data, size));
  // This text, not the raw input, is the reference, so input that parsing changes or drops is no
  // failure.
  const auto written = settings.FormatUserSettings();
  zn::TUserSettings again;
  Register(again);
  again.ParseUserSettings(written);
  if (again.FormatUserSettings() != written) std::abort();
  return 0;
}
