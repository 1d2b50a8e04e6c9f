#pragma once
// Fonts this process adds for itself, and the families the host's font
// matching treats as metric-compatible stand-ins for another family.
//
// Added fonts are visible to this process only (the host's font list and
// face matching find them until the process ends); nothing is installed
// for other programs or for the system.
#include <string>
#include <vector>

namespace zn {

// Adds the font file at Path to this process's fonts. False, adding
// nothing, for a missing file, one above kMaxFontBlobSize or one the host's
// font matching refuses.
[[nodiscard]] bool AddAppFontFile(const std::string& path);

// Brings the host's font list in line with the fonts installed or removed
// since it was read (at most as often as the host's rescan interval allows);
// the files this process added stay added.
void RefreshHostFonts();

// The families the host's configuration binds to Family as stand-ins of the
// same metrics ("Arial" -> "Liberation Sans", ...), best first; Family
// itself and the generic fallbacks every name gets are not among them.
std::vector<std::string> MetricAliasFamilies(const std::string& family);

}  // namespace zn
