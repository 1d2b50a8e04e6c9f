#pragma once
// TznInifile: an INI file read whole into memory and queried by section and
// key (the rules of profile_file.h). Numbers are read without regard to the
// user's locale: a point is the decimal separator whatever the desktop
// uses, and 64-bit integers may be written in hexadecimal after "$". A file
// that cannot be read, or is larger than the limit, reads as empty, so
// every query answers its default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zn {

class TznInifile {
 public:
  // Files larger than this are refused (read as empty).
  static constexpr int64_t kMaxFileBytes = 4 * 1024 * 1024;

  explicit TznInifile(const std::string& fileName);
  static TznInifile FromText(std::string text);

  const std::string& FileName() const { return fileName_; }
  bool HasKey(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const;
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
  // Decimal, or "$" and hexadecimal digits (the top bit of 16 digits the
  // sign); Default when the text is no such number.
  int64_t ReadInt64(std::string_view section, std::string_view key, int64_t defaultValue) const;
  double ReadFloat(std::string_view section, std::string_view key, double defaultValue) const;
  // "1"/"0", as the profile routines write them.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

 private:
  TznInifile() = default;
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  std::string fileName_;
  std::string text_;
};

// The 64-bit integer of Text as ReadInt64 reads it; none for anything else.
std::optional<int64_t> ParseInt64Text(std::string_view text);

}  // namespace zn
