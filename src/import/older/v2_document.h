#pragma once
// The plain in-memory copy of a document, page or object file of the older
// product version, as TV2DocLoader reads it: fonts, pages and their things,
// each holding what its record said and nothing interpreted. The converter
// (zn2_loader.h) turns it into a current document.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/affine_matrix.h"
#include "geometry/vector2d.h"

namespace zn {

// File kinds.
inline constexpr int32_t kV2KindDocument = 1;
inline constexpr int32_t kV2KindPage = 2;
inline constexpr int32_t kV2KindObjects = 3;

// Thing types of the file.
enum : uint16_t {
  kV2Arrow = 100,
  kV2Block = 101,
  kV2Dimension = 102,
  kV2Line = 103,
  kV2Circle = 104,
  kV2Curve = 105,
  kV2Fake = 106,
  kV2Grid = 107,
  kV2Spike = 108,
  kV2Text = 109,
  kV2CircleWarp = 110,
  kV2SkirtWarp = 111,
  kV2TrapWarp = 112,
  kV2BabyPage = 113,
  kV2Matrix = 114,
  kV2TextPath = 115,
  kV2FlagWarp = 116,
  kV2PicBox = 117,
  kV2ArcWarp = 118,
};

// Point kinds of a point list.
enum : int16_t { kV2ContourStart = 1, kV2OnCurve = 2, kV2Control = 3 };

// A thing's placement record.
struct TV2Placement {
  float ShearX = 0, ShearY = 0, Angle = 0, X = 0, Y = 0, ScaleX = 1, ScaleY = 1, Width = 0, Height = 0;

  // A point of the thing's local frame placed: scaled, sheared, rotated,
  // then moved.
  TPoint2D Place(const TPoint2D& p) const;
  // The matrix that maps (0, 0), (1, 0) and (0, 1) of the local frame onto
  // their placed positions.
  TAffineMatrix Matrix() const;
};

struct TV2CurvePoint {
  float X = 0, Y = 0;
  int16_t Kind = kV2OnCurve;
};

struct TV2TextChar {
  int16_t Code = 0;
  int16_t FontNo = 0;
  uint32_t Color = 0;  // COLORREF
  // The six Singles: width, size, ..., the vertical offset / line factor.
  std::array<float, 6> Values{};
  bool BoxSpace = false;
  bool BoxTab = false;

  float Width() const { return Values[0]; }
  float Size() const { return Values[1]; }
  float Offset() const { return Values[5]; }
};

// The thing header and group list every thing starts with.
struct Tv2ThingData {
  virtual ~Tv2ThingData() = default;

  uint16_t Type = 0;
  uint32_t Color = 0;  // COLORREF 0x00BBGGRR
  int16_t ColorMode = 0;
  int16_t GroupNo = 0;
  bool Outline = false;
  TV2Placement Placement;
  std::vector<int16_t> Groups;  // the group list, outer to inner
};

struct TV2ArrowData : Tv2ThingData {
  std::array<float, 8> Points{};  // x1, y1 ... x4, y4
};
struct TV2BlockData : Tv2ThingData {
  float A = 0, B = 0;
};
struct TV2DimensionData : Tv2ThingData {};
struct TV2LineData : Tv2ThingData {};
struct TV2FakeData : Tv2ThingData {};
struct TV2GridData : Tv2ThingData {};
struct TV2CircleData : Tv2ThingData {
  float Start = 0, Sweep = 0, Ring = 0;
};
struct TV2CurveData : Tv2ThingData {
  bool Closed = false;
  std::vector<TV2CurvePoint> Points;
  // The warp or matrix whose curve list holds this curve; null otherwise.
  const Tv2ThingData* Owner = nullptr;
};
struct TV2SpikeData : Tv2ThingData {
  float A = 0, B = 0;
  int16_t C = 0, D = 0;
};
struct TV2TextData : Tv2ThingData {
  float LetterSpacing = 0, LineDistance = 0, BoxWidth = 0;
  int16_t Mode = 0;
  std::array<float, 7> Tabs{};
  bool BoxMode = false;
  std::vector<TV2TextChar> Chars;
};
struct TV2TextPathData : TV2CurveData {
  std::vector<TV2TextChar> Chars;
};
// Things carrying a list of curves: the matrix and the warps.
struct TV2CurveHolder : Tv2ThingData {
  std::vector<float> Values;
  std::vector<std::unique_ptr<TV2CurveData>> Curves;
};
struct TV2MatrixData : TV2CurveHolder {};
struct TV2WarpData : TV2CurveHolder {
  bool Flag = false;
};
struct TV2WarpCircleData : TV2WarpData {};
struct TV2WarpArcData : TV2WarpCircleData {
  std::unique_ptr<TV2TextPathData> TextPath;
};
struct TV2WarpSkirtData : TV2WarpData {};
struct TV2WarpTrapData : TV2WarpData {};
struct TV2WarpFlagData : TV2WarpData {};
struct TV2BabyPageData : Tv2ThingData {
  int16_t PageNumber = 0;
};
struct TV2PicBoxData : Tv2ThingData {
  std::string FileName;
  bool Embedded = false;
  std::vector<uint8_t> Image;  // the embedded image file
};

struct TV2RFontObj {
  std::string FaceName;
  uint8_t Style = 0;
  uint8_t FontNo = 0;
};

struct TV2PageObjData {
  float Width = 1000, Height = 1000;
  std::vector<uint8_t> PageData;
  std::vector<std::unique_ptr<Tv2ThingData>> Things;
};

struct TV2Document {
  int32_t Kind = kV2KindDocument;
  std::vector<TV2RFontObj> Fonts;
  std::vector<TV2PageObjData> Pages;
  std::vector<uint8_t> DocData;
  std::vector<std::string> DocStrings;
};

}  // namespace zn
