#pragma once
// The font-related folders, by kind. Every answer ends with a separator and
// is empty when the folder does not exist.
#include <cstdint>
#include <string>

namespace zn {

enum : int32_t {
  kFontPathSystemData = 3,   // system path 16 ("FontFolders")
  kFontPathCollection = 4,   // system path 15 ("CorvaneFonts"): the maker's fonts
  kFontPathFixed = 5,        // kFixedFontsFolder
  kFontPathStoreBase = 10,   // system path 18 ("FontStoreDir")
  kFontPathStore = 11,       // system path 18 + "FontBackups/": the font store
  kFontPathLibrary = 12,     // system path 15 + "FontLibrary/": the font library
};

// The fonts folder fixed when the program is built (the host's TrueType
// fonts).
inline constexpr char kFixedFontsFolder[] = "/usr/share/fonts/truetype/";
inline constexpr char kFontStoreSubfolder[] = "FontBackups/";
inline constexpr char kFontLibrarySubfolder[] = "FontLibrary/";

// The folder of Kind in the process's path table; empty for other kinds.
std::string FontPath(int32_t kind);

}  // namespace zn
