// TFillStyle: texture placement as scale and angle for the property panels.
#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "geometry/fill/fill_data_ids.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_style.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

// The texture's three placement points on the page.
TTriPoints TexturePagePoints(const TFillPosInfo& info) {
  // Works from the inside out: the fill matrix becomes three points, these are mapped to the
  // texture bounds, and the object matrix carries them to the page. ApplyTextureData goes back
  // through the same steps in reverse order.
  return AffineTransformTriPoints(info.ObjectMatrix,
                                  MapPointsToRect(info.TextureBounds, FillMatrixToTriPoints(info.FillMatrix)));
}

// The texture's page axes decomposed.
TAffineParams TextureAxes(const TTriPoints& page) {
  // Subtracting the origin leaves pure directions. Points (5,5), (7,5) and (5,8) give the axes
  // (2,0) and (0,3), wherever the texture lies on the page.
  const TPoint2D x = VecSub(page.P1, page.P0);
  const TPoint2D y = VecSub(page.P2, page.P0);
  TAffineParams p;
  AffineDecompose({0, 0, x.X, x.Y, y.X, y.Y}, p);
  return p;
}

}  // namespace

bool TFillStyle::IsTextureDataID(int32_t id) {
  return id == kTextureScaleXDataID || id == kTextureScaleYDataID || id == kTextureAngleDataID;
}

void TFillStyle::PublishTextureData(const TFillPosInfo& info, TDataList& list, bool onlyExisting) {
  if (zn::GetFillKind(info.FillRef) != fkTexture) return;
  const TAffineParams p = TextureAxes(TexturePagePoints(info));
  list.SetFloat(kTextureScaleXDataID, static_cast<float>(p.ScaleX), onlyExisting);
  list.SetFloat(kTextureScaleYDataID, static_cast<float>(p.ScaleY), onlyExisting);
  list.SetFloat(kTextureAngleDataID, static_cast<float>(p.Angle), onlyExisting);
}

bool TFillStyle::ApplyTextureData(const TFillPosInfo& info, const TData* item, TAffineMatrix& m) {
  // M is set before any test, so a caller that gets false still holds the unchanged fill matrix.
  m = info.FillMatrix;
  float value = 0;
  if (!item || zn::GetFillKind(info.FillRef) != fkTexture || !IsTextureDataID(item->ID) || !item->GetFloat(value))
    return false;
  const TTriPoints page = TexturePagePoints(info);
  // All parameters are taken from the present placement and one is replaced, so the other scale,
  // the angle and the skew carry over.
  TAffineParams p = TextureAxes(page);
  if (item->ID == kTextureScaleXDataID)
    p.ScaleX = value;
  else if (item->ID == kTextureScaleYDataID)
    p.ScaleY = value;
  else
    p.Angle = value;
  TAffineMatrix axes;
  AffineBuild(axes, static_cast<float>(p.ScaleX), static_cast<float>(p.ScaleY), 0, 0, static_cast<float>(p.Angle),
              static_cast<float>(p.Skew));
  // The texture keeps its origin on the page.
  const TTriPoints moved{page.P0, VecAdd(page.P0, {axes.M11, axes.M12}), VecAdd(page.P0, {axes.M21, axes.M22})};
  // The inverse object matrix brings the page points back to the object before they are expressed
  // relative to the texture bounds.
  const TTriPoints local = AffineTransformTriPoints(AffineInvert(info.ObjectMatrix), moved);
  m = TriPointsToFillMatrix(MapPointsFromRect(info.TextureBounds, local));
  return true;
}

}  // namespace zn
