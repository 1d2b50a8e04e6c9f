/*
 * Decrypts a Type 1 program in place and finds its parts by searching the text for their key
 * names. The constructor prepares data_, and Decode then fills the encoding, the subroutines and
 * the glyphs, in that order. Each reader tokenizes one stretch of the text and picks out short
 * token patterns. The glyph step runs every decoded charstring through one shared builder and
 * derives the Unicode value and metrics.
 */
#include "import/fontprog/type1_decoder.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "import/fontprog/font_name_tables.h"
#include "import/fontprog/glyph_names.h"
#include "import/fontprog/type1_tokenizer.h"

namespace zn {
namespace {

constexpr float kEm = 0.001f;

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// An eexec part written in hexadecimal (as in PFA files) becomes binary.
void UnhexEexec(std::string& data, size_t from) {
  // Four hexadecimal digits at the start mark the part as text; otherwise the bytes are left as
  // they are.
  if (data.size() < from + 4 || !std::all_of(data.begin() + static_cast<std::ptrdiff_t>(from),
                                             data.begin() + static_cast<std::ptrdiff_t>(from + 4), IsHexDigit))
    return;
  std::string binary;
  int high = -1;
  for (size_t i = from; i < data.size(); ++i) {
    const char c = data[i];
    if (!IsHexDigit(c)) {
      if (std::isspace(static_cast<unsigned char>(c))) continue;
      // The first character that is neither a digit nor blank ends the part. All that follows it
      // is dropped by the replace below, as is an unpaired last digit.
      break;
    }
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
    if (high < 0) {
      high = v;
    } else {
      binary += static_cast<char>(high << 4 | v);
      high = -1;
    }
  }
  data.replace(from, std::string::npos, binary);
}

}  // namespace

TType1FontDecoder::TType1FontDecoder(std::string text, int64_t clearLength) : data_(std::move(text)) {
  if (clearLength > 0) {
    // The position is 1-based: 1001 makes index 1000 the first encrypted byte.
    eexecStart_ = static_cast<size_t>(clearLength - 1);
  } else if (clearLength < 0) {
    const size_t word = data_.find("eexec");
    if (word != std::string::npos) {
      eexecStart_ = word + 5;
      while (eexecStart_ < data_.size() && (data_[eexecStart_] == '\r' || data_[eexecStart_] == '\n' ||
                                            data_[eexecStart_] == ' ' || data_[eexecStart_] == '\t'))
        ++eexecStart_;
    }
  }
  // Also reached with npos, when nothing is encrypted or "eexec" was not found. ReadSubrs then
  // reads nothing, while ReadGlyphs still searches the whole text.
  if (eexecStart_ >= data_.size()) {
    eexecStart_ = std::string::npos;
    return;
  }
  UnhexEexec(data_, eexecStart_);
  Type1Decrypt(data_, eexecStart_, kEexecKey);
}

// The decoder owns the glyph: the pointer holds until the next Decode or the decoder's end. An
// index out of range gives null.
const TGenericType1Glyph* TType1FontDecoder::GetGlyph(int32_t index) const {
  return index >= 0 && index < GlyphCount() ? glyphs_[static_cast<size_t>(index)].get() : nullptr;
}

// ReadGlyphs needs both earlier steps: the builder refers to subrs_, and CodeOfName searches
// encoding_. The subroutines can go once all outlines are built.
void TType1FontDecoder::Decode() {
  ReadEncoding();
  ReadSubrs();
  ReadGlyphs();
  subrs_.clear();
}

void TType1FontDecoder::ReadEncoding() {
  encoding_.clear();
  const size_t key = data_.find("/Encoding");
  if (key == std::string::npos) return;
  const size_t array = data_.find("array", key);
  // A named encoding ("StandardEncoding def") has no array before its def.
  if (array == std::string::npos || data_.find("def", key) < array) return;
  const std::vector<TToken> tokens = TT1_Parser(data_, array).Tokenize("def");
  int depth = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TToken& t = tokens[i];
    // Names inside braces belong to a procedure and are not entries.
    if (t.Kind == kT1Delimiter && t.Text == "{") ++depth;
    if (t.Kind == kT1Delimiter && t.Text == "}") --depth;
    int64_t code = 0;
    // An entry reads "dup 65 /A put": the name needs an integer before it and "put" after it, and
    // gives code 65 for "A".
    if (t.Kind == kT1Name && depth < 1 && i > 0 && i + 1 < tokens.size() && tokens[i - 1].IsInteger(code) &&
        code >= 0 && code <= 255 && tokens[i + 1].Kind == kT1Word && tokens[i + 1].Text == "put")
      encoding_.push_back({static_cast<uint8_t>(code), t.Text});
  }
  // CodeOfName's binary search needs this order. The stable sort keeps entries of one name in file
  // order, so the first listed code is the one found.
  std::stable_sort(encoding_.begin(), encoding_.end(),
                   [](const TCharacterNameEncoding& a, const TCharacterNameEncoding& b) { return a.Name < b.Name; });
}

