// Storing a 3-D logo: stream 1 holds the placement and the parameter block,
// stream 3 the outline's curves. Loading answers null for a damaged stream
// 1 and for a stream 3 that is missing, empty or unreadable.
#include "document/persist/link_factory.h"
#include "effects/logo3d/logo_shape.h"
#include "foundation/stream/guarded_stream_io.h"
#include "geometry/curve/geo_curve_header.h"
#include "geometry/geometry_stream_io.h"

namespace zn {
namespace {

constexpr char kParamsTag[] = "<TznLogoParams>";
// The closing tag is spelled apart from the opening one in stored files.
constexpr char kParamsEndTag[] = "</TznLogoShapeData>";
constexpr char kStateTag[] = "<TLogoShapeData>";
constexpr char kStateEndTag[] = "</TLogoShapeData>";
constexpr int32_t kParamsVersion = 1;
// A curve claiming more points than this ends the outline.
constexpr int32_t kMaxOutlinePoints = 1000000;

// Both a failed read and a different text count as a mismatch. The tag's bytes are consumed either
// way.
bool ReadTag(TDataStream& stream, const char* expected) {
  std::string tag;
  return stream.ReadAnsiString(tag) && tag == expected;
}

}  // namespace

// ---- Placement -----------------------------------------------------------------

bool TLogoShapeData::SaveToStream(TDataStream& stream) const {
  if (!stream.WriteAnsiString(kStateTag)) return false;
  WriteMatrix(*stream.Stream(), Matrix);
  return stream.WriteAnsiString(kStateEndTag);
}

// The matrix is assigned after the closing string has been read, so a failed load leaves the old
// placement.
bool TLogoShapeData::LoadFromStream(TDataStream& stream) {
  if (!ReadTag(stream, kStateTag)) return false;
  const TAffineMatrix m = ReadMatrix(*stream.Stream());
  std::string end;
  if (!stream.ReadAnsiString(end)) return false;
  Matrix = m;
  return true;
}

// ---- Outline ---------------------------------------------------------------------

bool WriteLogoOutline(TDataStream& stream, const TCompoundGeo& outline) {
  // Layout: curve count, stamp, then a header with its points for each curve, then a closing 0.
  // Two curves give 2, stamp, curve, curve, 0. ReadLogoOutline depends on this order.
  if (!stream.WriteInteger(outline.GetCount()) || !stream.WriteInteger(outline.Stamp)) return false;
  for (int32_t i = 0; i < outline.GetCount(); ++i) {
    TGeoCurveHeader header;
    TCurvePtArray points;
    outline.GetCurve(i)->SaveHeader(header, points);
    if (!WriteGeoCurveData(stream, header, points)) return false;
  }
  return stream.WriteInteger(0);
}

TRef<TCompoundGeo> ReadLogoOutline(TDataStream& stream) {
  // The stream's integer reads assert that the bytes are there.
  const auto left = [&stream] { return stream.GetSize() - stream.GetPosition(); };
  int32_t count = 0, stamp = 0;
  // Eight bytes are the two integers, count and stamp. The size is tested first because the reads
  // themselves assert.
  if (left() < 8 || !stream.ReadInteger(count) || count < 1 || !stream.ReadInteger(stamp)) return nullptr;
  TRef<TCompoundGeo> outline = TCompoundGeo::Create();
  outline->Stamp = stamp;
  bool complete = true;
  for (int32_t i = 0; i < count && complete; ++i) {
    TGeoCurveHeader::TStoredBytes head;
    if (!stream.ReadBuffer(head.data(), head.size())) break;
    const TGeoCurveHeader header = TGeoCurveHeader::FromBytes(head);
    // The claimed size is checked against the bytes left before anything is allocated, so a
    // damaged count cannot ask for a huge buffer. The product is taken in 64 bits to keep it from
    // overflowing.
    if (header.PointCount > kMaxOutlinePoints || header.PointCount < 0 ||
        int64_t{header.PointCount} * static_cast<int64_t>(kCurvePtSize) > left()) {
      // Clearing complete also skips the end mark, because the position no longer lies on a curve
      // boundary. Curves already added are kept: damage in the third of five leaves an outline of
      // two.
      complete = false;
      break;
    }
    // An empty curve has no point bytes, so the next header follows directly. It is left out of
    // the outline.
    if (header.PointCount == 0) continue;
    std::vector<uint8_t> bytes(static_cast<size_t>(header.PointCount) * kCurvePtSize);
    if (!stream.ReadBuffer(bytes.data(), bytes.size())) break;
    TCurvePtArray points(static_cast<size_t>(header.PointCount));
    LoadCurvePoints(bytes.data(), points.size(), points.data());
    // Curves with values that are not finite must not reach the geometry code, so reading stops
    // here as for a damaged size.
    if (!CurveDataIsFinite(header, points)) {
      complete = false;
      break;
    }
    outline->Add(TGeoCurve::CreateFromHeader(header, std::move(points)));
  }
  // A stream cut before its end mark keeps the curves read.
  if (complete && left() >= 4) {
    int32_t end = 0;
    stream.ReadInteger(end);
  }
  if (outline->GetCount() == 0) return nullptr;
  return outline;
}

// ---- The object's streams ------------------------------------------------------------

bool TznLogoShape::SaveStream(TDataStream& stream, int32_t kind) {
  // Stream 1 is written as tag, version, placement, parameters and closing tag; LoadParamStream
  // reads the first four in the same order, so a change here needs one there.
  if (kind == 1) {
    if (!stream.WriteAnsiString(kParamsTag)) return false;
    const bool body = CountedWrite(stream, [&] {
      return stream.WriteInteger(kParamsVersion) && State.SaveToStream(stream) &&
             Logo->Params->SaveToStream(stream, true);
    }) > 0;
    return body && stream.WriteAnsiString(kParamsEndTag);
  }
  // The source outline is stored, not the built faces, which are made again after loading. Without
  // an outline the save fails, as it does for a kind other than 1 and 3.
  if (kind == 3) {
    const TCompoundGeo* outline = Logo->Logo->Source.get();
    return outline && WriteLogoOutline(stream, *outline);
  }
  return false;
}

bool TznLogoShape::LoadParamStream(TDataStream& stream) {
  int32_t version = 0;
  TLogoShapeData state;
  auto params = std::make_unique<TGeoLogo3DParam>();
  // Everything is read into locals and taken over only when each step has succeeded. Versions
  // above 1 are accepted too, so a later layout must still begin with these fields.
  const bool read = GuardedRead([&] {
    return ReadTag(stream, kParamsTag) && stream.ReadInteger(version) && version >= kParamsVersion &&
           state.LoadFromStream(stream) && params->LoadFromStream(stream, true);
  });
  if (!read) return false;
  State = state;
  // Nothing is rebuilt here, as the outline may not be loaded yet; LoadLinkObj calls Apply once
  // both are in place.
  Logo->SetParams(std::move(params));
  return true;
}

// A null record, another type code or a null server gives null. The parameters come first, because
// the placement they bring is needed after the outline is set.
TRef<TZnLink> TznLogoShape::LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
  if (!rec || rec->TypeCode != kTypeCodeLogoShape || !server) return nullptr;
  TRef<TznLogoShape> logo = MakeRef<TznLogoShape>();
  if (!LoadBlockPart(server, *rec, 1, [&](TDataStream& s) { return logo->LoadParamStream(s); })) return nullptr;
  TRef<TCompoundGeo> outline;
  // The outline is required: a missing block fails too.
  bool served = false;
  LoadBlockPart(server, *rec, 3, [&](TDataStream& s) {
    served = true;
    outline = ReadLogoOutline(s);
    return outline != nullptr;
  });
  if (!served || !outline) return nullptr;
  // SetOutline gives the engine a placement of its own, as when a logo is created, so the stored
  // one is put back before the faces are built.
  const TAffineMatrix placement = logo->State.Matrix;
  logo->Logo->SetOutline(outline.get());
  logo->Logo->Matrix = placement;
  logo->Logo->Apply();
  // Copied last, so that the new object keeps the record's block references and its streams count
  // as already stored.
  logo->StoredRecord = *rec;
  return logo;
}

void RegisterLogoShapeLinkClass() { RegisterLinkClass<TznLogoShape>(kTypeCodeLogoShape); }

}  // namespace zn
