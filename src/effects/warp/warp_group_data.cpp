/*
 * Keeps the state of a warp group on disk, in copies and in undo steps, and builds the geometry a
 * warp works on. Loading fills local parts and hands them to the members only after the whole read
 * succeeded; saving writes the same sequence. For undo and previews, MakeChanges compares two
 * states and ApplyChanges sends each difference to the block with the matching TypeID. Change
 * masks gather in the blocks until ClearChangeMasks, and GetUpdateFlags turns them into what has
 * to be refreshed.
 */
#include "effects/warp/warp_group_data.h"

#include <string>

#include "effects/warp/warp_kinds.h"
#include "foundation/data/param_changes_since.h"
#include "foundation/stream/guarded_stream_io.h"
#include "geometry/geometry_stream_io.h"

namespace zn {
namespace {

constexpr char kBeginTag[] = "<TWarpGroupData>";
constexpr char kEndTag[] = "</TWarpGroupData>";
constexpr char kBoundsTag[] = "<BB>";
constexpr char kBoundsEndTag[] = "</BB>";
constexpr TRect2D kBox{0, 0, kWarpBoxSize, kWarpBoxSize};

TGeoCurvePtr RectsCurve(std::initializer_list<TRect2D> rects) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->Color = 0xFFFFFFFFu;  // no colour of its own
  curve->BeginUpdate(0.0001f);
  for (const TRect2D& r : rects) curve->AddRect(r);
  curve->EndUpdate();
  return curve;
}

}  // namespace

TRef<TCompoundGeo> MakeWarpFrameSource(const TRect2D& frame, const TAffineMatrix& matrix) {
  TGeoCurvePtr curve = RectsCurve({frame, RectInflate(frame, -1)});
  curve->SetMatrix(matrix);
  auto geo = TCompoundGeo::Create();
  geo->Add(std::move(curve));
  return geo;
}

void SetUpWarpForRect(TWarpShape& warp, const TRect2D& r) {
  auto geo = TCompoundGeo::Create();
  geo->Add(RectsCurve({r}));
  TAffineMatrix m;
  // For R = (100, 50, 500, 250) the matrix halves x and keeps the y scale, so (100, 50) lands on
  // (0, 0) and (500, 250) on (200, 200). The source is carried into the box, while SetBounds below
  // still takes R in document units.
  AffineRectToRect(r, kBox, m);
  geo->Transform(m);
  warp.SetSource(std::move(geo));
  warp.SrcJtm = m;
  warp.SetBounds(r);
  warp.Invalidate();
}

TWarpGroupData::TWarpGroupData() = default;

void TWarpGroupData::SetWarpShape(TRef<TWarpShape> warp) { Warp = std::move(warp); }

bool TWarpGroupData::LoadFromStream(TDataStream& stream) {
  // Read into fresh parts so that a damaged state changes nothing.
  TGroupFillStyle fill;
  TGeoParamGeneric generic;
  TRef<TWarpShape> warp;
  TRect2D frame = kBox;
  TAffineMatrix matrix;
  const bool read = GuardedRead([&] {
    std::string tag;
    int32_t kind = 0;
    if (!stream.ReadAnsiString(tag) || !fill.LoadFromStream(stream, true) || !generic.LoadFromStream(stream, true) ||
        !stream.ReadInteger(kind))
      return false;
    warp = NewWarpOfType(kind);
    if (!warp || !warp->GetParams()->LoadFromStream(stream, true) || !stream.ReadAnsiString(tag)) return false;
    if (tag == kBoundsTag) {
      // The rectangle has to be consumed although it is dropped, or the frame would be read 16
      // bytes too early.
      ReadRect(*stream.Stream());  // the source's bounds: not needed
      frame = ReadRect(*stream.Stream());
      matrix = ReadMatrix(*stream.Stream());
      if (!stream.ReadAnsiString(tag)) return false;
    }
    return true;
  });
  if (!read) return false;
  warp->SetSource(MakeWarpFrameSource(frame, matrix));
  // Assigned directly, without the SetBounds call that fits a new warp, so the parameters just
  // loaded stand. Update comes last because it needs source, frame and matrix in place.
  warp->SourceBounds = frame;
  warp->SrcJtm = matrix;
  warp->Update();
  Fill.Assign(fill);
  Generic.Assign(generic);
  Warp = std::move(warp);
  ClearChangeMasks();
  return true;
}

