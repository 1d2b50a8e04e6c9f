/*
 * Turns a 16-bit Windows metafile into an enhanced metafile in memory. TranslateWmf reads the size
 * of the object table, then Run checks the header and hands the records one by one to Record,
 * which writes their counterparts to out_. On the way a box around the drawn coordinates, the
 * first window and the object slots in use are tracked. The frame is known only after the last
 * record, so Run writes the mapping records into a second writer and appends out_ to it. A record
 * with an impossible size ends the pass but keeps what came before.
 */
#include "import/emf/wmf_translator.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <string_view>

#include "import/emf/emf_records.h"
#include "import/emf/emf_writer.h"
#include "platform/code_page.h"

namespace zn {
namespace {

constexpr size_t kPlaceableSize = 22;
constexpr size_t kMetaHeaderSize = 18;
constexpr int32_t kDefaultUnitsPerInch = 96;
constexpr uint32_t kDibPalColors = 1;

enum : uint16_t {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_CREATEPALETTE = 0x00F7,
  META_SETBKMODE = 0x0102,
  META_SETPOLYFILLMODE = 0x0106,
  META_SETTEXTALIGN = 0x012E,
  META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D,
  META_DIBCREATEPATTERNBRUSH = 0x0142,
  META_DELETEOBJECT = 0x01F0,
  META_CREATEPATTERNBRUSH = 0x01F9,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_POLYPOLYGON = 0x0538,
  META_ROUNDRECT = 0x061C,
  META_CREATEREGION = 0x06FF,
  META_TEXTOUT = 0x0521,
  META_EXTTEXTOUT = 0x0A32,
  META_ARC = 0x0817,
  META_PIE = 0x081A,
  META_CHORD = 0x0830,
  META_DIBBITBLT = 0x0940,
  META_DIBSTRETCHBLT = 0x0B41,
  META_STRETCHDIB = 0x0F43,
};

// The bytes of a device-independent bitmap's info block (header, masks and
// colour table) at the start of Dib; 0 when it does not fit.
size_t DibInfoSize(TEmfBytes dib, uint16_t usage) {
  const uint32_t header = dib.U32(0);
  const uint16_t bitCount = dib.U16(14);
  const uint32_t used = dib.U32(32);
  size_t colours = 0;
  // A used count of 0, or one too large for the depth, means the full table: 8 bits with 0 used
  // gives 256 colours, and with 4-byte entries after a 40-byte header the block takes 40 + 1024 =
  // 1064 bytes.
  if (bitCount <= 8) colours = used != 0 && used < (1u << bitCount) ? used : 1u << bitCount;
  const size_t entry = usage == kDibPalColors ? 2 : 4;
  // The 40-byte header keeps its three colour masks behind itself, 4 bytes each; longer headers
  // already include them.
  const size_t masks = dib.U32(16) == 3 && header == 40 ? 12 : 0;
  if (header < 40 || !dib.Has(0, header) || !dib.HasArray(header + masks, colours, entry)) return 0;
  return header + masks + colours * entry;
}

// Options of EXTTEXTOUT that put a box before the string.
constexpr uint16_t kEtoOpaque = 2;
constexpr uint16_t kEtoClipped = 4;

// The 16-bit logical font of a Windows metafile: five words, eight bytes and
// a face name of 32 bytes in the Windows code page.
TLogFontW ReadLogFont16(TEmfBytes bytes) {
  TLogFontW font;
  font.Height = bytes.I16(0);
  font.Width = bytes.I16(2);
  font.Escapement = bytes.I16(4);
  font.Orientation = bytes.I16(6);
  font.Weight = bytes.I16(8);
  font.Italic = bytes.U8(10);
  font.Underline = bytes.U8(11);
  font.StrikeOut = bytes.U8(12);
  font.CharSet = bytes.U8(13);
  font.OutPrecision = bytes.U8(14);
  font.ClipPrecision = bytes.U8(15);
  font.Quality = bytes.U8(16);
  font.PitchAndFamily = bytes.U8(17);
  std::string face;
  for (size_t i = 0; i < font.FaceName.size() && bytes.Has(18 + i, 1) && bytes.U8(18 + i) != 0; ++i)
    face.push_back(static_cast<char>(bytes.U8(18 + i)));
  const std::u16string wide = Cp1252ToUtf16(face);
  // Each byte of this code page gives one UTF-16 unit, so the copy cannot run past FaceName.
  std::copy(wide.begin(), wide.end(), font.FaceName.begin());
  return font;
}

// Translates one file. Run is meant to be called once, since a second call would add the same
// records to out_ again.
class TWmfTranslator {
 public:
  TWmfTranslator(TEmfBytes wmf, uint16_t maxObjects) : wmf_(wmf), slots_(maxObjects, false) {}

