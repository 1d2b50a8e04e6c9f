/*
 * Decodes a run of thing records from a byte cursor into typed objects, in file order. For each
 * record ReadV2Things takes a type tag, ReadThing picks the reader for it, and that reader takes
 * the common header first and then the fields of its own type. The records carry no length of
 * their own, so each reader has to consume its exact byte count, skipped bytes included, or the
 * next tag is read from the wrong place. The cursor is the only state the readers share.
 */
#include "import/older/v2_thing_reader.h"

#include <filesystem>
#include <system_error>

namespace zn {
namespace {

// X, Y, the kind and one skipped byte: 4 + 4 + 2 + 1. It has to match what the loop in ReadPoints
// consumes.
constexpr size_t kPointSize = 11;
// The sum of one round in ReadChars: 2 + 2 + 2 + 4 + 6 + 24 + 3 + 1 + 1.
constexpr size_t kCharSize = 45;

// Takes 43 bytes: nine Singles in exactly this order, then seven that are passed over.
TV2Placement ReadPlacement(TV2Cursor& in) {
  TV2Placement p;
  for (float* f : {&p.ShearX, &p.ShearY, &p.Angle, &p.X, &p.Y, &p.ScaleX, &p.ScaleY, &p.Width, &p.Height})
    *f = in.Single();
  in.Skip(4 + 2 + 1);
  return p;
}

// The 77-byte header and the group list.
void ReadHeader(TV2Cursor& in, Tv2ThingData& thing) {
  thing.Color = in.U32();
  thing.ColorMode = in.I16();
  thing.GroupNo = in.I16();
  in.Skip(16);
  in.Skip(5);
  thing.Outline = in.U8() != 0;
  thing.Placement = ReadPlacement(in);
  // These four bytes complete the 77: 30 before the placement, 43 for it, 4 here.
  in.Skip(1 + 2 + 1);
  const int16_t count = in.I16();
  if (count <= 0) return;
  // Need gets the count and element size before the vector is sized from a number found in the
  // file.
  in.Need(static_cast<size_t>(count), 2);
  thing.Groups.reserve(static_cast<size_t>(count));
  for (int16_t i = 0; i < count; ++i) thing.Groups.push_back(in.I16());
}

void ReadPoints(TV2Cursor& in, std::vector<TV2CurvePoint>& points) {
  const int16_t count = in.I16();
  if (count <= 0) return;
  in.Need(static_cast<size_t>(count), kPointSize);
  points.resize(static_cast<size_t>(count));
  for (TV2CurvePoint& p : points) {
    p.X = in.Single();
    p.Y = in.Single();
    p.Kind = in.I16();
    in.Skip(1);
  }
}

void ReadChars(TV2Cursor& in, std::vector<TV2TextChar>& chars) {
  const int16_t count = in.I16();
  if (count <= 0) return;
  in.Need(static_cast<size_t>(count), kCharSize);
  chars.resize(static_cast<size_t>(count));
  for (TV2TextChar& c : chars) {
    c.Code = in.I16();
    c.FontNo = in.I16();
    in.Skip(2);
    c.Color = in.U32();
    in.Skip(6);
    for (float& v : c.Values) v = in.Single();
    in.Skip(3);
    c.BoxSpace = in.U8() != 0;
    c.BoxTab = in.U8() != 0;
  }
}

void ReadCurveData(TV2Cursor& in, TV2CurveData& curve) {
  curve.Closed = in.U8() != 0;
  in.Skip(1);
  ReadPoints(in, curve.Points);
}

// Not shared with ReadCurveData, because here two bytes, not one, lie between the closed flag and
// the points.
void ReadTextPathData(TV2Cursor& in, TV2TextPathData& path) {
  path.Closed = in.U8() != 0;
  in.Skip(2);
  ReadPoints(in, path.Points);
  ReadChars(in, path.Chars);
}

void ReadSingles(TV2Cursor& in, std::vector<float>& values, int count) {
  for (int i = 0; i < count; ++i) values.push_back(in.Single());
}

// Only elements of type 105 carry a curve; the others carry nothing.
void ReadCurveList(TV2Cursor& in, TV2CurveHolder& holder) {
  // Elements differ in size, so there is no single Need for the list; a count of zero or less
  // leaves it empty.
  const int16_t count = in.I16();
  for (int16_t i = 0; i < count; ++i) {
    if (in.U16() != kV2Curve) continue;
    auto curve = std::make_unique<TV2CurveData>();
    curve->Type = kV2Curve;
    ReadHeader(in, *curve);
    ReadCurveData(in, *curve);
    // A plain back pointer: it holds as long as the holder lives, and the holder owns the curve.
    curve->Owner = &holder;
    holder.Curves.push_back(std::move(curve));
  }
}

// The number of Singles is fixed by the warp type, not stored in the file. The converter puts the
// flag in the slot after the last value, so a wrong number would also move the flag: five values
// fill slots 8 to 12 and the flag goes to 13.
template <class T>
std::unique_ptr<Tv2ThingData> Warp(TV2Cursor& in, int singles, bool flag) {
  auto warp = std::make_unique<T>();
  ReadHeader(in, *warp);
  ReadSingles(in, warp->Values, singles);
  if (flag) warp->Flag = in.U8() != 0;
  ReadCurveList(in, *warp);
  return warp;
}

// Leaves Type at 0; ReadV2Things sets it once the whole thing is read.
template <class T>
std::unique_ptr<T> Plain(TV2Cursor& in) {
  auto thing = std::make_unique<T>();
  ReadHeader(in, *thing);
  return thing;
}

std::unique_ptr<Tv2ThingData> ReadText(TV2Cursor& in) {
  auto text = Plain<TV2TextData>(in);
  text->LetterSpacing = in.Single();
  text->LineDistance = in.Single();
  text->BoxWidth = in.Single();
  text->Mode = in.I16();
  for (float& t : text->Tabs) t = in.Single();
  text->BoxMode = in.U8() != 0;
  in.Skip(2 + 4 + 8 + 8);
  ReadChars(in, text->Chars);
  return text;
}

std::unique_ptr<Tv2ThingData> ReadArcWarp(TV2Cursor& in) {
  auto warp = Plain<TV2WarpArcData>(in);
  ReadSingles(in, warp->Values, 5);
  warp->Flag = in.U8() != 0;
  ReadCurveList(in, *warp);
  in.Skip(2);
  warp->TextPath = std::make_unique<TV2TextPathData>();
  // ReadV2Things sets the type of top-level things only, so a nested path gets its type here.
  warp->TextPath->Type = kV2TextPath;
  ReadHeader(in, *warp->TextPath);
  ReadTextPathData(in, *warp->TextPath);
  return warp;
}

std::unique_ptr<Tv2ThingData> ReadPicBox(TV2Cursor& in) {
  auto box = Plain<TV2PicBoxData>(in);
  // The length is a single byte, so a name has at most 255 characters.
  box->FileName = in.Chars(in.U8());
  box->Embedded = in.U8() != 0;
  in.Skip(1);
  // The image length and bytes are read only for an embedded picture; otherwise the record ends
  // with the skipped byte.
  if (box->Embedded) box->Image = in.Bytes(in.U32());
  return box;
}

// The thing of Type after its type tag; null for a type without a reader.
std::unique_ptr<Tv2ThingData> ReadThing(TV2Cursor& in, uint16_t type) {
  switch (type) {
    case kV2Arrow: {
      auto arrow = Plain<TV2ArrowData>(in);
      for (float& v : arrow->Points) v = in.Single();
      return arrow;
    }
    case kV2Block: {
      auto block = Plain<TV2BlockData>(in);
      block->A = in.Single();
      block->B = in.Single();
      return block;
    }
    case kV2Dimension: {
      auto thing = Plain<TV2DimensionData>(in);
      in.Skip(1);
      return thing;
    }
    case kV2Line:
      return Plain<TV2LineData>(in);
    case kV2Circle: {
      auto circle = Plain<TV2CircleData>(in);
      circle->Start = in.Single();
      circle->Sweep = in.Single();
      circle->Ring = in.Single();
      return circle;
    }
    case kV2Curve: {
      auto curve = Plain<TV2CurveData>(in);
      ReadCurveData(in, *curve);
      return curve;
    }
    case kV2Fake: {
      auto thing = Plain<TV2FakeData>(in);
      in.Skip(2);
      return thing;
    }
    case kV2Grid: {
      auto thing = Plain<TV2GridData>(in);
      in.Skip(4);
      return thing;
    }
    case kV2Spike: {
      auto spike = Plain<TV2SpikeData>(in);
      spike->A = in.Single();
      spike->B = in.Single();
      spike->C = in.I16();
      spike->D = in.I16();
      return spike;
    }
    case kV2Text:
      return ReadText(in);
    case kV2CircleWarp:
      return Warp<TV2WarpCircleData>(in, 5, true);
    case kV2SkirtWarp:
      return Warp<TV2WarpSkirtData>(in, 3, false);
    case kV2TrapWarp:
      return Warp<TV2WarpTrapData>(in, 4, false);
    case kV2BabyPage: {
      auto baby = Plain<TV2BabyPageData>(in);
      baby->PageNumber = in.I16();
      return baby;
    }
    case kV2Matrix: {
      auto matrix = Plain<TV2MatrixData>(in);
      ReadSingles(in, matrix->Values, 4);
      ReadCurveList(in, *matrix);
      return matrix;
    }
    case kV2TextPath: {
      auto path = Plain<TV2TextPathData>(in);
      ReadTextPathData(in, *path);
      return path;
    }
    case kV2FlagWarp:
      return Warp<TV2WarpFlagData>(in, 8, true);
    case kV2PicBox:
      return ReadPicBox(in);
    case kV2ArcWarp:
      return ReadArcWarp(in);
    default:
      return nullptr;
  }
}

// The error_code form reports a failed lookup as false instead of throwing; a directory also
// counts as missing.
bool FileExists(const std::string& name) {
  std::error_code error;
  return !name.empty() && std::filesystem::is_regular_file(name, error);
}

}  // namespace

// A thing is appended only after it was read whole, so if a reader throws, the things before it
// stay in the caller's list.
void ReadV2Things(TV2Cursor& in, std::vector<std::unique_ptr<Tv2ThingData>>& things) {
  while (!in.AtEnd()) {
    const uint16_t type = in.U16();
    std::unique_ptr<Tv2ThingData> thing = ReadThing(in, type);
    if (!thing) return;
    thing->Type = type;
    // The box has been consumed by now, but it is dropped and the things after it stay unread.
    if (auto* box = dynamic_cast<TV2PicBoxData*>(thing.get()); box && !box->Embedded && !FileExists(box->FileName))
      return;
    things.push_back(std::move(thing));
  }
}

}  // namespace zn
