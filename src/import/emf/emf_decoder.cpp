#include "import/emf/emf_decoder.h"

#include <cmath>

#include "import/emf/emf_records.h"
#include "import/emf/emf_text.h"

namespace zn {
namespace {

// The resolution taken when the header's device sizes give none.
constexpr float kFallbackDpi = 96;

float HeaderDpi(int32_t pixels, int32_t millimetres) {
  const float dpi = static_cast<float>(pixels) * 25.4f / static_cast<float>(millimetres);
  return millimetres > 0 && std::isfinite(dpi) && dpi > 0 ? dpi : kFallbackDpi;
}

// A pen style carries the line style in its low bits, the end cap and join
// above them and the cosmetic or geometric type in the high word: only the
// line style says whether and how the outline is drawn.
constexpr uint32_t kPenLineStyleMask = 0x0F;

int32_t PenStyleOf(uint32_t style) {
  switch (style & kPenLineStyleMask) {
    case 0: case 3: case 4: case 6: return kMfpPenSolid;
    case 1: case 7: return 2;  // dash, and dashes of the writer's own
    case 2: case 8: return 3;  // dot, and every other pixel
    default: return kMfpPenNone;
  }
}

// The pen of an extended pen record: the style and width of its LOGPENEX
// and the colour of its brush. A hollow brush draws nothing; pattern brushes
// outline in black, the nearest a single colour comes to them.
TemfPen ExtendedPen(TEmfBytes rec) {
  constexpr uint32_t kBrushSolid = 0, kBrushHatched = 2;
  const uint32_t style = rec.U32(28);
  const uint32_t brushStyle = rec.U32(36);
  const int32_t width = rec.I32(32);
  if (brushStyle == kBrushNull) return {kPenNull, 0, 0, 0};
  const bool coloured = brushStyle == kBrushSolid || brushStyle == kBrushHatched;
  return {style, width, 0, coloured ? rec.U32(40) : 0};
}

TemfBrush SolidBrush(uint8_t grey) { return {0, static_cast<uint32_t>(grey | grey << 8 | grey << 16), 0}; }

// The bytes a record needs for its fixed fields; shorter ones are skipped.
uint32_t MinRecordSize(uint32_t type) {
  switch (type) {
    case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE: case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR: case EMR_SETBKCOLOR: case EMR_RESTOREDC: case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT: case EMR_SETARCDIRECTION:
      return 12;
    case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
    case EMR_MOVETOEX: case EMR_LINETO:
      return 16;
    case EMR_CREATEBRUSHINDIRECT: case EMR_RECTANGLE: case EMR_ELLIPSE: return 24;
    case EMR_CREATEPEN: return 28;
    case EMR_EXTCREATEPEN: return 52;
    case EMR_ROUNDRECT: return 32;
    case EMR_ARC: case EMR_ARCTO: case EMR_CHORD: case EMR_PIE: return 40;
    case EMR_STRETCHDIBITS: return 80;
    case EMR_EXTTEXTOUTW: return kEmfTextOutMinSize;
    case EMR_EXTCREATEFONTINDIRECTW: return 12 + kLogFontWSize;
    default: return 8;
  }
}

}  // namespace

TRef<TmfpLogo> TEmfDecoder::Decode(TEmfBytes bytes) {
  state_ = TemfState{};
  savedStates_.clear();
  objectTable_.clear();
  pending_.reset();
  logo_ = nullptr;

  const uint32_t headerSize = bytes.U32(4);
  if (bytes.U32(0) != EMR_HEADER || headerSize < kEmfMinHeaderSize || !bytes.Has(0, headerSize) ||
      bytes.U32(40) != kEmfSignature)
    return nullptr;
  ReadHeader(bytes.Sub(0, headerSize));

  for (size_t offset = headerSize; bytes.Has(offset, 8);) {
    const uint32_t type = bytes.U32(offset);
    const uint32_t size = bytes.U32(offset + 4);
    // A record that claims more than is left (or less than its own start)
    // ends the file: nothing after it can be trusted.
    if (size < 8 || !bytes.Has(offset, size) || type == EMR_EOF) break;
    Dispatch(type, bytes.Sub(offset, size));
    offset += size;
  }
  Flush(false);
  return logo_;
}

void TEmfDecoder::ReadHeader(TEmfBytes header) {
  Dpi = {HeaderDpi(header.I32(72), header.I32(80)), HeaderDpi(header.I32(76), header.I32(84))};
  objectTable_.resize(header.U16(56));

  logo_ = MakeRef<TmfpLogo>();
  const TRect2D source{static_cast<float>(header.I32(8)), static_cast<float>(header.I32(12)),
                       static_cast<float>(header.I32(16)), static_cast<float>(header.I32(20))};
  const float s = Scale != 0 ? Scale : 1;
  const float fx = s * 25.4f / Dpi.X;
  const float fy = s * 25.4f / Dpi.Y;
  logo_->SourceBounds = source;
  logo_->Bounds = {source.Left * fx, source.Top * fy, source.Right * fx, source.Bottom * fy};
  // The frame is scaled about the origin; built directly, so that bounds of
  // no area (a single line) keep their scale.
  AffineScaleOffset(logo_->Matrix, fx, fy, 0, 0);
  UpdateMatrix();
}

void TEmfDecoder::Dispatch(uint32_t type, TEmfBytes rec) {
  if (!rec.Has(0, MinRecordSize(type))) return;
  switch (type) {
    case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
    case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE: case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR: case EMR_SETBKCOLOR: case EMR_MOVETOEX: case EMR_SAVEDC: case EMR_RESTOREDC:
    case EMR_SELECTOBJECT: case EMR_CREATEPEN: case EMR_CREATEBRUSHINDIRECT: case EMR_DELETEOBJECT:
    case EMR_SETARCDIRECTION: case EMR_EXTCREATEFONTINDIRECTW: case EMR_EXTCREATEPEN:
      DispatchState(type, rec);
      break;
    case EMR_BEGINPATH: case EMR_ENDPATH: case EMR_CLOSEFIGURE: case EMR_FILLPATH: case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH: case EMR_SELECTCLIPPATH: case EMR_ABORTPATH:
      DispatchPath(type, rec);
      break;
    case EMR_EXTTEXTOUTW:
      TextOut(rec);
      break;
    default:
      DispatchShape(type, rec);
      break;
  }
}

void TEmfDecoder::DispatchState(uint32_t type, TEmfBytes rec) {
  const TPoint2D pair{static_cast<float>(rec.I32(8)), static_cast<float>(rec.I32(12))};
  switch (type) {
    case EMR_SETWINDOWEXTEX: state_.WindowExt = pair; UpdateMatrix(); break;
    case EMR_SETWINDOWORGEX: state_.WindowOrg = pair; UpdateMatrix(); break;
    case EMR_SETVIEWPORTEXTEX: state_.ViewportExt = pair; UpdateMatrix(); break;
    case EMR_SETVIEWPORTORGEX: state_.ViewportOrg = pair; UpdateMatrix(); break;
    case EMR_SETMAPMODE: state_.MapMode = rec.U32(8); UpdateMatrix(); break;
    case EMR_SETARCDIRECTION: state_.ArcClockwise = rec.U32(8) == kArcClockwise; break;
    case EMR_MOVETOEX:
      if (state_.InPath)
        BracketPath().StartFigure();
      else
        Flush(false);
      state_.CurrentPos = pair;
      break;
    case EMR_SAVEDC:
      if (savedStates_.size() < kEmfMaxSavedStates) savedStates_.push_back(state_);
      break;
    case EMR_RESTOREDC: RestoreDC(rec.I32(8)); break;
    case EMR_SELECTOBJECT: Flush(false); SelectObject(rec.U32(8)); break;
    case EMR_CREATEPEN:
      CreateObject(rec.U32(8), {TemfObj::Pen, {rec.U32(12), rec.I32(16), rec.I32(20), rec.U32(24)}, {}, {}});
      break;
    case EMR_EXTCREATEPEN:
      CreateObject(rec.U32(8), {TemfObj::Pen, ExtendedPen(rec), {}, {}});
      break;
    case EMR_CREATEBRUSHINDIRECT:
      CreateObject(rec.U32(8), {TemfObj::Brush, {}, {rec.U32(12), rec.U32(16), rec.U32(20)}, {}});
      break;
    case EMR_EXTCREATEFONTINDIRECTW:
      CreateObject(rec.U32(8), {TemfObj::Font, {}, {}, ReadLogFont(rec.Sub(12, kLogFontWSize))});
      break;
    case EMR_SETTEXTALIGN: Flush(false); state_.TextAlign = rec.U32(8); break;
    case EMR_SETTEXTCOLOR: Flush(false); state_.TextColor = rec.U32(8); break;
    case EMR_DELETEOBJECT:
      if (rec.U32(8) < objectTable_.size()) objectTable_[rec.U32(8)].reset();
      break;
    default:
      // Background settings do not change what is drawn here,
      // but they end the outline being collected.
      Flush(false);
      break;
  }
}

void TEmfDecoder::UpdateMatrix() { state_.Matrix = EmfMappingMatrix(state_, Dpi); }

void TEmfDecoder::RestoreDC(int32_t relative) {
  for (int64_t pops = relative >= 0 ? 1 : -static_cast<int64_t>(relative); pops > 0 && !savedStates_.empty(); --pops) {
    state_ = std::move(savedStates_.back());
    savedStates_.pop_back();
  }
}

void TEmfDecoder::CreateObject(uint32_t index, const TemfObj& obj) {
  if (index < objectTable_.size()) objectTable_[index] = obj;
}

void TEmfDecoder::SelectObject(uint32_t handle) {
  if (handle & kStockObjectFlag) {
    SelectStockObject(handle & 0xFF);
    return;
  }
  if (handle >= objectTable_.size() || !objectTable_[handle]) return;
  const TemfObj& obj = *objectTable_[handle];
  switch (obj.Kind) {
    case TemfObj::Pen: state_.Pen = obj.PenValue; break;
    case TemfObj::Brush: state_.Brush = obj.BrushValue; break;
    case TemfObj::Font: state_.Font = obj.FontValue; break;
  }
}

void TEmfDecoder::SelectStockObject(uint32_t number) {
  switch (number) {
    case 0: state_.Brush = SolidBrush(255); break;
    case 1: state_.Brush = SolidBrush(192); break;
    case 2: state_.Brush = SolidBrush(128); break;
    case 3: state_.Brush = SolidBrush(64); break;
    case 4: state_.Brush = SolidBrush(0); break;
    case 5: state_.Brush = {kBrushNull, 0, 0}; break;
    case 6: state_.Pen = {0, 0, 0, 0x00FFFFFF}; break;
    case 7: state_.Pen = {0, 0, 0, 0}; break;
    case 8: state_.Pen = {kPenNull, 0, 0, 0}; break;
    default: break;
  }
}

TEmfPath& TEmfDecoder::BracketPath() {
  if (state_.Path.use_count() > 1) state_.Path = std::make_shared<TEmfPath>(*state_.Path);
  return *state_.Path;
}

TEmfPath& TEmfDecoder::EnsurePending() {
  if (!pending_) pending_.emplace();
  return *pending_;
}

void TEmfDecoder::Flush(bool fill) {
  if (!pending_) return;
  AddPathItem(pending_->Copy(false), true, fill);
  pending_.reset();
}

void TEmfDecoder::MoveCheck(const TPoint2D& p) {
  if (!(p == state_.CurrentPos)) Flush(false);
  EnsurePending();
}

void TEmfDecoder::AddPathItem(std::unique_ptr<TVectorPath> path, bool stroke, bool fill) {
  auto item = MakeRef<TmfpGeoPath>();
  item->SetPath(std::move(path));
  item->Matrix = state_.Matrix;
  if (fill && state_.Brush.Style != kBrushNull) item->FillColor = EmfColorToFill(state_.Brush.Color);
  item->PenStyle = stroke ? PenStyleOf(state_.Pen.Style) : kMfpPenNone;
  if (item->PenStyle > 0) {
    item->PenColor = EmfColorToFill(state_.Pen.Color);
    // The document takes outline widths in millimetres: the logical width
    // goes through the item's mapping and the logo's frame.
    item->PenWidth = static_cast<float>(state_.Pen.WidthX) * AffineMeanScale(AffineConcat(item->Matrix, logo_->Matrix));
  }
  logo_->Add(std::move(item));
}

}  // namespace zn