  std::optional<std::vector<uint8_t>> Run();

 private:
  bool Record(uint16_t function, TEmfBytes rec);
  // The word parameter Index of a record (after size and function).
  int32_t W(TEmfBytes rec, size_t index) const { return rec.I16(6 + 2 * index); }
  void Include(int32_t x, int32_t y);
  // Records a new object in the lowest free slot and answers its handle in
  // the translated file (slots count from 1 there); 0 when the table the
  // header announced is full.
  int32_t NewObject();
  // A text run of 8-bit characters at (X, Y).
  void Text(int32_t x, int32_t y, TEmfBytes chars);
  void Points(uint32_t type, TEmfBytes rec, size_t at, size_t count);
  void Box(uint32_t type, TEmfBytes rec, size_t first, size_t extra);
  void Bitmap(TEmfBytes rec, size_t at, int32_t xs, int32_t ys, int32_t ws, int32_t hs, int32_t xd, int32_t yd,
              int32_t wd, int32_t hd, uint16_t usage);

  TEmfBytes wmf_;
  TEmfWriter out_;
  std::vector<bool> slots_;  // in use, as many as the header announces
  // Its entries lie below nextSlot_, the first slot never used, so taking from here first gives
  // the lowest free slot.
  std::priority_queue<size_t, std::vector<size_t>, std::greater<>> freed_;
  size_t nextSlot_ = 0;
  // The box starts inside out, so that the first point sets its four sides and left_ > right_
  // means that nothing was included.
  int32_t left_ = std::numeric_limits<int32_t>::max(), top_ = left_;
  int32_t right_ = std::numeric_limits<int32_t>::min(), bottom_ = right_;
  bool windowOrgSeen_ = false, windowExtSeen_ = false;
  int32_t windowX_ = 0, windowY_ = 0, windowW_ = 0, windowH_ = 0;
};

void TWmfTranslator::Include(int32_t x, int32_t y) {
  left_ = std::min(left_, x), right_ = std::max(right_, x);
  top_ = std::min(top_, y), bottom_ = std::max(bottom_, y);
}

int32_t TWmfTranslator::NewObject() {
  size_t slot;
  // With slots 0 to 2 in use and slot 1 deleted, the next object takes slot 1 and gets handle 2;
  // the one after it takes slot 3.
  if (!freed_.empty()) {
    slot = freed_.top();
    freed_.pop();
  } else if (nextSlot_ < slots_.size()) {
    slot = nextSlot_++;
  } else {
    return 0;
  }
  slots_[slot] = true;
  return static_cast<int32_t>(slot) + 1;
}

// The caller must have checked that the points are there. They store x before y, while the single
// positions in other records put y first.
void TWmfTranslator::Points(uint32_t type, TEmfBytes rec, size_t at, size_t count) {
  std::vector<int32_t> points;
  for (size_t i = 0; i < count; ++i) {
    points.push_back(W(rec, at + 2 * i));
    points.push_back(W(rec, at + 2 * i + 1));
    Include(points[points.size() - 2], points.back());
  }
  out_.Poly(type, points, true);
}

void TWmfTranslator::Text(int32_t x, int32_t y, TEmfBytes chars) {
  // Only the reference point widens the box; the extent of the text is not measured.
  Include(x, y);
  out_.TextOut(x, y, Cp1252ToUtf16(std::string_view(reinterpret_cast<const char*>(chars.Data()), chars.Size())));
}

// A box given bottom, right, top, left from word First, after Extra words
// that follow it in the translated record in reverse (arc ends, corners).
void TWmfTranslator::Box(uint32_t type, TEmfBytes rec, size_t first, size_t extra) {
  // A rounded rectangle has its corner in words 0 and 1 and its box from word 2; an arc has its
  // ends in words 0 to 3 and its box from word 4. Writing them backwards puts the arc's start
  // before its end, as ArcShape reads them.
  const int32_t bottom = W(rec, first), right = W(rec, first + 1), top = W(rec, first + 2), left = W(rec, first + 3);
  Include(left, top);
  Include(right, bottom);
  if (extra == 0) {
    out_.Record(type, {left, top, right, bottom});
  } else if (extra == 2) {  // corner height, width
    out_.Record(type, {left, top, right, bottom, W(rec, 1), W(rec, 0)});
  } else {  // end y, x, start y, x
    out_.Record(type, {left, top, right, bottom, W(rec, 3), W(rec, 2), W(rec, 1), W(rec, 0)});
  }
}

void TWmfTranslator::Bitmap(TEmfBytes rec, size_t at, int32_t xs, int32_t ys, int32_t ws, int32_t hs, int32_t xd,
                            int32_t yd, int32_t wd, int32_t hd, uint16_t usage) {
  // With the start inside the record, the size computed below cannot wrap.
  if (!rec.Has(at, 0)) return;
  const TEmfBytes dib = rec.Sub(at, rec.Size() - at);
  const size_t info = DibInfoSize(dib, usage);
  if (info == 0) return;
  Include(xd, yd);
  Include(xd + wd, yd + hd);
  // Bounds, destination, source, where the info and the bits lie, usage,
  // raster operation, destination size; the DIB follows at byte 80.
  const int32_t bits = static_cast<int32_t>(dib.Size() - info);
  // The 18 fields end at 8 + 72 = 80, where the DIB begins. With an info block of 40 bytes the
  // bits start at 120.
  out_.Record(EMR_STRETCHDIBITS,
              {0, 0, 0, 0, xd, yd, xs, ys, ws, hs, 80, static_cast<int32_t>(info), 80 + static_cast<int32_t>(info),
               bits, 0, 0x00CC0020, wd, hd},
              dib);
}

bool TWmfTranslator::Record(uint16_t function, TEmfBytes rec) {
  // Run passes at least 6 bytes, so this cannot wrap.
  const size_t words = (rec.Size() - 6) / 2;
  // Each case reads only the words it has checked are there.
  auto need = [&](size_t n) { return words >= n; };
  switch (function) {
    case META_EOF: return false;
    case META_SAVEDC: out_.Record(EMR_SAVEDC, {}); break;
    case META_RESTOREDC: if (need(1)) out_.Record(EMR_RESTOREDC, {W(rec, 0)}); break;
    case META_SETBKMODE: out_.Record(EMR_SETBKMODE, {W(rec, 0)}); break;
    case META_SETPOLYFILLMODE: out_.Record(EMR_SETPOLYFILLMODE, {W(rec, 0)}); break;
    case META_SETTEXTALIGN: out_.Record(EMR_SETTEXTALIGN, {W(rec, 0)}); break;
    case META_SETBKCOLOR: out_.Record(EMR_SETBKCOLOR, {rec.I32(6)}); break;
    case META_SETTEXTCOLOR: out_.Record(EMR_SETTEXTCOLOR, {rec.I32(6)}); break;
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
      if (!need(2)) break;
      // The parameters hold y first and are swapped into the x, y order of the translated record.
      out_.Record(function == META_SETWINDOWORG ? EMR_SETWINDOWORGEX : EMR_SETWINDOWEXTEX, {W(rec, 1), W(rec, 0)});
      if (function == META_SETWINDOWORG && !windowOrgSeen_)
        windowOrgSeen_ = true, windowX_ = W(rec, 1), windowY_ = W(rec, 0);
      else if (function == META_SETWINDOWEXT && !windowExtSeen_)
        windowExtSeen_ = true, windowW_ = W(rec, 1), windowH_ = W(rec, 0);
      break;
    case META_MOVETO:
    case META_LINETO:
      if (!need(2)) break;
      Include(W(rec, 1), W(rec, 0));
      out_.Record(function == META_MOVETO ? EMR_MOVETOEX : EMR_LINETO, {W(rec, 1), W(rec, 0)});
      break;
    case META_SELECTOBJECT:
    case META_DELETEOBJECT: {
      const uint16_t index = rec.U16(6);
      // A slot out of range or not in use is ignored, which also keeps a repeated delete from
      // putting one slot into freed_ twice.
      if (!need(1) || index >= slots_.size() || !slots_[index]) break;
      out_.Record(function == META_SELECTOBJECT ? EMR_SELECTOBJECT : EMR_DELETEOBJECT, {index + 1});
      if (function == META_DELETEOBJECT) {
        slots_[index] = false;
        freed_.push(index);
      }
      break;
    }
    case META_CREATEPENINDIRECT:
      if (need(5))
        if (const int32_t handle = NewObject())
          out_.Record(EMR_CREATEPEN, {handle, rec.U16(6), W(rec, 1), W(rec, 2), rec.I32(12)});
      break;
    case META_CREATEBRUSHINDIRECT:
      if (need(4))
        if (const int32_t handle = NewObject())
          out_.Record(EMR_CREATEBRUSHINDIRECT, {handle, rec.U16(6), rec.I32(8), rec.U16(12)});
      break;
    case META_CREATEFONTINDIRECT:
      // A font record too short to read still takes its slot, so that the
      // objects after it keep their handles.
      if (const int32_t handle = NewObject(); handle && need(9))
        out_.Font(handle, ReadLogFont16(rec.Sub(6, rec.Size() - 6)));
      break;
    case META_TEXTOUT: {
      const size_t length = rec.U16(6);
      // The position follows the string, so its place depends on the length: 5 characters are
      // padded to 6 bytes, giving y at byte 14 and x at 16.
      const size_t at = 8 + (length + 1) / 2 * 2;  // the string is padded to whole words
      if (rec.Has(at, 4)) Text(rec.I16(at + 2), rec.I16(at), rec.Sub(8, length));
      break;
    }
    case META_EXTTEXTOUT: {
      if (!need(4)) break;
      // Position, length and options take bytes 6 to 13; the optional box adds four words and
      // moves the string from 14 to 22.
      const size_t length = rec.U16(10);
      // A clip or opaque box comes before the string.
      const size_t at = rec.U16(12) & (kEtoOpaque | kEtoClipped) ? 22 : 14;
      if (rec.Has(at, length)) Text(W(rec, 1), W(rec, 0), rec.Sub(at, length));
      break;
    }
    case META_CREATEPALETTE: case META_CREATEPATTERNBRUSH: case META_DIBCREATEPATTERNBRUSH:
    case META_CREATEREGION:
      NewObject();  // takes its slot, draws nothing
      break;
    case META_POLYGON:
    case META_POLYLINE: {
      // The cast undoes the sign that W gives: a count of 40000 would otherwise come out as
      // -25536.
      const size_t count = static_cast<uint16_t>(W(rec, 0));
      if (need(1) && need(1 + 2 * count)) Points(function == META_POLYGON ? EMR_POLYGON16 : EMR_POLYLINE16, rec, 1, count);
      break;
    }
    case META_POLYPOLYGON: {
      const size_t polys = static_cast<uint16_t>(W(rec, 0));
      // The counts must be known to be present before they are summed; the sum then tells how many
      // point words to ask for.
      if (!need(1 + polys)) break;
      size_t total = 0;
      for (size_t i = 0; i < polys; ++i) total += static_cast<uint16_t>(W(rec, 1 + i));
      if (!need(1 + polys + 2 * total)) break;
      std::vector<uint8_t> tail;
      // The counts widen from 16 to 32 bits, as PolyPoly reads them even with 16-bit points.
      for (size_t i = 0; i < polys; ++i) PutU32(tail, static_cast<uint16_t>(W(rec, 1 + i)));
      for (size_t i = 0; i < 2 * total; i += 2) {
        const int32_t x = W(rec, 1 + polys + i), y = W(rec, 2 + polys + i);
        Include(x, y);
        for (int32_t v : {x, y}) tail.push_back(static_cast<uint8_t>(v)), tail.push_back(static_cast<uint8_t>(v >> 8));
      }
      out_.Record(EMR_POLYPOLYGON16, {0, 0, 0, 0, static_cast<int32_t>(polys), static_cast<int32_t>(total)},
                  TEmfBytes(tail.data(), tail.size()));
      break;
    }
    case META_RECTANGLE: if (need(4)) Box(EMR_RECTANGLE, rec, 0, 0); break;
    case META_ELLIPSE: if (need(4)) Box(EMR_ELLIPSE, rec, 0, 0); break;
    case META_ROUNDRECT: if (need(6)) Box(EMR_ROUNDRECT, rec, 2, 2); break;
    case META_ARC: if (need(8)) Box(EMR_ARC, rec, 4, 4); break;
    case META_PIE: if (need(8)) Box(EMR_PIE, rec, 4, 4); break;
    case META_CHORD: if (need(8)) Box(EMR_CHORD, rec, 4, 4); break;
    case META_STRETCHDIB:
      // The parameters are stored from last to first. There are 11 words including a usage word at
      // byte 10, so the DIB starts at 6 + 22 = 28.
      if (need(11)) Bitmap(rec, 28, W(rec, 6), W(rec, 5), W(rec, 4), W(rec, 3), W(rec, 10), W(rec, 9), W(rec, 8), W(rec, 7), rec.U16(10));
      break;
    case META_DIBSTRETCHBLT:
      if (need(10)) Bitmap(rec, 26, W(rec, 5), W(rec, 4), W(rec, 3), W(rec, 2), W(rec, 9), W(rec, 8), W(rec, 7), W(rec, 6), 0);
      break;
    case META_DIBBITBLT:
      // There is one size for source and destination here, width in word 5 and height in word 4,
      // so it is passed twice.
      if (need(8)) Bitmap(rec, 22, W(rec, 3), W(rec, 2), W(rec, 5), W(rec, 4), W(rec, 7), W(rec, 6), W(rec, 5), W(rec, 4), 0);
      break;
    default: break;
  }
  return true;
}

std::optional<std::vector<uint8_t>> TWmfTranslator::Run() {
  const bool placeable = wmf_.U32(0) == kPlaceableWmfKey;  // then the META_HEADER follows
  const size_t start = placeable ? kPlaceableSize : 0;
  const uint16_t kind = wmf_.U16(start);
  if (!wmf_.Has(start, kMetaHeaderSize) || (kind != 1 && kind != 2) || wmf_.U16(start + 2) != 9) return std::nullopt;

  for (size_t offset = start + kMetaHeaderSize; wmf_.Has(offset, 6);) {
    const uint32_t words = wmf_.U32(offset);
    // Sizes count words. Fewer than 3 could not hold size and function, and 0 would never advance;
    // halving what is left, instead of doubling words, avoids an overflow.
    if (words < 3 || words > (wmf_.Size() - offset) / 2) break;  // claims more than is left
    if (!Record(wmf_.U16(offset + 4), wmf_.Sub(offset, words * 2))) break;
    offset += words * 2;
  }

  // The frame comes from the placeable header if there is one, else from the first window extent,
  // else from the box of what was drawn.
  int32_t left = left_, top = top_, right = right_, bottom = bottom_, dpi = kDefaultUnitsPerInch;
  if (placeable) {
    left = wmf_.I16(6), top = wmf_.I16(8), right = wmf_.I16(10), bottom = wmf_.I16(12);
    dpi = wmf_.U16(14) != 0 ? wmf_.U16(14) : kDefaultUnitsPerInch;
  } else if (windowExtSeen_) {
    left = windowX_, top = windowY_, right = windowX_ + windowW_, bottom = windowY_ + windowH_;
  } else if (left > right) {
    left = top = right = bottom = 0;  // nothing drawn
  }
  // The frame is the device: logical units map onto it one to one until
  // the file sets a window of its own.
  TEmfWriter framed;
  const int32_t w = right - left, h = bottom - top;
  framed.Record(EMR_SETVIEWPORTORGEX, {left, top});
  framed.Record(EMR_SETWINDOWORGEX, {left, top});
  // Zero extents are left out because the mapping divides by the window extent. Otherwise both are
  // equal, a scale of 1; if the file then sets a window 2000 wide on a frame of 1000, the scale
  // becomes 1000 / 2000 = 0.5.
  if (w != 0 && h != 0) {
    framed.Record(EMR_SETVIEWPORTEXTEX, {w, h});
    framed.Record(EMR_SETWINDOWEXTEX, {w, h});
  }
  framed.Append(out_);
  // Handles count from 1, so the table needs one entry more than there are slots; the limit keeps
  // 65535 slots from wrapping to 0.
  return framed.Finish(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom), dpi,
                       static_cast<uint16_t>(std::min<size_t>(slots_.size() + 1, 0xFFFF)));
}

}  // namespace

std::optional<std::vector<uint8_t>> TranslateWmf(TEmfBytes wmf) {
  const size_t start = wmf.U32(0) == kPlaceableWmfKey ? kPlaceableSize : 0;
  // The number of objects is at byte 10 of the header behind the optional placeable one. It is
  // read before the header is checked, but Run returns before using the slots if that check fails.
  return TWmfTranslator(wmf, wmf.U16(start + 10)).Run();
}

}  // namespace zn
