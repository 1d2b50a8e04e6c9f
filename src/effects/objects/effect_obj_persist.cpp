// The effect object in the document file: block 1 and the loading
// protocol.
#include <cmath>

#include "effects/engine/effect_record.h"
#include "effects/objects/effect_obj.h"
#include "foundation/assertion.h"
#include "foundation/read_error.h"

namespace zn {
namespace {

constexpr char kOpenTag[] = "<TznEffectObj>";
constexpr char kCloseTag[] = "</TznEffectObj>";

bool WriteRect(TDataStream& s, const TRect2D& r) {
  return s.WriteSingle(r.Left) && s.WriteSingle(r.Top) && s.WriteSingle(r.Right) && s.WriteSingle(r.Bottom);
}

bool ReadRect(TDataStream& s, TRect2D& r) {
  return s.ReadSingle(r.Left) && s.ReadSingle(r.Top) && s.ReadSingle(r.Right) && s.ReadSingle(r.Bottom);
}

// The offset goes first, then the four matrix terms. ReadMatrix takes them back in this order, so
// the two must change together.
bool WriteMatrix(TDataStream& s, const TAffineMatrix& m) {
  return s.WriteSingle(m.DX) && s.WriteSingle(m.DY) && s.WriteSingle(m.M11) && s.WriteSingle(m.M12) &&
         s.WriteSingle(m.M21) && s.WriteSingle(m.M22);
}

bool ReadMatrix(TDataStream& s, TAffineMatrix& m) {
  return s.ReadSingle(m.DX) && s.ReadSingle(m.DY) && s.ReadSingle(m.M11) && s.ReadSingle(m.M12) &&
         s.ReadSingle(m.M21) && s.ReadSingle(m.M22);
}

bool IsFinite(const TAffineMatrix& m) {
  for (const float v : {m.DX, m.DY, m.M11, m.M12, m.M21, m.M22})
    if (!std::isfinite(v)) return false;
  return true;
}

// A closed rectangle of R standing in for the source until the group hands
// over the real one.
TRef<TCompoundGeo> PlaceholderSource(const TRect2D& r) {
  auto curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  curve->AddRect(r);
  curve->EndUpdate();
  auto source = TCompoundGeo::Create();
  source->Add(std::move(curve));
  source->Stamp = kPlaceholderStamp;
  return source;
}

}  // namespace

// Writes the fields in the order ReadBlock takes them. The chain stops at the first write that
// fails, and a failed assertion also becomes false, so after false the stream may hold part of a
// block.
bool TznEffectObj::SaveStream(TDataStream& stream, int32_t kind) {
  if (kind != 1 || !Engine) return false;
  try {
    // While StandInSource is set, the engine was built on a placeholder or on no source at all, so
    // the rectangle read from the file is written back unchanged, even an invalid one. Otherwise
    // the engine's own bounds are used, with a zero rectangle in place of invalid ones.
    TRect2D bounds = StandInSource ? StoredBounds : Engine->GetLocalBounds();
    if (!StandInSource && !RectIsValid(bounds)) bounds = {0, 0, 0, 0};
    return stream.WriteAnsiString(kOpenTag) && stream.WriteInteger(Engine->GetEffectKind()) &&
           WriteRect(stream, bounds) && WriteMatrix(stream, Data->Placement) && WriteEffectRecord(stream, *Engine) &&
           stream.WriteAnsiString(kCloseTag);
  } catch (const EAssertionFailed&) {
    return false;
  }
}

bool TznEffectObj::LoadStream(TDataStream& stream) {
  try {
    return ReadBlock(stream);
  } catch (const EReadError&) {
    return false;
  } catch (const EAssertionFailed&) {
    return false;
  }
}

// Reads into locals and changes the object only once the effect record has given an engine, so a
// short or refused block leaves it as it was.
bool TznEffectObj::ReadBlock(TDataStream& stream) {
  std::string tag;
  int32_t kind = 0;
  TRect2D bounds;
  TAffineMatrix placement;
  if (!stream.ReadAnsiString(tag) || !stream.ReadInteger(kind) || !ReadRect(stream, bounds) ||
      !ReadMatrix(stream, placement))
    return false;
  const bool finiteBounds = std::isfinite(bounds.Left) && std::isfinite(bounds.Top) && std::isfinite(bounds.Right) &&
                            std::isfinite(bounds.Bottom);
  if (!IsFinite(placement)) return false;
  // Bounds that are not finite or not valid do not fail the load, unlike such a placement: the
  // record is then read with a null source, and StoredBounds still keeps the values for the next
  // save.
  const TRef<TCompoundGeo> source = finiteBounds && RectIsValid(bounds) ? PlaceholderSource(bounds) : nullptr;
  TRef<TGeoEffect> engine = ReadEffectRecord(stream, source);
  if (!engine) return false;
  SetEngine(std::move(engine));
  SetPlacement(placement);
  StandInSource = true;
  StoredBounds = bounds;
  return true;
}

TRef<TZnLink> TznEffectObj::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  if (!rec || rec->TypeCode != kTypeCodeEffectObj) return nullptr;
  auto obj = MakeRef<TznEffectObj>();
  bool loaded = false;
  // The callback sets the flag itself, so the object is accepted only when LoadBlockPart succeeds
  // and the reader really ran and returned true.
  if (!LoadBlockPart(server, *rec, 1, [&](TDataStream& s) { return loaded = obj->LoadStream(s); }) || !loaded)
    return nullptr;
  obj->StoredRecord = *rec;
  return obj;
}

}  // namespace zn
