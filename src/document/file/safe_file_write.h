#pragma once
// Replacing a file's contents without ever leaving a half-written file: the
// bytes go to a new file in the same folder, are flushed to the disk, and
// that file is renamed over the target in one step.
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// True when FileName holds Bytes. On failure the previous file is unchanged
// and no temporary file is left behind. A new file gets the usual
// permissions (umask applied); a replaced file keeps its own.
bool ReplaceFileContents(const std::string& fileName, const std::vector<uint8_t>& bytes);

}  // namespace zn
