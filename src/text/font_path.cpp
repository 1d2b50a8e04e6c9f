/*
 * Turns a font folder kind into a path that a file name can be appended to directly, or into an
 * empty string when there is no such folder.
 */
#include "text/font_path.h"

#include "foundation/resources/sys_paths.h"

namespace zn {
namespace {

constexpr int32_t kSysPathFontCollection = 15;
constexpr int32_t kSysPathFontSystemData = 16;
constexpr int32_t kSysPathFontStore = 18;

// The existing folder Base + Sub with a trailing separator; empty when Base
// is empty or the folder is missing.
std::string ExistingFontFolder(const std::string& base, const char* sub = "") {
  // Without this test an empty base would leave the subfolder name to be looked up on its own.
  if (base.empty()) return {};
  const std::string folder = ExistingFolder(base + sub);
  // An empty result gets no separator, since "/" alone would name the root folder.
  return folder.empty() ? folder : folder + '/';
}

}  // namespace

std::string FontPath(int32_t kind) {
  switch (kind) {
    case kFontPathSystemData: return ExistingFontFolder(GetSysPath(kSysPathFontSystemData));
    case kFontPathCollection: return ExistingFontFolder(GetSysPath(kSysPathFontCollection));
    case kFontPathFixed: return ExistingFontFolder(kFixedFontsFolder);
    case kFontPathStoreBase: return ExistingFontFolder(GetSysPath(kSysPathFontStore));
    case kFontPathStore: return ExistingFontFolder(GetSysPath(kSysPathFontStore), kFontStoreSubfolder);
    case kFontPathLibrary: return ExistingFontFolder(GetSysPath(kSysPathFontCollection), kFontLibrarySubfolder);
    default: return {};
  }
}

}  // namespace zn
