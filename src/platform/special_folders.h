#pragma once
// The system's special folders under the numbers the program asks for them
// by, mapped onto the XDG folders of this host.
#include <cstdint>
#include <string>

#include "platform/host_folders.h"

namespace zn {

// Special folder numbers (the Windows shell's numbering, which callers keep).
inline constexpr int32_t CSIDL_PERSONAL = 0x0005;          // the user's documents
inline constexpr int32_t CSIDL_APPDATA = 0x001A;           // the user's settings
inline constexpr int32_t CSIDL_LOCAL_APPDATA = 0x001C;     // the user's program data
inline constexpr int32_t CSIDL_COMMON_APPDATA = 0x0023;    // program data of all users
inline constexpr int32_t CSIDL_PROGRAM_FILES = 0x0026;     // the installation prefix
inline constexpr int32_t CSIDL_MYPICTURES = 0x0027;        // the user's pictures
inline constexpr int32_t CSIDL_COMMON_DOCUMENTS = 0x002E;  // documents shared with other users

// The folder of a special folder number, without a trailing separator; empty
// for a number this host has no folder for.
std::string GetSpecialFolder(const THostFolders& host, int32_t CSIDL);
std::string GetSpecialFolder(int32_t CSIDL);

// The user's own folder for temporary files, with a trailing separator:
// CacheHome/CorvaneCorp/Temp/, created readable by the user alone. A shared
// folder such as /tmp would let other users plant links under the fixed
// names the program uses. Empty when it cannot be made.
std::string GetTempFolder(const THostFolders& host);
std::string GetTempFolder();

// There is no Windows folder on this host: always empty, which callers treat
// as "the system call gave nothing".
std::string GetWindowsFolder();

}  // namespace zn
