/*
 * Fills and queries a table of UI texts by integer key. LoadDictionary turns a name into a path,
 * LoadFile reads the bytes, DecodeDictionaryText makes UTF-8 lines of them, SplitKeyLine parses
 * each line and SetText stores the result. The table holds heap strings that the translator owns,
 * which is why RemoveRange and Clear pass DeleteWord to the list.
 */
#include "framework/translation/translator.h"

#include <filesystem>

#include "foundation/assertion.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/text/property_text.h"
#include "foundation/text/utf_text.h"
#include "platform/file_bytes.h"
#include "resources/list_file_lines.h"

namespace zn {
namespace {

// The path-table entry of the program's data folder, and the subfolder of the
// English dictionaries in it.
constexpr int32_t kProgramDataPathID = 5;
constexpr char kDictionarySubfolder[] = "EngRaw/";

// Both views point into the line that was split, so they are valid only while that line is alive
// and unchanged.
struct TKeyLine {
  int32_t Key;
  std::string_view KeyText;
  std::string_view Text;
};

// Key and text of a key=text line; false for a line that is skipped.
bool SplitKeyLine(std::string_view line, TKeyLine& parsed) {
  const size_t equals = line.find('=');
  // "12=a=b" gives key 12 and text "a=b"; "=a" and "12=" are refused here.
  if (equals == std::string_view::npos || equals == 0 || equals + 1 == line.size()) return false;
  parsed.KeyText = line.substr(0, equals);
  const std::optional<int32_t> key = TryStrToInt(parsed.KeyText);
  if (!key) return false;
  parsed.Key = *key;
  parsed.Text = line.substr(equals + 1);
  return true;
}

void DeleteWord(int32_t, std::string* word) { delete word; }

std::string Utf16Bytes(std::string_view bytes, bool bigEndian) {
  // The halved size drops an odd last byte.
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<uint8_t>(bytes[2 * i]);
    const auto second = static_cast<uint8_t>(bytes[2 * i + 1]);
    // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
    units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return Utf16ToUtf8(units);
}

std::string Latin1Bytes(std::string_view bytes) {
  std::u16string units(bytes.begin(), bytes.end());
  // Overwrites what the constructor copied: where char is signed, byte E9 would have widened to
  // 0xFFE9 instead of 0x00E9.
  for (size_t i = 0; i < bytes.size(); ++i) units[i] = static_cast<uint8_t>(bytes[i]);
  return Utf16ToUtf8(units);
}

// Bytes count as UTF-8 when the trip through UTF-16 returns them unchanged; a malformed sequence
// that the conversion replaces or drops makes the result differ.
bool IsValidUtf8(std::string_view bytes) { return Utf16ToUtf8(Utf8ToUtf16(bytes)) == bytes; }

}  // namespace

TTranslator::TTranslator(std::string dictionaryFolder) : folder_(std::move(dictionaryFolder)) {}

TTranslator::~TTranslator() { Clear(); }

std::string TTranslator::GetText(int32_t key, const std::string& defaultText) const {
  const std::string* word = words_.Find(key);
  return word ? *word : defaultText;
}

void TTranslator::SetText(int32_t key, const std::string& text) {
  if (std::string* word = words_.Find(key)) {
    *word = text;
  } else if (!text.empty()) {
    words_.Add(key, new std::string(text));
  }
}

void TTranslator::RemoveRange(int32_t low, int32_t high) {
  words_.RemoveRange(low, high, TLookupDeleteEvent<std::string>::Bind<&DeleteWord>());
}

void TTranslator::Clear() { words_.Clear(TLookupDeleteEvent<std::string>::Bind<&DeleteWord>()); }

std::vector<std::string> TTranslator::ListWords() const {
  std::vector<std::string> lines;
  lines.reserve(words_.GetCount());
  for (int32_t i = 0; i < words_.GetCount(); ++i) {
    const auto* entry = words_.GetEntry(i);
    // An entry whose text was set to empty is listed as "12=", a line that both loaders skip.
    lines.push_back(std::to_string(entry->Key) + "=" + *entry->Value);
  }
  return lines;
}

void TTranslator::LoadFromWideStrings(const std::vector<std::string>& lines) {
  TKeyLine parsed;
  for (const std::string& line : lines)
    if (SplitKeyLine(line, parsed)) SetText(parsed.Key, std::string(parsed.Text));
}

void TTranslator::LoadFromStrings(const std::vector<std::string>& lines) {
  TKeyLine parsed;
  for (const std::string& line : lines) {
    if (!SplitKeyLine(line, parsed)) continue;
    // The text of the first line whose key text is the same.
    for (const std::string& earlier : lines) {
      // The "=" must follow the key text directly, so key text "1" doesn't match "12=x"; the size
      // test keeps that index in range. An earlier "7=" does match, although it is skipped as a
      // line of its own, so a later "7=b" then stores an empty text.
      if (earlier.size() > parsed.KeyText.size() && earlier.starts_with(parsed.KeyText) &&
          earlier[parsed.KeyText.size()] == '=') {
        SetText(parsed.Key, earlier.substr(parsed.KeyText.size() + 1));
        break;
      }
    }
  }
}

void TTranslator::LoadFile(const std::string& fileName) {
  std::error_code error;
  // The size is checked before any byte is read. The error_code overload reports a missing file
  // through error instead of throwing.
  const auto size = std::filesystem::file_size(fileName, error);
  if (error || size > kMaxDictionaryFileSize) return;
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return;
  LoadFromWideStrings(DecodeDictionaryText(bytes));
}

std::string TTranslator::DictionaryFile(const std::string& name) const {
  if (folder_.empty() || name.empty()) return {};
  // Only the last path component counts: "sub/Main.txt" becomes "Main.dic".
  const std::string file = std::filesystem::path(name).filename().replace_extension(kDictionaryExtension).string();
  std::string path = folder_;
  if (!path.ends_with('/')) path += '/';
  return path + file;
}

void TTranslator::LoadDictionary(const std::string& name) {
  const std::string file = DictionaryFile(name);
  std::error_code error;
  if (!file.empty() && std::filesystem::is_regular_file(file, error)) LoadFile(file);
}

void TTranslator::UnloadDictionary() { AssertionFailure("Unload Dictionary not implimented yet!", __FILE__, __LINE__); }

std::vector<std::string> DecodeDictionaryText(std::string_view bytes) {
  std::string text;
  if (bytes.starts_with("\xFF\xFE")) {
    text = Utf16Bytes(bytes.substr(2), false);
  } else if (bytes.starts_with("\xFE\xFF")) {
    text = Utf16Bytes(bytes.substr(2), true);
  } else if (bytes.starts_with("\xEF\xBB\xBF")) {
    text = Utf16ToUtf8(Utf8ToUtf16(bytes.substr(3)));
  } else {
    // Latin-1 accepts any byte sequence, so it can only be the fallback after the UTF-8 test.
    text = IsValidUtf8(bytes) ? std::string(bytes) : Latin1Bytes(bytes);
  }
  return SplitListLines(text);
}

std::string DictionaryFolder() {
  const std::string data = GetSysPath(kProgramDataPathID);
  // The parts are joined as they are, so the data folder has to bring its own trailing separator.
  return data.empty() ? std::string() : data + kDictionarySubfolder;
}

}  // namespace zn
