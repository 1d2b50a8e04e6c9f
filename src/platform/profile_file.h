#pragma once
// Small INI files of the kind the program shares with the user ("[Info]"
// sections of "Key=Value" lines), read and written with the rules of the
// classic profile-file routines: section and key names compare without
// regard to ASCII case and with surrounding blanks ignored, the first
// matching section and key count, a value is the rest of its line without
// surrounding blanks and without one pair of enclosing quotes, and lines
// that are neither sections nor keys (comments) are kept as they are. Values
// carry no escapes, so a Windows path reads back as written.
#include <optional>
#include <string>
#include <string_view>

namespace zn {

// The value of Key in Section of an INI text; nothing when either is absent.
std::optional<std::string> GetProfileValue(std::string_view text, std::string_view section, std::string_view key);
// Text with Key in Section set to Value: the key's line is replaced, a new
// key goes at the end of its section, a new section at the end of the text.
// Everything else stays as it was. Throws std::invalid_argument for a value
// or key holding a line break, a key holding "=" or a section holding "]".
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

// The value from the file FileName; nothing when the file cannot be read.
std::optional<std::string> ReadProfileString(const std::string& fileName, std::string_view section,
                                             std::string_view key);
// Sets the value in the file FileName (created when missing), replacing the
// file whole or not at all. Throws std::system_error naming the file.
void WriteProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace zn
