#pragma once
// The cut spooler's settings file "CutInfo.ini" in the spool folder. It
// belongs to the spooler program; the program reads the media size and the
// job counter from its section "CutSpooler" and writes only the counter,
// replacing the file whole (temporary file + rename) so the spooler never
// reads half a file, and keeping every other line of it.
#include <cstdint>
#include <string>

#include "geometry/vector2d.h"

namespace zn {

inline constexpr char kCutInfoFileName[] = "CutInfo.ini";
inline constexpr char kCutSpoolerSection[] = "CutSpooler";
inline constexpr char kMediaWidthKey[] = "MediaWidthMM";
inline constexpr char kMediaHeightKey[] = "MediaHeightMM";
inline constexpr char kNextJobIDKey[] = "NextJobID";
inline constexpr float kDefaultCutMediaWidth = 585;
inline constexpr float kDefaultCutMediaHeight = 2000;

// Media width and height in mm; a missing file, key or unreadable value
// gives its default. A size that is not a positive finite number cannot be
// cut on and also gives the default.
TPoint2D ReadCutMediaSize(const std::string& fileName);
// The job counter; 0 for a missing file, key or unreadable value.
int32_t ReadNextJobID(const std::string& fileName);
// Sets the job counter, creating the file when missing. Throws
// std::system_error naming the file when it cannot be read or replaced
// (nothing is changed then).
void WriteNextJobID(const std::string& fileName, int32_t value);

}  // namespace zn
