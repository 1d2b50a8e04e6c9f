#pragma once
// The crop rectangle of the image editor: four margins in source pixels of a
// W x H picture, the handles the mouse grabs in the view, dragging them,
// the washed-out overlay outside the rectangle, and the cropped picture.
#include <cstdint>
#include <memory>

#include "foundation/bitmap/bitmap32.h"
#include "images/edit/image_edit_view.h"

namespace zn {

// Handle codes: edges add up at the corners; 16 is the centre (move).
enum : int32_t {
  kCropNone = 0,
  kCropTop = 1,
  kCropRight = 2,
  kCropBottom = 4,
  kCropLeft = 8,
  kCropMove = 16,
};
// How near (view pixels) the mouse must come to an edge or the centre.
inline constexpr int32_t kCropHandleReach = 8;

struct TCropBox {
  int32_t Width = 0, Height = 0;  // the source's size
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  TRect Rect() const { return {Left, Top, Width - Right, Height - Bottom}; }
  int32_t CropWidth() const { return Width - Left - Right; }
  int32_t CropHeight() const { return Height - Top - Bottom; }
  // The width field: the right margin follows, the left stays.
  void SetCropWidth(int32_t w) { Right = Width - Left - w; }
  void SetCropHeight(int32_t h) { Bottom = Height - Top - h; }
  void Reset() { Left = Top = Right = Bottom = 0; }

  // The handle code under view point P.
  int32_t HitHandle(const TImageEditView& view, const TPoint2D& p) const;
  // Moves the margins of Handle to view point P (clamped to the picture's
  // pixels); the margins may cross and are put in order only by Crop.
  void Drag(int32_t handle, const TImageEditView& view, const TPoint2D& p);
  // The margins made consistent and the cropped picture; null when the
  // crop leaves nothing or keeps the whole picture.
  std::unique_ptr<TBitmap32> Crop(const TBitmap32& source);
};

// Washes out the parts of the view's picture outside the crop rectangle
// (each pixel shifted right by 2 bits, then or'ed with light grey), outlines
// the rectangle, runs guide lines from its edges to the picture's border
// and marks its centre with a cross.
void DrawCropOverlay(TBitmap32& target, const TCropBox& crop, const TImageEditView& view);

}  // namespace zn
