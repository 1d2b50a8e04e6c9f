// The stored form of a text stream: tagged sections of the character codes
// with run-length coded kinds, run-length coded style values and fill slots,
// and the tab stops. Readers check every count against the data left before
// they trust it; a stream that fails to load keeps what it held.
//
// Layout (integers 32-bit little-endian):
//   100, N, the N codes as a wide string, runs of kinds (kind << 16 | length,
//        length at most 65535) covering the N characters;
//   101, N, 12, per style value (value, run length) pairs covering N;
//   102, N, 13, per fill slot (value, run length) pairs covering N;
//   103, T, T tab stops (number, position, alignment, character + 2 zeros);
//   104.
#include <algorithm>

#include "foundation/stream/data_stream.h"
#include "text/text_stream.h"

namespace zn {
namespace {

// Runs of kinds keep their length in the low 16 bits of one integer.
constexpr int32_t kMaxKindRun = 0xFFFF;
static_assert(kStoredTabStopSize == sizeof(int32_t) + sizeof(float) + sizeof(int32_t) + sizeof(uint32_t));

using TCharList = std::vector<TTextChar*>;

int64_t Remaining(TDataStream& stream) { return stream.GetSize() - stream.GetPosition(); }

bool ReadInt(TDataStream& stream, int32_t& value) { return Remaining(stream) >= 4 && stream.ReadInteger(value); }

bool ReadTag(TDataStream& stream, int32_t tag) {
  int32_t value = 0;
  return ReadInt(stream, value) && value == tag;
}

bool ReadWide(TDataStream& stream, std::u16string& value) {
  const int64_t at = stream.GetPosition();
  int32_t bytes = 0;
  if (!ReadInt(stream, bytes) || bytes < 0 || bytes > Remaining(stream)) return false;
  stream.SetPosition(at);
  return stream.ReadWideString(value);
}

// Writes (value, run length) pairs of one value of every character.
void SaveRuns(TDataStream& stream, const std::vector<int32_t>& values) {
  size_t i = 0;
  while (i < values.size()) {
    size_t end = i + 1;
    while (end < values.size() && values[end] == values[i]) ++end;
    stream.WriteInteger(values[i]);
    stream.WriteInteger(static_cast<int32_t>(end - i));
    i = end;
  }
}

// The section of Count values per character, each value run-length coded.
template <size_t Count>
void SaveValueSection(TDataStream& stream, const std::vector<std::array<int32_t, Count>>& rows) {
  stream.WriteInteger(static_cast<int32_t>(rows.size()));
  stream.WriteInteger(static_cast<int32_t>(Count));
  std::vector<int32_t> column(rows.size());
  for (size_t v = 0; v < Count; ++v) {
    for (size_t i = 0; i < rows.size(); ++i) column[i] = rows[i][v];
    SaveRuns(stream, column);
  }
}

// Reads (value, run length) pairs covering the characters; every run at
// least 1 and within the characters left.
template <class F>
bool LoadRuns(TDataStream& stream, const TCharList& chars, F&& apply) {
  const int32_t n = static_cast<int32_t>(chars.size());
  int32_t covered = 0;
  while (covered < n) {
    int32_t value = 0, run = 0;
    if (!ReadInt(stream, value) || !ReadInt(stream, run)) return false;
    if (run < 1 || run > n - covered) return false;
    for (int32_t i = covered; i < covered + run; ++i) apply(*chars[i], value);
    covered += run;
  }
  return true;
}

void SaveCharacters(TDataStream& stream, const TCharList& chars) {
  std::u16string codes;
  for (const TTextChar* c : chars) codes.push_back(c->Code);
  stream.WriteInteger(static_cast<int32_t>(chars.size()));
  stream.WriteWideString(codes);
  size_t i = 0;
  while (i < chars.size()) {
    const int32_t kind = chars[i]->Kind() & kSpecialKindMask;
    size_t end = i + 1;
    while (end < chars.size() && end - i < kMaxKindRun && (chars[end]->Kind() & kSpecialKindMask) == kind) ++end;
    stream.WriteInteger(static_cast<int32_t>((static_cast<uint32_t>(kind) << 16) | (end - i)));
    i = end;
  }
}

void SaveStyleValues(TDataStream& stream, const TCharList& chars) {
  std::vector<TTextStyleValues> rows;
  rows.reserve(chars.size());
  for (const TTextChar* c : chars) rows.push_back(StyleValuesOf(*c));
  SaveValueSection(stream, rows);
}

void SaveFillValues(TDataStream& stream, const TCharList& chars) {
  std::vector<TFillStyleValues> rows;
  rows.reserve(chars.size());
  for (const TTextChar* c : chars) rows.push_back(FillValuesOf(*c));
  SaveValueSection(stream, rows);
}

void SaveTabs(TDataStream& stream, const TTabArray& tabs) {
  stream.WriteInteger(static_cast<int32_t>(tabs.size()));
  for (const TTabStop& tab : tabs) {
    stream.WriteInteger(tab.Number);
    stream.WriteSingle(tab.Position);
    stream.WriteInteger(tab.Alignment);
    // The character, then two zero bytes.
    stream.WriteDWord(tab.DecimalChar);
  }
}

// New characters for the stored codes, with zero styles and default fills;
// then the runs of kinds.
bool LoadCharacters(TDataStream& stream, TReleaseList<TTextChar>& chars) {
  int32_t n = 0;
  std::u16string codes;
  if (!ReadInt(stream, n) || n <= 0 || !ReadWide(stream, codes) || codes.size() != static_cast<size_t>(n))
    return false;
  for (char16_t code : codes) {
    auto c = MakeRef<TTextChar>();
    c->Code = code;
    c->SetTextStyle(MakeRef<TTextStyle>());
    c->SetFillStyle(std::make_unique<TFillStyle>());
    chars.Add(c.Detach());
  }
  int32_t covered = 0;
  while (covered < n) {
    int32_t word = 0;
    if (!ReadInt(stream, word)) return false;
    const uint32_t kind = static_cast<uint32_t>(word) >> 16;
    const int32_t run = word & kMaxKindRun;
    if (kind > kSpecialKindMask) return false;
    if (run == 0) break;
    for (int32_t i = covered; i < std::min(n, covered + run); ++i) chars[i]->SetKind(static_cast<uint16_t>(kind));
    covered += run;
  }
  return true;
}

// The section's count must match the characters and its value count Count.
bool LoadSectionHeader(TDataStream& stream, int32_t charCount, int32_t count) {
  int32_t n = 0, values = 0;
  return ReadInt(stream, n) && n > 0 && n == charCount && ReadInt(stream, values) && values == count;
}

bool LoadStyleValues(TDataStream& stream, const TCharList& chars) {
  if (!LoadSectionHeader(stream, static_cast<int32_t>(chars.size()), kTextStyleValueCount)) return false;
  for (int32_t v = 0; v < kTextStyleValueCount; ++v)
    if (!LoadRuns(stream, chars, [v](TTextChar& c, int32_t value) { c.TextStyle()->SetIntVar(v, value); }))
      return false;
  return true;
}

bool LoadFillValues(TDataStream& stream, const TCharList& chars) {
  if (!LoadSectionHeader(stream, static_cast<int32_t>(chars.size()), kFillStyleSlotCount)) return false;
  for (int32_t slot = 0; slot < kFillStyleSlotCount; ++slot)
    if (!LoadRuns(stream, chars, [slot](TTextChar& c, int32_t value) { c.FillStyle()->SetInt(slot, value); }))
      return false;
  return true;
}

// A count outside 1..999 loads no stops (and leaves their bytes unread).
bool LoadTabs(TDataStream& stream, TTabArray& tabs) {
  tabs.clear();
  int32_t count = 0;
  if (!ReadInt(stream, count)) return false;
  if (count <= 0 || count >= kMaxStoredTabs) return true;
  if (Remaining(stream) < int64_t{count} * kStoredTabStopSize) return false;
  tabs.resize(static_cast<size_t>(count));
  for (TTabStop& tab : tabs) {
    uint32_t decimal = 0;
    if (!stream.ReadInteger(tab.Number) || !stream.ReadSingle(tab.Position) || !stream.ReadInteger(tab.Alignment) ||
        !stream.ReadDWord(decimal))
      return false;
    tab.DecimalChar = static_cast<char16_t>(decimal & 0xFFFF);
  }
  return true;
}

}  // namespace

void TZNTextStream::SaveToStream(TDataStream& stream, int32_t a, int32_t b) const {
  if (b < a || chars_.Count() == 0) return;
  ClampRange(a, b);
  const TCharList range(chars_.Items().begin() + a, chars_.Items().begin() + b + 1);
  stream.WriteInteger(kStreamTagChars);
  SaveCharacters(stream, range);
  stream.WriteInteger(kStreamTagStyles);
  SaveStyleValues(stream, range);
  stream.WriteInteger(kStreamTagFills);
  SaveFillValues(stream, range);
  stream.WriteInteger(kStreamTagTabs);
  SaveTabs(stream, TabStops);
  stream.WriteInteger(kStreamTagEnd);
}

bool TZNTextStream::LoadFromStream(TDataStream& stream) {
  TReleaseList<TTextChar> chars;
  TTabArray tabs;
  if (!ReadTag(stream, kStreamTagChars) || !LoadCharacters(stream, chars) || !ReadTag(stream, kStreamTagStyles) ||
      !LoadStyleValues(stream, chars.Items()) || !ReadTag(stream, kStreamTagFills) ||
      !LoadFillValues(stream, chars.Items()) || !ReadTag(stream, kStreamTagTabs) || !LoadTabs(stream, tabs) ||
      !ReadTag(stream, kStreamTagEnd))
    return false;
  // Every text starts with its first paragraph mark.
  if (!chars[0]->IsParagraphEnd()) return false;
  for (TTextChar* c : chars) CheckCharSpelling(*c);
  chars_.Items().swap(chars.Items());
  TabStops = std::move(tabs);
  lastPlaced_ = -1;
  selectionCount_ = 0;
  Invalidate();
  return true;
}

}  // namespace zn
