/*
 * Opens scalable faces through FreeType, from the file fontconfig matches for a family or from a
 * font held in memory, and reports their figures in font units. Both ways of opening fill a TImpl
 * and hand it to OpenImpl, which owns it from then on, so a failed step frees the library and face
 * with it. Glyph metrics and outlines go through the face's single glyph slot, which each load
 * overwrites; even const calls therefore change shared state, and one face must not be used by two
 * threads at once.
 */
#include "platform/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/file_bytes.h"
#include "platform/font_kern_table.h"

namespace zn {

// Owns the FreeType objects and the font's source. Only one of the two strings is filled, and an
// empty path is what marks a face opened from memory.
struct TFontFace::TImpl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The font file of a face opened from memory (the engine reads it in place).
  std::string bytes;
  // The font file of an installed face.
  std::string path;

  // The face goes first: closing the library also destroys its faces, so the other order would
  // release the face twice.
  ~TImpl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  bool IsSymbolMap() const {
    return face->charmap && face->charmap->platform_id == 3 && face->charmap->encoding_id == 0;
  }

  // Leaves the glyph in the face's slot, in font units and without hinting, where it stays valid
  // until the next load. Bitmap glyphs and indexes past the last glyph are refused.
  bool LoadUnscaled(uint16_t glyph) const {
    if (glyph >= face->num_glyphs) return false;
    return FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  }
};

