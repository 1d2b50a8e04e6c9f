#include "platform/app_fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/font_face.h"
#include "platform/fontconfig_pattern.h"

namespace zn {
namespace {

// What this process added, so that a rebuilt host configuration (which
// starts without them) gets them again.
std::mutex gAddedLock;
std::vector<std::string> gAdded;

bool AddToCurrentConfig(const std::string& path) {
  return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
}

}  // namespace

bool AddAppFontFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kMaxFontBlobSize || !FcInit()) return false;
  std::lock_guard guard(gAddedLock);
  if (!AddToCurrentConfig(path)) return false;
  gAdded.push_back(path);
  return true;
}

void RefreshHostFonts() {
  std::lock_guard guard(gAddedLock);
  if (!FcInit()) return;
  FcConfig* before = FcConfigGetCurrent();
  FcInitBringUptoDate();
  if (FcConfigGetCurrent() == before) return;
  for (const std::string& path : gAdded) AddToCurrentConfig(path);
}

std::vector<std::string> MetricAliasFamilies(const std::string& family) {
  std::vector<std::string> aliases;
  if (family.empty() || !FcInit()) return aliases;
  TFcPattern pattern(FcPatternCreate());
  if (!pattern) return aliases;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  // The configuration binds metric aliases to the name (they come strong);
  // preferred and generic fallbacks come weak, so only the former stand in.
  FcValue value;
  FcValueBinding binding;
  for (int i = 1; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (binding == FcValueBindingWeak || value.type != FcTypeString) continue;
    const std::string name(reinterpret_cast<const char*>(value.u.s));
    if (name != family) aliases.push_back(name);
  }
  return aliases;
}

}  // namespace zn
