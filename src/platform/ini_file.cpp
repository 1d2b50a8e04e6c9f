/*
 * Looks up values in an INI text held in memory and converts them to numbers. Lookups go through
 * Value, which passes the whole text along on each call; the numeric readers then use shared
 * parsers that accept a value only as a whole. A missing key and a malformed or out-of-range
 * number both lead to the caller's default, so a caller cannot tell them apart from the result.
 */
#include "platform/ini_file.h"

#include <charconv>
#include <filesystem>

#include "platform/file_bytes.h"
#include "platform/profile_file.h"

namespace zn {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole of Text as a number of T; none when anything is left over.
// Extra: the base of an integer.
template <class T, class... Extra>
std::optional<T> ParseWhole(std::string_view text, Extra... extra) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value, extra...);
  // std::from_chars stops at the first character it cannot use, so the end is compared too: "12x"
  // is refused.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> ParseInt64Text(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '$') {
    // Parsed unsigned so that all 16 digits fit: $FFFFFFFFFFFFFFFF becomes -1.
    const std::optional<uint64_t> bits = ParseWhole<uint64_t>(text.substr(1), 16);
    if (!bits) return std::nullopt;
    return static_cast<int64_t>(*bits);
  }
  return ParseWhole<int64_t>(text);
}

TznInifile::TznInifile(const std::string& fileName) : fileName_(fileName) {
  std::error_code error;
  const auto size = std::filesystem::file_size(fileName, error);
  // The size is tested before reading, so an oversized file is not loaded; clearing drops whatever
  // a failed read left in text_.
  if (error || size > static_cast<uintmax_t>(kMaxFileBytes) || !ReadFileBytes(fileName, text_)) text_.clear();
}

TznInifile TznInifile::FromText(std::string text) {
  TznInifile file;
  file.text_ = std::move(text);
  return file;
}

std::optional<std::string> TznInifile::Value(std::string_view section, std::string_view key) const {
  return GetProfileValue(text_, section, key);
}

bool TznInifile::HasKey(std::string_view section, std::string_view key) const { return Value(section, key).has_value(); }

std::string TznInifile::ReadString(std::string_view section, std::string_view key,
                                   const std::string& defaultValue) const {
  return Value(section, key).value_or(defaultValue);
}

int32_t TznInifile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
  const std::optional<std::string> text = Value(section, key);
  const std::optional<int64_t> value = text ? ParseInt64Text(*text) : std::nullopt;
  // Values up to UINT32_MAX pass and wrap: 4294967295 gives -1, while 4294967296 gives the
  // default.
  if (!value || *value < INT32_MIN || *value > UINT32_MAX) return defaultValue;
  // "$FFFFFFFF" is -1, as the 32-bit readers take it.
  return static_cast<int32_t>(static_cast<uint32_t>(*value));
}

int64_t TznInifile::ReadInt64(std::string_view section, std::string_view key, int64_t defaultValue) const {
  const std::optional<std::string> text = Value(section, key);
  return text ? ParseInt64Text(*text).value_or(defaultValue) : defaultValue;
}

double TznInifile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const {
  const std::optional<std::string> text = Value(section, key);
  // With "1,5" the parse stops at the comma and the default is returned.
  return text ? ParseWhole<double>(Trimmed(*text)).value_or(defaultValue) : defaultValue;
}

bool TznInifile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // Any nonzero integer in range is true; a word such as "true" is no number and gives the
  // default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

}  // namespace zn