namespace {

// Opens a face by path or from memory into a library of its own, so that
// faces can live on different threads; only scalable faces are accepted.
std::unique_ptr<TFontFace::TImpl> OpenImpl(std::unique_ptr<TFontFace::TImpl> impl, FT_Long index) {
  if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
  const FT_Error error =
      impl->path.empty()
          ? FT_New_Memory_Face(impl->library, reinterpret_cast<const FT_Byte*>(impl->bytes.data()),
                               static_cast<FT_Long>(impl->bytes.size()), index, &impl->face)
          : FT_New_Face(impl->library, impl->path.c_str(), index, &impl->face);
  if (error != 0) {
    // Keeps the destructor from closing a face that was never opened.
    impl->face = nullptr;
    return nullptr;
  }
  // Returning null destroys the TImpl, which closes the face and library opened above.
  if (!FT_IS_SCALABLE(impl->face)) return nullptr;
  // Without a Unicode map the symbol map (platform 3, encoding 0) serves.
  if (!impl->face->charmap) {
    for (FT_Int i = 0; i < impl->face->num_charmaps; ++i)
      if (impl->face->charmaps[i]->platform_id == 3 && impl->face->charmaps[i]->encoding_id == 0)
        FT_Set_Charmap(impl->face, impl->face->charmaps[i]);
  }
  return impl;
}

bool SameNameIgnoringCase(const char* a, const std::string& b) {
  const std::string name(a);
  return name.size() == b.size() && std::equal(name.begin(), name.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Family nibble of the pitch-and-family byte from the OS/2 family class,
// then its PANOSE family: the rule this program applies in place of the
// classic font mapper, whose mapping is not published.
uint8_t FamilyNibble(const TT_OS2* os2, bool fixedPitch) {
  // Fixed pitch decides before any class is looked at, so a monospaced serif face also gets 0x30.
  if (fixedPitch) return 0x30;
  if (!os2) return 0x00;
  // The class is the high byte and the subclass the low one: 0x0805 gives 8, hence 0x20. Classes
  // without a case fall through to the PANOSE bytes.
  switch (os2->sFamilyClass >> 8) {
    case 1: case 2: case 3: case 4: case 5: case 7: return 0x10;  // serif classes
    case 8: return 0x20;                                          // sans serif
    case 9: case 12: return 0x50;                                 // ornamental, symbolic
    case 10: return 0x40;                                         // script
    default: break;
  }
  switch (os2->panose[0]) {
    case 2: return os2->panose[1] >= 11 && os2->panose[1] <= 13 ? 0x20 : 0x10;  // Latin text: sans or serif
    case 3: return 0x40;  // hand written
    case 4: case 5: return 0x50;  // decorative, symbol pictures
    default: return 0x00;
  }
}

// Pitch bits of the low nibble: variable pitch 1, vector 2, TrueType 4.
uint8_t PitchBits(bool fixedPitch) { return static_cast<uint8_t>((fixedPitch ? 0 : 0x01) | 0x02 | 0x04); }

// Records the figures of an outline as start, line and cubic points.
// Quadratic arcs are raised to cubics (exactly) and every point rounded.
class TPathRecorder {
 public:
  std::vector<TFontPathPoint> points;

  static int MoveTo(const FT_Vector* to, void* user) {
    auto* self = static_cast<TPathRecorder*>(user);
    // FreeType announces the start of a contour but not its end, so each new figure closes the one
    // before it.
    self->CloseFigure();
    self->figureStart_ = self->points.size();
    self->Add(to->x, to->y, kPathStart);
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    static_cast<TPathRecorder*>(user)->Add(to->x, to->y, kPathLine);
    return 0;
  }
  static int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* self = static_cast<TPathRecorder*>(user);
    // The arc starts at the last recorded point, which the callback is not given.
    const double x0 = self->lastX_, y0 = self->lastY_;
    // Each cubic control point lies two thirds of the way from an end point to the quadratic one.
    // From (0,0) by (30,60) to (60,0) they are (20,40) and (40,40).
    self->Add(x0 + 2.0 / 3.0 * (c->x - x0), y0 + 2.0 / 3.0 * (c->y - y0), kPathBezier);
    self->Add(to->x + 2.0 / 3.0 * (c->x - to->x), to->y + 2.0 / 3.0 * (c->y - to->y), kPathBezier);
    self->Add(to->x, to->y, kPathBezier);
    return 0;
  }
  static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* self = static_cast<TPathRecorder*>(user);
    self->Add(c1->x, c1->y, kPathBezier);
    self->Add(c2->x, c2->y, kPathBezier);
    self->Add(to->x, to->y, kPathBezier);
    return 0;
  }

  // Ends the open figure: a closing line back to the start is left to the
  // close mark, and a figure of one point is dropped.
  void CloseFigure() {
    // Nothing was added since the last close, as for an outline without contours.
    if (figureStart_ >= points.size()) return;
    const TFontPathPoint& start = points[figureStart_];
    // A square recorded as (0,0), (10,0), (10,10), (0,10), (0,0) loses its fifth point, and the
    // fourth takes the close mark. The count test keeps a start and a single line from shrinking
    // to one point.
    if (points.size() - figureStart_ > 2 && points.back().Type == kPathLine && points.back().X == start.X &&
        points.back().Y == start.Y)
      points.pop_back();
    if (points.size() - figureStart_ < 2)
      points.resize(figureStart_);
    else
      points.back().Type |= kPathClose;
    figureStart_ = points.size();
  }

 private:
  void Add(double x, double y, uint8_t type) {
    // The rounded position is kept, so the next arc starts exactly where the recorded path stands.
    lastX_ = static_cast<double>(std::lround(x));
    lastY_ = static_cast<double>(std::lround(y));
    points.push_back({static_cast<int32_t>(lastX_), static_cast<int32_t>(lastY_), type});
  }
  size_t figureStart_ = 0;
  double lastX_ = 0;
  double lastY_ = 0;
};

}  // namespace

TFontFace::TFontFace(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}
TFontFace::~TFontFace() = default;

