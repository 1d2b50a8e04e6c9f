#pragma once
// The placement of an object as properties: width 10060, height 10061,
// x 10064, y 10065, angle 10066 and skew 10067 (10062 and 10063 are not
// placement properties). Shared by the size block and every shape block.
#include <cstdint>

#include "geometry/affine_matrix.h"

namespace zn {

class TData;
class TDataList;

enum : int32_t {
  kPropWidth = 10060,
  kPropHeight = 10061,
  kPropPosX = 10064,
  kPropPosY = 10065,
  kPropAngle = 10066,
  kPropSkew = 10067,
};

bool IsPlacementPropId(int32_t id);
// Width and height as the base size times the scales, position and angles
// from the decomposition of M.
void PublishPlacementProps(TDataList& list, const TAffineMatrix& m, bool onlyExisting, float baseW,
                           float baseH);
// Applies a placement edit to M (or, with ScaleBase, a size edit to the base
// size). True for every placement ID, whether or not anything changed;
// Changed tells. A width or height below 1 in magnitude, or one on an axis of
// almost no scale, changes nothing.
bool ApplyPlacementPropEdit(const TData& data, TAffineMatrix& m, float& baseW, float& baseH, bool scaleBase,
                            bool& changed);

}  // namespace zn
