#pragma once
// Glyph outlines as the font objects hand them to the text object: a
// TGMFPathList of layers (TGMFPath), each a painter path in em units (x to the
// right, y downward, baseline at y = 0) with its bounds and optional brushes.
// A TrueType glyph is one outline layer; a 3-D font glyph adds an image layer
// that paints its shading through a texture.
//
// Layers and lists are counted objects. A font object hands out a new list
// per request; the receiver releases it. Missing paths, brushes, pens or
// matrices make the affected step do nothing; no operation throws.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

class QBrush;
class QPainter;
class QPainterPath;
class QPen;

namespace zn {

// Layer kinds.
inline constexpr int32_t kOutlineLayer = 0;
inline constexpr int32_t kImageLayer = -1;

class TGMFPath : public TRefObj {
 public:
  TGMFPath();
  ~TGMFPath() override;

  // Corner form (left, top, right, bottom); the empty rectangle at creation.
  TRect2D Bounds;
  // ARGB colour of the layer; a 3-D font keeps its face colour here.
  uint32_t Colour = 0;
  // kOutlineLayer or kImageLayer.
  int32_t Kind = kOutlineLayer;

  const QPainterPath* Path() const { return path_.get(); }
  const QBrush* OwnBrush() const { return ownBrush_.get(); }
  const QBrush* TextureBrush() const { return textureBrush_.get(); }
  const TBitmap32* TextureBitmap() const { return textureBitmap_.get(); }

  // Replaces the path (null: an image layer drawn as its Bounds).
  void SetPath(std::unique_ptr<QPainterPath> path);
  // A fill brush of the layer's own, which DrawLayers also keeps for the
  // layers after it.
  void SetOwnBrush(std::unique_ptr<QBrush> brush);
  // Replaces the texture brush; the old brush goes with its bitmap.
  void SetTextureBrush(std::unique_ptr<QBrush> brush);
  // Drops the texture, then (for a bitmap) takes the bitmap over and tiles
  // it so that its pixel (u, v) lands at (OffsetX + u ScaleX, OffsetY + v ScaleY).
  void SetTexture(std::unique_ptr<TBitmap32> bitmap, float offsetX, float offsetY, float scaleX, float scaleY);

  // Point within a band of width Tolerance centred on the outline. False
  // for an image layer, without path, or for an almost-zero tolerance.
  bool HitOutline(const TPoint2D& point, float tolerance) const;
  // Point inside the path by its fill rule. False for an image layer or
  // without path.
  bool HitInside(const TPoint2D& point) const;

 private:
  std::unique_ptr<QPainterPath> path_;
  std::unique_ptr<QBrush> ownBrush_;
  std::unique_ptr<QBrush> textureBrush_;
  std::unique_ptr<TBitmap32> textureBitmap_;
};

class TGMFPathList : public TRefObj {
 public:
  // Appends the layer; the caller's reference passes to the list.
  void Add(TRef<TGMFPath> path);
  int32_t GetCount() const { return static_cast<int32_t>(paths_.size()); }
  // Borrowed; null out of range.
  TGMFPath* GetPath(int32_t index) const;

  // Any layer's test answers true.
  bool HitOutline(const TPoint2D& point, float tolerance) const;
  bool HitInside(const TPoint2D& point) const;

  // A copy of the first outline layer's path mapped by Matrix, owned by the
  // caller; null without matrix or without such a layer.
  std::unique_ptr<QPainterPath> GetTransformedPath(const IMatrix* matrix) const;

  // Draw, DrawLayers and DrawImageLayers map the em coordinates by Matrix
  // (none: as they are) in front of the painter's world transform, and give
  // the painter its own transform back however they end.
  //
  // Every layer with a path: filled with Brush, then outlined with Pen.
  void Draw(QPainter& graphics, const QPen* pen, const IMatrix* matrix, const QBrush* brush) const;
  // Outline layers with a path: filled with the current brush (Brush, until
  // a layer with an own brush replaces it for itself and the layers after
  // it), then with the layer's texture, then outlined with Pen.
  void DrawLayers(QPainter& graphics, const QPen* pen, const IMatrix* matrix, const QBrush* brush) const;
  // The outline layers' paths mapped by Matrix and outlined with Pen,
  // leaving the world transform alone; nothing without Pen or Matrix.
  void DrawOutlines(QPainter& graphics, const QPen* pen, const IMatrix* matrix) const;
  // Image layers with a texture: their path, or without one their Bounds,
  // filled with the texture.
  void DrawImageLayers(QPainter& graphics, const IMatrix* matrix) const;

 private:
  std::vector<TRef<TGMFPath>> paths_;
};

}  // namespace zn
