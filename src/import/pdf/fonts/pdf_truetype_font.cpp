/*
 * Reads family and style names out of a TrueType file's name table, and turns an embedded TrueType
 * program into glyph outlines and advances measured in ems. Both glyph queries map the code to a
 * glyph index through GlyphOf, ask the face for data in font units and divide by em_, so the
 * constructor has to settle em_ before it scales the metrics. Name reading is separate from the
 * font class and works on the raw bytes.
 */
#include "import/pdf/fonts/pdf_truetype_font.h"

#include "import/fontprog/base_parser.h"
#include "import/fontprog/sfnt_tables.h"
#include "import/model/font_outline.h"

namespace zn {
namespace {

constexpr int32_t kMaxNameRecords = 50;
constexpr int32_t kMaxNameLength = 255;
constexpr int32_t kNameRecordSize = 12;

struct TNameRecord {
  uint32_t Platform = 0, NameId = 0;
  std::string Text;
};

}  // namespace

bool GetTTFNames(std::string_view data, std::string& family, std::string& subFamily) {
  family.clear();
  subFamily.clear();
  const std::optional<std::string_view> table = FindSfntTable(data, SfntTag("name"));
  if (!table) return false;
  TBaseParser reader(*table);
  const int32_t count = std::min<int32_t>(static_cast<int32_t>(reader.ReadByte(3)), kMaxNameRecords);
  const int64_t storage = reader.ReadWord(4);
  // Records are collected first and chosen afterwards, because the choice goes by platform and
  // name id, not by the order in the table.
  std::vector<TNameRecord> records;
  for (int32_t i = 0; i < count && reader.Ok(); ++i) {
    // The records follow a 6-byte header: record 2 starts at 6 + 2 * 12 = 30, with its name id at
    // 36, its length at 38 and its text offset at 40.
    const int64_t at = 6 + static_cast<int64_t>(i) * kNameRecordSize;
    TNameRecord record;
    record.Platform = reader.ReadWord(at);
    record.NameId = reader.ReadWord(at + 6);
    const int64_t length = std::min<int64_t>(reader.ReadWord(at + 8), kMaxNameLength);
    const int64_t offset = storage + reader.ReadWord(at + 10);
    // A record cut off by the table's end is dropped and ends the reading; the ones before it
    // still count.
    if (!reader.Ok()) break;
    // Zero bytes are skipped, so UTF-16 names of the Latin range read too.
    for (int64_t k = 0; k < length && reader.InRange(offset + k, 1); ++k)
      if (const uint32_t b = reader.ReadByte(offset + k)) record.Text += static_cast<char>(b);
    records.push_back(std::move(record));
  }
  // Id 6 is tried once id 1 has failed on platforms 0 to 4. With a family on platform 1, a style
  // present only on platform 3 is not picked up.
  for (const uint32_t familyId : {1u, 6u}) {
    for (uint32_t platform = 0; platform <= 4 && family.empty(); ++platform) {
      for (const TNameRecord& r : records) {
        if (r.Platform != platform) continue;
        if (r.NameId == familyId && family.empty()) family = r.Text;
        if (r.NameId == 2 && subFamily.empty()) subFamily = r.Text;
      }
    }
    if (!family.empty()) break;
  }
  return !family.empty();
}

std::unique_ptr<TMultiFont_embeddedTTF> TMultiFont_embeddedTTF::Create(int32_t objNum, std::string data,
                                                                       bool composite,
                                                                       std::vector<uint16_t> cidToGid) {
  std::unique_ptr<TFontFace> face = TFontFace::OpenFromMemory(std::move(data));
  if (!face) return nullptr;
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<TMultiFont_embeddedTTF> font(
      new TMultiFont_embeddedTTF(std::move(face), composite, std::move(cidToGid)));
  font->ObjNum = objNum;
  return font;
}

TMultiFont_embeddedTTF::TMultiFont_embeddedTTF(std::unique_ptr<TFontFace> face, bool composite,
                                               std::vector<uint16_t> cidToGid)
    : face_(std::move(face)), composite_(composite), cidToGid_(std::move(cidToGid)) {
  const TFontFaceMetrics m = face_->Metrics();
  // Without a positive em square the default of 2048 stays, which keeps the divisions below away
  // from zero. On 2048 an ascent of 1536 becomes 0.75.
  if (m.EmSquare > 0) em_ = m.EmSquare;
  metrics_.Ascent = static_cast<float>(m.Ascent) / em_;
  metrics_.Descent = static_cast<float>(m.Descent) / em_;
  metrics_.AvgWidth = static_cast<float>(m.AveCharWidth) / em_;
  SetTwoByteCodes(composite);
}

uint16_t TMultiFont_embeddedTTF::GlyphOf(char32_t code) const {
  if (composite_) {
    // Without a map the CID is the glyph index. A code at or above kMissingGlyph counts as
    // missing, as does a CID past the end of a map.
    if (cidToGid_.empty()) return code < kMissingGlyph ? static_cast<uint16_t>(code) : kMissingGlyph;
    return code < cidToGid_.size() ? cidToGid_[code] : kMissingGlyph;
  }
  return face_->GlyphIndex(code);
}

bool TMultiFont_embeddedTTF::GetGlyphPath(char32_t code, TVectorPath& path) const {
  const uint16_t glyph = GlyphOf(code);
  if (glyph == kMissingGlyph) return false;
  const std::vector<TFontPathPoint> outline = face_->GlyphOutline(glyph);
  // A glyph whose outline has no points gives false too and leaves the path as it was; GetAdvance
  // can still report its width.
  if (outline.empty()) return false;
  AddFontOutline(path, outline, [&](const TFontPathPoint& p) { return TPoint2D{p.X / em_, p.Y / em_}; });
  return true;
}

double TMultiFont_embeddedTTF::GetAdvance(char32_t code) const {
  const uint16_t glyph = GlyphOf(code);
  TFontGlyphMetrics metrics;
  // Missing glyphs and glyphs without metrics advance by 0. Otherwise 1024 units on an em of 2048
  // give 0.5.
  if (glyph == kMissingGlyph || !face_->GlyphMetrics(glyph, metrics)) return 0;
  return metrics.CellIncX / em_;
}

}  // namespace zn
