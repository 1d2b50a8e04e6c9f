#pragma once
// Replacing a file's whole content safely.
#include <filesystem>
#include <string_view>

namespace zn {

// Writes Data into a new, uniquely named file beside File (readable by the
// owner only) and renames it over File. Readers never see a half-written
// file, and whatever stood at File's name (a link included) is replaced, not
// written through. The folder must exist. Throws
// std::filesystem::filesystem_error and leaves File untouched on failure.
void WriteFileReplacing(const std::filesystem::path& file, std::string_view data);

}  // namespace zn