int32_t TType1FontDecoder::CodeOfName(const std::string& name) const {
  const auto it = std::lower_bound(encoding_.begin(), encoding_.end(), name,
                                   [](const TCharacterNameEncoding& e, const std::string& n) { return e.Name < n; });
  return it != encoding_.end() && it->Name == name ? it->Code : -1;
}

void TType1FontDecoder::ReadSubrs() {
  subrs_.clear();
  if (eexecStart_ == std::string::npos) return;
  const size_t key = data_.find("/Subrs", eexecStart_);
  if (key == std::string::npos) return;
  const std::vector<TToken> tokens = TT1_Parser(data_, key).Tokenize("/CharStrings");
  int64_t count = 0;
  if (tokens.size() < 3 || tokens[0].Kind != kT1Name || tokens[0].Text != "Subrs" || !tokens[1].IsInteger(count) ||
      tokens[2].Text != "array" || count < 0 || count > kMaxType1Subrs)
    return;
  subrs_.assign(static_cast<size_t>(count), {});
  std::vector<bool> filled(static_cast<size_t>(count), false);
  // "dup 3 15 RD" and its bytes arrive as three tokens, dup, 3 and the binary, since the tokenizer
  // replaces the length 15. The first entry with a bad or repeated slot ends the reading; earlier
  // ones stay, and unfilled slots remain empty charstrings that draw nothing.
  for (size_t i = 3; i + 2 < tokens.size(); ++i) {
    if (tokens[i].Kind != kT1Word || tokens[i].Text != "dup") continue;
    int64_t slot = 0;
    if (!tokens[i + 1].IsInteger(slot) || slot < 0 || slot >= count || filled[static_cast<size_t>(slot)] ||
        tokens[i + 2].Kind != kT1Binary)
      break;
    DecodeType1CharString(tokens[i + 2].Text, subrs_[static_cast<size_t>(slot)]);
    filled[static_cast<size_t>(slot)] = true;
    i += 2;
  }
}

void TType1FontDecoder::ReadGlyphs() {
  glyphs_.clear();
  const size_t key = data_.find("/CharStrings");
  if (key == std::string::npos) return;
  const size_t begin = data_.find("begin", key);
  if (begin == std::string::npos) return;
  const std::vector<TToken> tokens = TT1_Parser(data_, begin + 5).Tokenize("end");
  std::vector<std::pair<std::string, TT1CharString>> charStrings;
  std::map<std::string, size_t> byName;
  // A glyph is a name directly followed by its binary token; the scan starts at 1 because it looks
  // one token back.
  for (size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].Kind != kT1Binary || tokens[i - 1].Kind != kT1Name) continue;
    TT1CharString cs;
    if (!DecodeType1CharString(tokens[i].Text, cs)) continue;
    // Indexes are stored because charStrings still grows and moves its elements. For a repeated
    // name, seac finds the first one, though each copy becomes a glyph.
    byName.emplace(tokens[i - 1].Text, charStrings.size());
    charStrings.emplace_back(tokens[i - 1].Text, std::move(cs));
  }
  TT1_Glyph_Builder builder(subrs_, [&](int32_t code) -> const TT1CharString* {
    // The check guards the table access. The code gives a SID, the SID a name, and the name the
    // charstring.
    if (code < 0 || code > 255) return nullptr;
    const auto it = byName.find(std::string(CffStandardString(kCffStandardEncoding[code])));
    return it == byName.end() ? nullptr : &charStrings[it->second].second;
  });
  for (const auto& [name, cs] : charStrings) {
    TT1GlyphOutline outline = builder.Build(cs);
    auto glyph = std::make_unique<TGenericType1Glyph>();
    glyph->Name = name;
    uint16_t value = GlyphNameToUnicode(name);
    // CodeOfName returns -1 for an absent name, which becomes 0 here.
    if (value == 0) value = static_cast<uint16_t>(std::max(0, CodeOfName(name)));
    glyph->Value = value;
    TAffineMatrix em;
    em.M11 = em.M22 = kEm;
    glyph->Path = outline.Path.Transformed(em);
    glyph->LeftSideBearing = static_cast<float>(outline.Sbx) * kEm;
    const float advance = static_cast<float>(outline.Wx) * kEm;
    // The three parts add up to the advance: side bearing 50, right edge 450 and width 500 give
    // 0.05, 0.4 and 0.05. Without a path the ink width is 0 and the right bearing takes the rest.
    glyph->InkWidth = glyph->Path.Empty() ? 0 : glyph->Path.GetPathBounds().Right - glyph->LeftSideBearing;
    glyph->RightSideBearing = advance - glyph->LeftSideBearing - glyph->InkWidth;
    glyphs_.push_back(std::move(glyph));
  }
}

}  // namespace zn
