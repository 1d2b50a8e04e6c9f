/*
 * Moves the records of a cut job file to and from a stream one field at a time, so the stored
 * layout does not depend on how the structs are padded in memory. Each WriteTo is mirrored by a
 * ReadFrom that must take the same fields in the same order and width, with gaps written as zeros
 * and skipped on reading. Reading does not judge the values, so the header's counts need IsValid
 * before they are relied on.
 */
#include "output/cutting/cut_job_records.h"

#include "output/cutting/cut_stream_io.h"

namespace zn {

void TCutJobHeader::WriteTo(TStream& stream) const {
  WriteLE(stream, Magic);
  WriteLE(stream, ColorCount);
  WriteLE(stream, GroupCount);
  WriteLE(stream, CurveCount);
  // The whole array is written however short the name is: four numbers of 4 bytes and 256 bytes of
  // name make the fixed 272.
  stream.WriteBuffer(SourceName.data(), SourceName.size());
}

TCutJobHeader TCutJobHeader::ReadFrom(TStream& stream) {
  TCutJobHeader h;
  h.Magic = ReadLE<int32_t>(stream);
  h.ColorCount = ReadLE<int32_t>(stream);
  h.GroupCount = ReadLE<int32_t>(stream);
  h.CurveCount = ReadLE<int32_t>(stream);
  stream.ReadBuffer(h.SourceName.data(), h.SourceName.size());
  return h;
}

bool TCutJobHeader::IsValid() const {
  // The counts are signed, so a damaged file can hold negative ones; both ends are tested, and the
  // upper limits themselves are allowed.
  return Magic == kCutJobMagic && ColorCount >= 0 && ColorCount <= kCutJobMaxColors && GroupCount >= 0 &&
         GroupCount <= kCutJobMaxGroups && CurveCount >= 0 && CurveCount <= kCutJobMaxCurves;
}

void TVinylColorInfo::WriteTo(TStream& stream) const {
  WriteLE(stream, Index);
  WriteLE(stream, FillRef);
  WriteLE(stream, Color);
  stream.WriteBuffer(Name.data(), Name.size());
  // Three numbers take 12 bytes and the name 41, so these 3 fill the record up to 56.
  WriteZeros(stream, 3);
}

TVinylColorInfo TVinylColorInfo::ReadFrom(TStream& stream) {
  TVinylColorInfo info;
  info.Index = ReadLE<int32_t>(stream);
  info.FillRef = ReadLE<int32_t>(stream);
  info.Color = ReadLE<uint32_t>(stream);
  stream.ReadBuffer(info.Name.data(), info.Name.size());
  SkipBytes(stream, 3);
  return info;
}

void TCutGroupRec::WriteTo(TStream& stream) const {
  WriteLE(stream, ColorIndex);
  WritePoint(stream, Origin);
  WriteLE(stream, TileWidth);
  WriteLE(stream, TileHeight);
  WritePoint(stream, Bleed);
  WriteLE(stream, TileToMedia);
  WriteMatrix(stream, OriginMatrix);  // offset 29
  // The matrix ends at offset 53; three bytes bring TilesAcross to 56.
  WriteZeros(stream, 3);
  WriteLE(stream, TilesAcross);
  WriteLE(stream, TilesDown);
  WriteRect(stream, Bounds);
  WriteLE(stream, LayoutWidth);
  WriteLE(stream, LayoutHeight);
  WriteLE(stream, JobWidth);
  WriteLE(stream, JobHeight);
  WriteLE(stream, AutoWeed);
  WritePoint(stream, WeedShift);  // offset 97
  // The weed shift ends at offset 105, and the filler puts Copies at 108.
  WriteZeros(stream, 3);
  WriteLE(stream, Copies);
  // The stored order is 25, 27, 26, not numerical. ReadFrom lists the flags in the same order, and
  // changing only one of the two would swap options.
  for (uint8_t flag : {Option25, Option27, Option26, Selected, Excluded, AutoRotate, WholePage})
    WriteLE(stream, flag);
  // The seven flags fill offsets 112 to 118; this byte completes the 120.
  WriteZeros(stream, 1);
}

TCutGroupRec TCutGroupRec::ReadFrom(TStream& stream) {
  TCutGroupRec r;
  r.ColorIndex = ReadLE<int32_t>(stream);
  r.Origin = ReadPoint(stream);
  r.TileWidth = ReadLE<float>(stream);
  r.TileHeight = ReadLE<float>(stream);
  r.Bleed = ReadPoint(stream);
  r.TileToMedia = ReadLE<uint8_t>(stream);
  r.OriginMatrix = ReadMatrix(stream);
  SkipBytes(stream, 3);
  r.TilesAcross = ReadLE<int32_t>(stream);
  r.TilesDown = ReadLE<int32_t>(stream);
  r.Bounds = ReadRect(stream);
  r.LayoutWidth = ReadLE<float>(stream);
  r.LayoutHeight = ReadLE<float>(stream);
  r.JobWidth = ReadLE<float>(stream);
  r.JobHeight = ReadLE<float>(stream);
  r.AutoWeed = ReadLE<uint8_t>(stream);
  r.WeedShift = ReadPoint(stream);
  SkipBytes(stream, 3);
  r.Copies = ReadLE<int32_t>(stream);
  for (uint8_t* flag : {&r.Option25, &r.Option27, &r.Option26, &r.Selected, &r.Excluded, &r.AutoRotate, &r.WholePage})
    *flag = ReadLE<uint8_t>(stream);
  SkipBytes(stream, 1);
  return r;
}

TCutJobSourceName MakeCutJobSourceName(std::u16string_view text) {
  TCutJobSourceName name{};
  // The first byte holds the length, which leaves 255 for text. The array starts zeroed, so the
  // bytes behind a short name are the same each time it is saved.
  StoreShortString(text, name.data(), name.size() - 1);
  return name;
}

std::u16string CutJobSourceNameText(const TCutJobSourceName& name) {
  return LoadShortString(name.data(), name.size() - 1);
}

}  // namespace zn