std::unique_ptr<TFontFace> TFontFace::OpenInstalled(const std::string& family, int32_t style, bool substitute) {
  // An empty family is accepted only when a substitute will do, as no face could be checked
  // against it. Style bit 1 asks for bold and bit 2 for italic.
  if ((family.empty() && !substitute) || !FcInit()) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (style & 2) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // fontconfig expects both substitutions, the configuration's and then the defaults, before a
  // match is asked for.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  // fontconfig always answers some face; only one of the family itself counts.
  bool sameFamily = substitute;
  FcChar8* name = nullptr;
  // A face can carry several family names, for example in different languages, so each is compared
  // until one fits.
  for (int i = 0; !sameFamily && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    sameFamily = SameNameIgnoringCase(reinterpret_cast<const char*>(name), family);
  FcChar8* file = nullptr;
  int index = 0;
  auto impl = std::make_unique<TImpl>();
  if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    // The string belongs to the match pattern, so it is copied before that is destroyed.
    impl->path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
  }
  FcPatternDestroy(match);
  if (impl->path.empty()) return nullptr;
  impl = OpenImpl(std::move(impl), index);
  return impl ? std::unique_ptr<TFontFace>(new TFontFace(std::move(impl))) : nullptr;
}

std::unique_ptr<TFontFace> TFontFace::OpenFromMemory(std::string bytes) {
  if (bytes.empty() || bytes.size() > kMaxFontBlobSize) return nullptr;
  auto impl = std::make_unique<TImpl>();
  // The bytes must be in their final place before the face opens, since FreeType keeps reading
  // them. Later moves pass on only the pointer to the TImpl.
  impl->bytes = std::move(bytes);
  impl = OpenImpl(std::move(impl), 0);
  return impl ? std::unique_ptr<TFontFace>(new TFontFace(std::move(impl))) : nullptr;
}

std::string TFontFace::FamilyName() const {
  return impl_->face->family_name ? impl_->face->family_name : std::string();
}

std::string TFontFace::StyleName() const {
  return impl_->face->style_name ? impl_->face->style_name : std::string();
}

TFontFaceMetrics TFontFace::Metrics() const {
  const FT_Face face = impl_->face;
  TFontFaceMetrics m;
  // A face without a valid em size gets 2048, so that callers can divide by it.
  m.EmSquare = face->units_per_EM > 0 ? face->units_per_EM : 2048.0f;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF. Clearing the pointer in the other
  // branch makes FamilyNibble skip the class as well.
  if (os2 && os2->version != 0xFFFF) {
    m.Ascent = os2->usWinAscent;
    m.Descent = os2->usWinDescent;
    m.AveCharWidth = os2->xAvgCharWidth;
  } else {
    os2 = nullptr;
    m.Ascent = face->ascender;
    // FreeType's descender is negative below the baseline, while the OS/2 figure is positive: -400
    // becomes 400.
    m.Descent = -face->descender;
  }
  m.CharSet = impl_->IsSymbolMap() ? 2 : 0;
  const bool fixedPitch = FT_IS_FIXED_WIDTH(face);
  m.PitchAndFamily = static_cast<uint8_t>(FamilyNibble(os2, fixedPitch) | PitchBits(fixedPitch));
  return m;
}

uint16_t TFontFace::GlyphIndex(char32_t ch) const {
  FT_UInt index = FT_Get_Char_Index(impl_->face, ch);
  // Symbol fonts map their characters into the private area at 0xF000.
  if (index == 0 && impl_->IsSymbolMap() && ch < 0x100) index = FT_Get_Char_Index(impl_->face, 0xF000 + ch);
  // Index 0 is the font's own missing glyph. Indexes from the marker value upwards count as
  // missing too, so a real glyph is never confused with the marker.
  return index == 0 || index >= kMissingGlyph ? kMissingGlyph : static_cast<uint16_t>(index);
}

bool TFontFace::GlyphMetrics(uint16_t glyph, TFontGlyphMetrics& metrics) const {
  if (!impl_->LoadUnscaled(glyph)) return false;
  const FT_GlyphSlot slot = impl_->face->glyph;
  metrics = {};
  metrics.CellIncX = static_cast<int32_t>(slot->metrics.horiAdvance);
  // A blank glyph such as a space has no points; it keeps its advance and a zero box, and still
  // succeeds.
  if (slot->outline.n_points > 0) {
    FT_BBox box;
    // The box encloses the curve itself, not its control points. With y pointing up the origin is
    // the top left corner: x from 50 to 450 gives OriginX 50 and BlackBoxX 400.
    if (FT_Outline_Get_BBox(&slot->outline, &box) != 0) return false;
    metrics.OriginX = static_cast<int32_t>(box.xMin);
    metrics.OriginY = static_cast<int32_t>(box.yMax);
    metrics.BlackBoxX = static_cast<int32_t>(box.xMax - box.xMin);
    metrics.BlackBoxY = static_cast<int32_t>(box.yMax - box.yMin);
  }
  return true;
}

