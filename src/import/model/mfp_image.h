#pragma once
// TmfpImage: a bitmap item of the intermediate vector model (mfp_logo.h).
// The part SrcRect of the bitmap (pixels) is stretched onto DstRect (item
// coordinates); an optional clip path in item coordinates cuts it. An image
// has no colours of its own.
#include <cstdint>
#include <memory>

#include "foundation/bitmap/bitmap32.h"
#include "import/model/mfp_logo.h"

namespace zn {

struct TmfpIntRect {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

class TmfpImage final : public TmfpGeneric {
 public:
  // Both take over what they are given and drop what they replace.
  void SetBitmap(std::unique_ptr<TBitmap32> bitmap) { bitmap_ = std::move(bitmap); }
  void SetClipPath(std::unique_ptr<TVectorPath> path) { clipPath_ = std::move(path); }
  const TBitmap32* GetBitmap() const { return bitmap_.get(); }
  const TVectorPath* GetClipPath() const { return clipPath_.get(); }

  TmfpIntRect SrcRect;
  TmfpIntRect DstRect;

 private:
  std::unique_ptr<TBitmap32> bitmap_;
  std::unique_ptr<TVectorPath> clipPath_;
};

}  // namespace zn
