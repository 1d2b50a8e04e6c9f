#pragma once
// Replacing a file so that readers see either the old or the new content,
// never a half-written one.
#include <string>
#include <string_view>

namespace zn {

// Writes Data to a new file beside FileName (created exclusively, so no link
// planted there is followed), flushes it to disk and renames it over
// FileName. An existing file keeps its permission bits; a new one gets the
// process's default ones. On any failure the temporary file is removed,
// FileName is untouched and std::system_error is thrown with a message
// naming FileName.
void WriteFileAtomic(const std::string& fileName, std::string_view data);

}  // namespace zn
