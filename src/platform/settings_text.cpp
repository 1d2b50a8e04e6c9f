/*
 * Converts between the INI text of a settings file and a list of keys with typed values. Reading
 * runs a one-shot reader that cuts the text line by line, tracks the section it is in and prefixes
 * errors with the line number; writing walks the keys and emits lines the reader accepts. Both
 * directions share the type prefixes, the blank and control character tests and the name
 * comparison, so a change to one side's syntax needs the same change on the other.
 */
#include "platform/settings_text.h"

#include <algorithm>
#include <cstdio>

namespace zn {
namespace {

constexpr std::string_view kIntegerPrefix = "dword:";
constexpr std::string_view kBinaryPrefix = "hex:";
constexpr char kHexDigits[] = "0123456789abcdef";
// Some editors start a text file with it; the reader skips it there.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Callers cast to unsigned char first: where char is signed, a UTF-8 byte such as 0xC3 would be
// negative and count as below 0x20.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameSettingName(s.substr(0, prefix.size()), prefix);
}

int HexValue(char c) {
  c = LowerAscii(c);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads the lines of one settings text; every error names its line.
class TSettingsReader {
 public:
  explicit TSettingsReader(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
    // The product's key takes index 0 before any line is read, so values ahead of the first
    // section have a place and the result is never empty.
    keys_.push_back(TSettingsKey{});
  }

  std::vector<TSettingsKey> Read() {
    // An index rather than a pointer, because KeyIndex may grow keys_ and move its elements.
    size_t current = 0;
    while (!text_.empty()) {
      // Blank and comment lines count too, so the number matches what an editor shows.
      ++line_;
      size_t end = text_.find('\n');
      std::string_view line = text_.substr(0, end);
      // A last line without a newline gives npos, and npos + 1 would wrap to 0 and remove nothing,
      // so the loop would never end.
      text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
      // Handles CRLF files; Trim would leave the '\r' because IsBlank knows only space and tab.
      if (line.ends_with('\r')) line.remove_suffix(1);
      line = Trim(line);
      // Comments are recognised only at the start of a line: in a=b ; c the value is the string "b
      // ; c".
      if (line.empty() || line.front() == ';' || line.front() == '#') continue;
      if (line.front() == '[')
        current = KeyIndex(SectionPath(line));
      else
        AddValue(keys_[current], line);
    }
    // Moves the keys out, so a reader serves for one Read.
    return std::move(keys_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw ESettingsError("Line " + std::to_string(line_) + ": " + what);
  }

  std::string SectionPath(std::string_view line) const {
    if (!line.ends_with(']')) Fail("']' expected");
    // NormalizeKeyPath knows nothing of lines; its error is caught and thrown again with the line
    // number in front.
    try {
      return NormalizeKeyPath(line.substr(1, line.size() - 2));
    } catch (const ESettingsError& e) {
      Fail(e.what());
    }
  }

  // Finds the key or appends it. A repeated section continues the first one under its first
  // spelling, and [] normalizes to "" and so returns to index 0.
  size_t KeyIndex(const std::string& path) {
    for (size_t i = 0; i < keys_.size(); ++i)
      if (SameSettingName(keys_[i].Path, path)) return i;
    keys_.push_back(TSettingsKey{path, {}});
    return keys_.size() - 1;
  }

  // Text in double quotes at the start of S; S is left after the closing quote.
  std::string ReadQuoted(std::string_view& s) const {
    std::string text;
    // Callers have checked the opening quote at index 0, so reading starts behind it.
    size_t i = 1;
    for (;; ++i) {
      if (i >= s.size()) Fail("closing quote missing");
      const char c = s[i];
      if (c == '"') break;
      if (c != '\\') {
        text += c;
        continue;
      }
      if (++i >= s.size()) Fail("closing quote missing");
      switch (s[i]) {
        case '\\': text += '\\'; break;
        case '"': text += '"'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'x': {
          // A digit past the end yields -1 just like a wrong character, so a truncated escape is
          // rejected without reading outside s. For \x1f the result is 1 * 16 + 15 = 31.
          const int high = i + 1 < s.size() ? HexValue(s[i + 1]) : -1;
          const int low = i + 2 < s.size() ? HexValue(s[i + 2]) : -1;
          if (high < 0 || low < 0) Fail("two hexadecimal digits expected after \\x");
          text += static_cast<char>(high * 16 + low);
          // Leaves i on the second digit; the loop's own ++i then steps past it.
          i += 2;
          break;
        }
        default:
          Fail(std::string("unknown escape \\") + s[i]);
      }
    }
    s.remove_prefix(i + 1);
    return text;
  }

  // Picks the type by how the text begins. Quotes are tested first, so "dword:1" in quotes stays a
  // string, while the same text bare becomes an integer.
  TSettingValue ParseValue(std::string_view s) const {
    if (s.starts_with('"')) {
      std::string text = ReadQuoted(s);
      if (!Trim(s).empty()) Fail("text after the closing quote");
      return TSettingValue{std::move(text)};
    }
    if (StartsWithNoCase(s, kIntegerPrefix)) {
      const std::string_view digits = s.substr(kIntegerPrefix.size());
      // Eight digits fill exactly 32 bits, so the shifting sum below cannot overflow.
      if (digits.empty() || digits.size() > 8) Fail("one to eight hexadecimal digits expected after dword:");
      uint32_t bits = 0;
      for (char c : digits) {
        const int v = HexValue(c);
        if (v < 0) Fail("one to eight hexadecimal digits expected after dword:");
        // For 2a: 0 * 16 + 2 = 2, then 2 * 16 + 10 = 42.
        bits = bits * 16 + static_cast<uint32_t>(v);
      }
      // The bits are reinterpreted as signed, so ffffffff reads as -1.
      return TSettingValue{static_cast<int32_t>(bits)};
    }
    if (StartsWithNoCase(s, kBinaryPrefix)) {
      const std::string_view digits = s.substr(kBinaryPrefix.size());
      // No digits at all is valid and gives an empty byte vector.
      if (digits.size() % 2 != 0) Fail("pairs of hexadecimal digits expected after hex:");
      std::vector<uint8_t> bytes(digits.size() / 2);
      for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(digits[2 * i]);
        const int low = HexValue(digits[2 * i + 1]);
        if (high < 0 || low < 0) Fail("pairs of hexadecimal digits expected after hex:");
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
      }
      return TSettingValue{std::move(bytes)};
    }
    return TSettingValue{std::string(s)};
  }

  void AddValue(TSettingsKey& key, std::string_view line) const {
    std::string name;
    if (line.starts_with('"')) {
      name = ReadQuoted(line);
      line = Trim(line);
      if (!line.starts_with('=')) Fail("'=' expected after the name");
      line.remove_prefix(1);
    } else {
      // A bare name ends at the first '=', so later ones belong to the value; a name that contains
      // '=' must be quoted. A line starting with '=' sets the value with the empty name.
      const size_t eq = line.find('=');
      if (eq == std::string_view::npos) Fail("'=' expected");
      name = std::string(Trim(line.substr(0, eq)));
      line.remove_prefix(eq + 1);
    }
    TSettingValue value = ParseValue(Trim(line));
    auto same = [&](const TSettingEntry& e) { return SameSettingName(e.Name, name); };
    const auto found = std::find_if(key.Values.begin(), key.Values.end(), same);
    // Only the value is replaced; the entry keeps its position and the spelling of its first name.
    if (found != key.Values.end())
      found->Value = std::move(value);
    else
      key.Values.push_back(TSettingEntry{std::move(name), std::move(value)});
  }

  std::string_view text_;
  size_t line_ = 0;
  std::vector<TSettingsKey> keys_;
};

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Bytes from 0x80 up are not control characters and pass through unchanged, which keeps
        // UTF-8 text readable in the file.
        if (IsControl(static_cast<unsigned char>(c))) {
          out += "\\x";
          out += kHexDigits[static_cast<unsigned char>(c) >> 4];
          out += kHexDigits[static_cast<unsigned char>(c) & 15];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// A name that reads back unchanged without quotes. One that begins with the
// byte order mark is quoted wherever it stands: as the file's first line the
// reader would take its first bytes for the mark and drop them.
bool IsBareName(std::string_view name) {
  if (name.empty() || IsBlank(name.front()) || IsBlank(name.back())) return false;
  if (name.starts_with(kByteOrderMark)) return false;
  // At the start of a line the reader would take these characters for a quoted name, a section or
  // a comment.
  if (std::string_view("\"[;#").find(name.front()) != std::string_view::npos) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '=' || IsControl(static_cast<unsigned char>(c)); });
}

void AppendValue(std::string& out, const TSettingValue& value) {
  switch (value.Type()) {
    case TSettingType::stString:
      // Strings are quoted even when plain, or one like hex:00 would come back as binary.
      AppendQuoted(out, std::get<std::string>(value.Data));
      break;
    case TSettingType::stInteger: {
      // Eight digits and the terminating zero; 42 becomes 0000002a and -1 becomes ffffffff.
      char digits[9];
      std::snprintf(digits, sizeof digits, "%08x", static_cast<uint32_t>(std::get<int32_t>(value.Data)));
      out += kIntegerPrefix;
      out += digits;
      break;
    }
    case TSettingType::stBinary:
      out += kBinaryPrefix;
      for (const uint8_t b : std::get<std::vector<uint8_t>>(value.Data)) {
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 15];
      }
      break;
  }
}

