#pragma once
// TEmfDecoder reads the records of an enhanced metafile and builds the
// intermediate vector model (mfp_logo.h): filled and stroked paths and
// bitmaps, each item carrying the window/viewport mapping that was current
// when it was drawn. The logo maps the header's bounds (reference-device
// pixels) onto millimetres by the device resolution of the header.
//
// It reads the drawing records of lines, Beziers, polygons, rectangles,
// ellipses, arcs, chords, pies, rounded rectangles, path brackets,
// stretched device-independent bitmaps and Unicode text, and the state
// records they depend on (pens, brushes, fonts, text colour and alignment,
// object table, current position, mapping, saved states); every other
// record is skipped. Consecutive lines and Beziers
// that continue at the current position collect into one outline; closed
// shapes become filled items of their own.
//
// Every record's size is checked against the bytes left and every count and
// offset against the record before anything is read; a record that does
// not fit ends the decoding with what was drawn so far, a record with too
// few points or a bad object index is skipped. Decode never throws for bad
// bytes and answers null when the bytes are no metafile.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/emf/emf_bytes.h"
#include "import/emf/emf_state.h"
#include "import/emf/emf_text.h"
#include "import/model/mfp_logo.h"

namespace zn {

// How many states SAVEDC keeps at most; deeper saves are dropped, so a
// damaged file cannot exhaust the memory with copies.
inline constexpr size_t kEmfMaxSavedStates = 4096;

class TEmfDecoder final : public TRefObj {
 public:
  // The logo of Bytes (one reference for the caller), null when they do not
  // start with an enhanced-metafile header. The logo may have no items.
  TRef<TmfpLogo> Decode(TEmfBytes bytes);

  // The ascent of a font in its own units, for text placed by its top;
  // tests put fakes here. By default the installed face is measured.
  TEmfFontAscent FontAscent = LogFontAscent;

  // Page scale applied to the bounds (0 counts as 1).
  float Scale = 1;
  // The reference device's pixels per inch of the last header.
  TPoint2D Dpi;

 private:
  void ReadHeader(TEmfBytes header);
  void Dispatch(uint32_t type, TEmfBytes rec);
  void DispatchState(uint32_t type, TEmfBytes rec);
  void DispatchPath(uint32_t type, TEmfBytes rec);
  void DispatchShape(uint32_t type, TEmfBytes rec);

  // Points of a poly record: Count at CountOffset, then the points (32- or
  // 16-bit pairs); empty when they do not fit.
  std::vector<TPoint2D> ReadPoints(TEmfBytes rec, size_t countOffset, bool small) const;
  void PolyDraw(const std::vector<TPoint2D>& points, bool beziers);
  void PolyDrawTo(std::vector<TPoint2D> points, bool beziers);
  void PolyPoly(TEmfBytes rec, bool small, bool polygons);
  void ClosedShape(const TVectorPath& shape);
  void ArcShape(uint32_t type, TEmfBytes rec);
  void StretchDib(TEmfBytes rec);
  void TextOut(TEmfBytes rec);
  void SelectObject(uint32_t handle);
  void SelectStockObject(uint32_t number);
  void CreateObject(uint32_t index, const TemfObj& obj);
  void RestoreDC(int32_t relative);
  void UpdateMatrix();

  // The path of the bracket, for a change: copied first when a saved state
  // shares it.
  TEmfPath& BracketPath();
  // The path that drawing records add to outside a path bracket.
  TEmfPath& EnsurePending();
  void Flush(bool fill);
  void MoveCheck(const TPoint2D& p);
  // A path item with the state's mapping, pen (when Stroke) and brush fill
  // (when Fill).
  void AddPathItem(std::unique_ptr<TVectorPath> path, bool stroke, bool fill);

  TemfState state_;
  std::vector<TemfState> savedStates_;
  std::vector<std::optional<TemfObj>> objectTable_;
  std::optional<TEmfPath> pending_;
  TRef<TmfpLogo> logo_;
};

}  // namespace zn