void TWarpGroupData::SaveToStream(TDataStream& stream) const { SaveCounted(stream); }

int64_t TWarpGroupData::SaveCounted(TDataStream& stream) const {
  if (!Warp) return 0;
  const TRef<TCompoundGeo> source = Warp->GetSource();
  const TRect2D sourceBounds = source ? source->GetBounds() : kEmptyCurveBounds;
  return CountedWrite(stream, [&] {
    const TGeoParamObj& params = *Warp->GetParams();
    // The type ID precedes the parameter block because loading must create the right warp before
    // it can read that block.
    if (!stream.WriteAnsiString(kBeginTag) || !Fill.SaveToStream(stream, true) ||
        !Generic.SaveToStream(stream, true) || !stream.WriteInteger(params.TypeID) ||
        !params.SaveToStream(stream, true) || !stream.WriteAnsiString(kBoundsTag))
      return false;
    WriteRect(*stream.Stream(), sourceBounds);
    WriteRect(*stream.Stream(), Warp->SourceBounds);
    WriteMatrix(*stream.Stream(), Warp->SrcJtm);
    return stream.WriteAnsiString(kBoundsEndTag) && stream.WriteAnsiString(kEndTag);
  });
}

TRef<TWarpGroupData> TWarpGroupData::Clone() const {
  auto copy = MakeRef<TWarpGroupData>();
  if (Warp) copy->Warp = Warp->CloneWarp();
  copy->Fill.Assign(Fill);
  copy->Generic.Assign(Generic);
  copy->Generic.HideMask = Generic.HideMask;
  return copy;
}

std::unique_ptr<TParamListChanges> TWarpGroupData::MakeChanges(const TWarpGroupData& other) const {
  auto list = std::make_unique<TParamListChanges>();
  list->Add(ChangesSince(Fill, other.Fill));
  // Warp parameters are compared only when both states have them; a warp present in one state
  // alone adds no entry.
  if (Warp && other.Warp && Warp->GetParams() && other.Warp->GetParams())
    list->Add(ChangesSince(*Warp->GetParams(), *other.Warp->GetParams()));
  list->Add(ChangesSince(Generic, other.Generic));
  if (list->GetCount() == 0) return nullptr;
  return list;
}

void TWarpGroupData::ApplyChanges(const TParamListChanges* changes, bool redo) {
  if (!changes) return;
  for (int32_t i = 0; i < changes->GetCount(); ++i) {
    const TParamChanges* change = changes->GetItem(i);
    if (Fill.TypeID == change->TypeID) Fill.ApplyChanges(change, redo);
    // A change meant for another warp kind finds no matching TypeID here and is skipped: one with
    // ID 43 reaches only a warp whose block is 43.
    if (Warp && Warp->GetParams() && Warp->GetParams()->TypeID == change->TypeID)
      Warp->ApplyParamChanges(change, redo);
    if (Generic.TypeID == change->TypeID) Generic.ApplyChanges(change, redo);
  }
}

void TWarpGroupData::CommitInto(TRef<TWarpGroupData>& target) const {
  // The clone is complete before target is overwritten, so target may even hold this very state.
  TRef<TWarpGroupData> copy = Clone();
  copy->ClearChangeMasks();
  target = std::move(copy);
}

void TWarpGroupData::ClearChangeMasks() {
  Fill.ChangeMask = 0;
  Generic.ChangeMask = 0;
  if (Warp) Warp->SetChangeMask(0);
}

uint8_t TWarpGroupData::GetUpdateFlags() const {
  uint8_t flags = Fill.ChangeMask != 0 || Generic.ChangeMask != 0 ? 1 : 0;
  // 7 sets all three bits, as a changed warp affects redraw, geometry and position; a fill or
  // generic change alone gives 1.
  if (Warp && Warp->GetChangeMask() != 0) flags |= 7;
  return flags;
}

}  // namespace zn