void AppendValues(std::string& out, const TSettingsKey& key) {
  for (const TSettingEntry& entry : key.Values) {
    if (IsBareName(entry.Name))
      out += entry.Name;
    else
      AppendQuoted(out, entry.Name);
    out += '=';
    AppendValue(out, entry.Value);
    out += '\n';
  }
}

}  // namespace

std::string NormalizeKeyPath(std::string_view path) {
  std::string normalized;
  while (!path.empty()) {
    const size_t end = path.find('\\');
    const std::string_view part = Trim(path.substr(0, end));
    path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
    if (part.empty()) continue;
    for (const char c : part)
      if (c == ']' || IsControl(static_cast<unsigned char>(c)))
        throw ESettingsError("Invalid settings key name \"" + std::string(part) + "\"");
    if (!normalized.empty()) normalized += '\\';
    normalized += part;
  }
  return normalized;
}

// Names of different length are never equal. Only A to Z are folded; bytes of non-ASCII letters
// must match exactly.
bool SameSettingName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::vector<TSettingsKey> ParseSettingsText(std::string_view text) { return TSettingsReader(text).Read(); }

std::string FormatSettingsText(const std::vector<TSettingsKey>& keys) {
  std::string out;
  // Values of the product's key have no section line, so they must precede every section; further
  // down they would be read into the section above them.
  for (const TSettingsKey& key : keys)
    if (key.Path.empty()) AppendValues(out, key);
  for (const TSettingsKey& key : keys) {
    if (key.Path.empty()) continue;
    // Written even for a key without values, so that an empty key still exists after reading back.
    out += '[';
    out += key.Path;
    out += "]\n";
    AppendValues(out, key);
  }
  return out;
}

}  // namespace zn
