/*
 * Builds a lookup from character codes to UTF-16 text out of a ToUnicode CMap. Parse fetches the
 * stream's data and hands it to ParseText, which walks the tokens with a small state machine: a
 * begin word opens a section, a word starting with "end" closes it, and malformed content closes
 * it early. Entries land in one map, where a later entry for the same code replaces an earlier
 * one. GetText and UnicodeOf answer from that map without going back to the file.
 */
#include "import/pdf/fonts/pdf_unicode_map.h"

#include "import/fontprog/glyph_names.h"
#include "import/pdf/pdf_tokenizer.h"

namespace zn {
namespace {

// The code of a source string: its bytes big-endian (one to four).
bool CodeOf(const std::string& bytes, uint32_t& code) {
  // More than four bytes would not fit the 32-bit code. The byte count is not kept, so <41> and
  // <0041> both give 0x41.
  if (bytes.empty() || bytes.size() > 4) return false;
  code = 0;
  for (const char c : bytes) code = code << 8 | static_cast<uint8_t>(c);
  return true;
}

bool IsHex(const TPDFToken& t) { return t.Kind == kTokHexString; }

// Pairs the bytes big-endian: 00 66 00 69 gives "fi". A lone byte stands for itself; in a longer
// string an odd last byte is dropped.
std::u16string Utf16Of(const std::string& bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) << 8 | static_cast<uint8_t>(bytes[i + 1]));
  if (bytes.size() == 1) text += static_cast<char16_t>(static_cast<uint8_t>(bytes[0]));
  return text;
}

}  // namespace

std::u16string TUnicodeMap::GetText(uint32_t code) const {
  const auto it = items_.find(code);
  return it == items_.end() ? std::u16string() : it->second;
}

uint16_t TUnicodeMap::UnicodeOf(uint32_t code) const {
  const auto it = items_.find(code);
  // The code is cut to 16 bits, so 0x10041 without an entry gives 0x0041.
  if (it == items_.end()) return static_cast<uint16_t>(code);
  if (it->second.size() == 1) return it->second.front();
  return LigatureOf(it->second);
}

std::unique_ptr<TUnicodeMap> TUnicodeMap_Parser::ParseText(const std::string& text) {
  TPDF_Parser parser(text, 0);
  const std::vector<TPDFToken> tokens = parser.Tokenize("endcmap");
  if (tokens.empty()) return nullptr;
  auto map = std::make_unique<TUnicodeMap>();
  enum class TState { Outside, CodeSpace, Chars, Ranges } state = TState::Outside;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TPDFToken& t = tokens[i];
    const bool word = t.Kind == kTokWord;
    // An "end" word matches none of the begin words below and so falls through to Outside.
    if (state == TState::Outside || (word && t.Text.starts_with("end"))) {
      if (word && t.Text == "begincodespacerange") state = TState::CodeSpace;
      else if (word && t.Text == "beginbfchar") state = TState::Chars;
      else if (word && t.Text == "beginbfrange") state = TState::Ranges;
      else state = TState::Outside;
      continue;
    }
    if (state == TState::CodeSpace) continue;
    uint32_t code = 0;
    if (state == TState::Chars) {
      // A broken pair gives up the rest of the section, since from there on codes and texts could
      // swap roles.
      if (!IsHex(t) || !CodeOf(t.Text, code) || i + 1 >= tokens.size() || !IsHex(tokens[i + 1]) ||
          tokens[i + 1].Text.empty()) {
        state = TState::Outside;
        continue;
      }
      map->Add(code, Utf16Of(tokens[++i].Text));
      continue;
    }
    // A range: <lo> <hi> <first text> (the last unit counts up) or
    // <lo> <hi> [<text> <text> ...].
    uint32_t last = 0;
    // Both bounds are inclusive. The order test comes before the subtraction, which would wrap
    // around in unsigned arithmetic.
    if (!IsHex(t) || i + 2 >= tokens.size() || !CodeOf(t.Text, code) || !IsHex(tokens[i + 1]) ||
        !CodeOf(tokens[i + 1].Text, last) || last < code || last - code >= kMaxUnicodeMapRange) {
      state = TState::Outside;
      continue;
    }
    i += 2;
    if (IsHex(tokens[i])) {
      std::u16string text = Utf16Of(tokens[i].Text);
      // The loop below needs a last unit to count up; the section itself goes on.
      if (text.empty()) continue;
      // <10> <12> <0041> maps 0x10 to "A", 0x11 to "B" and 0x12 to "C".
      for (uint32_t c = code; c <= last; ++c, ++text.back()) map->Add(c, text);
    } else if (tokens[i].Kind == kTokDelimiter && tokens[i].Text == "[") {
      // Texts beyond the upper bound are still consumed, so that reading resumes after the array.
      // An empty text adds nothing but uses up its code.
      for (uint32_t c = code; i + 1 < tokens.size() && IsHex(tokens[i + 1]); ++c) {
        const std::u16string text = Utf16Of(tokens[++i].Text);
        if (c <= last && !text.empty()) map->Add(c, text);
      }
      // Left unread, the bracket would be taken for the next range's lower bound and end the
      // section.
      if (i + 1 < tokens.size() && tokens[i + 1].Text == "]") ++i;
    }
  }
  return map;
}

std::unique_ptr<TUnicodeMap> TUnicodeMap_Parser::Parse(int32_t objNum) const {
  const std::unique_ptr<TPDFStream> stream = file_.GetStream(objNum);
  if (!stream) return nullptr;
  const std::optional<std::string> data = file_.GetStreamData(*stream, true);
  if (!data) return nullptr;
  return ParseText(*data);
}

}  // namespace zn
