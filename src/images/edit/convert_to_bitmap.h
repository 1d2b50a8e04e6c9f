#pragma once
// Converting drawable objects into one image object: the sizes the
// "Convert to Bitmap" dialog offers (resolution choices, pixel width and
// height, size on disk) and the conversion itself, which draws the objects
// over their bounds into a bitmap and places the picture on those bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/interface_list.h"
#include "geometry/vector2d.h"
#include "images/zn_image_shape.h"

namespace zn {

// No side of a converted bitmap exceeds this many pixels.
inline constexpr int32_t kMaxConvertSide = 5000;
// Typed pixel sizes above this are refused.
inline constexpr int32_t kMaxConvertEntry = 20000;
// Bitmaps of more pixels are shown in red (a warning only).
inline constexpr int64_t kLargeConvertPixels = 25'000'000;
inline constexpr float kMmPerInch = 25.4f;
inline constexpr float kDefaultConvertDpi = 300;

// The resolution list: "Automatic", "Low Quality ", "Normal Quality", "High
// Quality", "Custom.."; its dots per inch.
inline constexpr int32_t kResolutionChoiceCount = 5;
inline constexpr int32_t kCustomResolution = 4;
const char* ResolutionChoiceCaption(int32_t index);
float ResolutionChoiceDpi(int32_t index);

// The dialog's numbers. Resolution is in pixels per millimetre of the
// bounds; the list's choices follow the document's reference scale
// (ScaleFactor), typed resolutions are taken as they are.
class TConvertSizes {
 public:
  TConvertSizes(const TRect2D& bounds, float scaleFactor);

  void ChooseResolution(int32_t index);
  // The typed value when it gives a new size (1 to 20000 pixels) or a
  // resolution above 0; otherwise the fields show the present size again.
  // True when the resolution changed.
  bool EditWidth(double pixels);
  bool EditHeight(double pixels);
  bool EditResolutionDpi(double dpi);

  int32_t Choice() const { return choice_; }
  float Resolution() const { return resolution_; }
  float ResolutionDpi() const { return resolution_ * kMmPerInch; }
  int32_t PixelWidth() const;
  int32_t PixelHeight() const;
  bool IsLarge() const { return int64_t(PixelWidth()) * PixelHeight() > kLargeConvertPixels; }
  // Four bytes a pixel, in "Kb" or, beyond 1024 of them, "Mb".
  std::string SizeOnDiskText() const;
  const TRect2D& Bounds() const { return bounds_; }

 private:
  bool EditSide(double pixels, float side);

  TRect2D bounds_;
  float scaleFactor_;
  float resolution_ = 1;
  int32_t choice_ = 0;
};

// Pixels of alpha 0, 1 or 2 become transparent white: what anti-aliasing
// leaves so faint carries no colour worth keeping.
void ClearFaintPixels(TBitmap32& bitmap);

// The objects of List that draw, in list order, and the box of those that
// report bounds (bounds at -99999 or less on the left are skipped).
std::vector<TRef<IInterface>> FilterDrawables(const TInterfaceList& list);
TRect2D ObjectsBounds(const std::vector<TRef<IInterface>>& objects);
// Each object drawn through Placement (bounds onto the bitmap's pixels).
void DrawObjectsToBitmap(const std::vector<TRef<IInterface>>& objects, TBitmap32& bitmap,
                         const TAffineMatrix& placement);

struct TConvertOptions {
  bool Opaque = false;
  TColor32 BackColor = 0xFFFFFFFF;
  float PixelsPerUnit = 0;  // 0: 300 dpi over the reference scale
};

// The pixel size a conversion of Bounds at P pixels per unit makes (P lowered
// so that no side exceeds 5000); (0, 0) for bounds without area.
TPoint ConvertPixelSize(const TRect2D& bounds, float pixelsPerUnit);

// The objects drawn into a new image object placed on their bounds; null
// when there is nothing to draw or the picture cannot be made. Opaque
// conversions have no mask; transparent ones switch the mask on.
TRef<TznImageShape> ConvertObjectsToImage(const std::vector<TRef<IInterface>>& objects, const TConvertOptions& options,
                                          float defaultPixelsPerUnit);

}  // namespace zn
