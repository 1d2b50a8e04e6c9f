#pragma once
// TcmfRender paints an output tree into a 32-bit bitmap: filled paths with
// solid, gradient, texture and hatch fills, hairlines, outline shapes and
// placed images. It only reads the tree; every fill reference of the nodes
// must already point into the tree's own colour, gradient and texture lists.
//
// The target's pixels are painted as premultiplied ARGB (the same words as
// straight ARGB wherever a pixel is opaque, as on a page painted onto white).
// Missing pieces paint nothing: a missing tree ends the render; a node whose
// brush, colour, gradient, texture or image is missing is skipped; a colour
// index outside the colour list paints black. Compositing is not gamma
// corrected.
//
// With the colour index map switched on, a fill or outline of a colour from
// the tree's colour list is not painted: its pixels become transparent white
// and the index map records the colour's id there, so that a RIP can lay the
// spot colour itself.
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/byte_map.h"
#include "foundation/release_obj.h"
#include "geometry/matrix_obj.h"
#include "output/metafile/cmf_file.h"
#include "resources/colour/colour_converter.h"

class QPainter;
class QPainterPath;

namespace zn {

class TBorrowedFillBrush;
using TcmfBrush = TBorrowedFillBrush;

// Nodes within this distance of the origin are all considered by default.
inline constexpr float kCmfDefaultCull = 100000;

class TcmfRender : public TRefObj {
 public:
  TcmfRender();

  // Renders File into Target through Matrix (page millimetres to target
  // pixels), culling what lies wholly outside the target.
  void RenderInto(const TcmfFile* file, TBitmap32* target, TRef<IMatrix> matrix);
  // Paints File into Target with the fields as they are; nothing without a
  // file, a target of some size or a matrix.
  void Render();

  // The fill brush of Attrs as Render paints it over Area (target pixels;
  // rendered gradients and clamped textures cover only that); null where
  // nothing is painted.
  TRef<TcmfBrush> MakeFillBrush(const TcmfNodeAttrs& attrs, const TRect2D& area) const;
  // The brush of an outline shape; null for none.
  TRef<TcmfBrush> MakeOutlineBrush(int32_t ref) const;
  // The colour of a hairline in line mode; 0 for none.
  uint32_t LineColorOf(int32_t ref) const;
  // The RGB of colour-list entry Index; 0 (black) when missing.
  uint32_t ColorOf(int32_t index) const;
  // The recorded id of the colour-list entry a colour reference names; -1
  // for any other reference.
  int32_t SpotIndexOf(int32_t ref) const;

  TRef<IMatrix> Matrix;
  TBitmap32* Target = nullptr;
  TRect2D CullRect{-kCmfDefaultCull, -kCmfDefaultCull, kCmfDefaultCull, kCmfDefaultCull};
  const TcmfFile* File = nullptr;
  TRect2D TargetRect;
  // Anti-aliased, smoothly interpolated painting.
  bool Smooth = true;
  // Output rather than preview: the contour-cut and under-base hatches are
  // left out and the registration colour fills black.
  bool PrintMode = false;
  bool IndexMapOn = false;
  // Of the target's size; borrowed.
  TByteMap* IndexMap = nullptr;

 protected:
  ~TcmfRender() override = default;

 private:
  void DrawNode(QPainter& graphics, const TcmfGeneric* node);
  void DrawGeoNode(QPainter& graphics, const TcmfGeo& node);
  void DrawImageNode(QPainter& graphics, const TcmfImage& node);
  // Paints Curve's area (even-odd) as index Index: transparent white
  // target pixels and the index byte in the map.
  void FillIndexMap(const TGeoCurve& curve, int32_t index);
  TRef<TcmfBrush> SystemColorBrush(int32_t code, bool forOutline) const;
  TRef<TcmfBrush> GradientBrush(const TcmfNodeAttrs& attrs, const TRect2D& area) const;
  TRef<TcmfBrush> TextureBrush(const TcmfNodeAttrs& attrs, const TRect2D& area) const;

  TRef<TStandardColorConverter> converter_;
};

// ((255 - Transparency) << 24) | (Color & $FFFFFF); Transparency 0..255.
TRef<TcmfBrush> CreateCmfSolidBrush(uint32_t color, int32_t transparency);

}  // namespace zn