std::vector<TFontPathPoint> TFontFace::GlyphOutline(uint16_t glyph) const {
  if (!impl_->LoadUnscaled(glyph)) return {};
  // The two trailing zeros are shift and delta, so the coordinates arrive unchanged.
  static const FT_Outline_Funcs funcs = {&TPathRecorder::MoveTo, &TPathRecorder::LineTo, &TPathRecorder::ConicTo,
                                         &TPathRecorder::CubicTo, 0, 0};
  TPathRecorder recorder;
  if (FT_Outline_Decompose(&impl_->face->glyph->outline, &funcs, &recorder) != 0) return {};
  // No further MoveTo follows the last contour, so it is closed here.
  recorder.CloseFigure();
  return std::move(recorder.points);
}

std::vector<TGlyphKernPair> TFontFace::KerningPairs() const {
  FT_ULong length = 0;
  // With a null buffer the call only reports the table's length, which is checked before anything
  // is allocated.
  if (FT_Load_Sfnt_Table(impl_->face, TTAG_kern, 0, nullptr, &length) != 0 || length == 0 ||
      length > kMaxFontBlobSize)
    return {};
  std::string table(length, '\0');
  if (FT_Load_Sfnt_Table(impl_->face, TTAG_kern, 0, reinterpret_cast<FT_Byte*>(table.data()), &length) != 0)
    return {};
  return ParseKernTable(table);
}

std::vector<char32_t> TFontFace::GlyphCharacters() const {
  // Indexed by glyph; 0 stays for glyphs that no character maps to.
  std::vector<char32_t> chars(static_cast<size_t>(std::max<FT_Long>(impl_->face->num_glyphs, 0)), 0);
  const bool symbol = impl_->IsSymbolMap();
  FT_UInt glyph = 0;
  for (FT_ULong ch = FT_Get_First_Char(impl_->face, &glyph); glyph != 0; ch = FT_Get_Next_Char(impl_->face, ch, &glyph)) {
    char32_t reported = static_cast<char32_t>(ch);
    // Undoes the offset GlyphIndex adds for symbol fonts: 0xF041 is reported as 0x41.
    if (symbol && ch >= 0xF000 && ch <= 0xF0FF) reported -= 0xF000;
    // The lowest character wins, so a glyph shared by 0x20 and 0xA0 is reported as 0x20.
    if (glyph < chars.size() && (chars[glyph] == 0 || reported < chars[glyph])) chars[glyph] = reported;
  }
  return chars;
}

bool TFontFace::FileBytes(std::string& bytes) const {
  if (impl_->path.empty()) {
    bytes = impl_->bytes;
    return true;
  }
  std::error_code error;
  // The size is checked first, so that an oversized file is never read into memory.
  const auto size = std::filesystem::file_size(impl_->path, error);
  if (error || size > kMaxFontBlobSize) return false;
  return ReadFileBytes(impl_->path, bytes);
}

std::vector<TFontNameRecord> TFontFace::NameRecords() const {
  std::vector<TFontNameRecord> records;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(impl_->face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    // An unreadable record is skipped and the rest are still returned.
    if (FT_Get_Sfnt_Name(impl_->face, i, &name) != 0) continue;
    // The text is not null-terminated, so it is copied by length; its bytes stay in the encoding
    // the platform and encoding ids describe.
    records.push_back({name.platform_id, name.encoding_id, name.language_id, name.name_id,
                       std::string(reinterpret_cast<const char*>(name.string), name.string_len)});
  }
  return records;
}

}  // namespace zn
