/*
 * Runs one image object through the editor: Setup renders the object's picture into source_, the
 * job makers wrap an operation with its settings, TakeOutcome stores what a job returned, and
 * CommitResult builds the new object. Setup has to succeed before a job is made, because the jobs
 * read the shared source_. The palette of a colour reduction is kept between jobs so that
 * OptimizeJob can refine it.
 */
#include "images/edit/image_edit_session.h"

#include <algorithm>
#include <cmath>

#include "images/filters/image_edit_render.h"
#include "images/filters/image_effects.h"

namespace zn {

namespace {

float SideLength(const TPoint2D& a, const TPoint2D& b) { return float(PtDist(a, b)); }

}  // namespace

int32_t ClampColorCount(float value) {
  if (!std::isfinite(value)) return kMinColorCount;
  return int32_t(std::lround(std::clamp(value, float(kMinColorCount), float(kMaxColorCount))));
}

// The old result and palette are dropped before rendering, so a failed load cannot offer them for
// the new object. Sizes gets the pixel size together with the lengths of the frame's two sides as
// placed.
bool TImageEditSession::Setup(TImageEditMode mode, TRef<TznImageShape> shape) {
  mode_ = mode;
  shape_ = std::move(shape);
  result_.reset();
  palette_.reset();
  std::unique_ptr<TBitmap32> source = RenderImageShape(shape_.get(), false, true);
  if (!source || source->Empty()) return false;
  const TTriPoints frame = shape_->GetImageFrame();
  Sizes.Init(source->Width(), source->Height(), SideLength(frame.P0, frame.P1), SideLength(frame.P0, frame.P2));
  Crop = {source->Width(), source->Height()};
  source_ = std::move(source);
  Operation = mode == TImageEditMode::ReduceColors ? kEditOpReduceColors : kEditOpBlur;
  return true;
}

TImageEditMode TImageEditSession::PageMode() const {
  return mode_ == TImageEditMode::Crop || mode_ == TImageEditMode::Resample ? mode_ : TImageEditMode::Adjust;
}

// The lambda shares ownership of the source bitmap and copies the settings, so a later Setup or a
// moved slider does not disturb a running job.
TEditJob TImageEditSession::AdjustJob() const {
  return [source = source_, adjust = Adjust] { return TEditOutcome{AdjustBitmap(*source, adjust), std::nullopt}; };
}

TEditJob TImageEditSession::BlurJob() const {
  const float radius = std::clamp(BlurRadius, 0.0f, kMaxBlurRadius);
  return [source = source_, radius, channels = Channels] {
    return TEditOutcome{BlurBitmapChannels(*source, radius, channels), std::nullopt};
  };
}

TEditJob TImageEditSession::ReduceColorsJob() const {
  // The palette lives on from one reduction to the next, as its random
  // sequence does.
  TColorPallete palette = palette_.value_or(TColorPallete());
  // The lambda is mutable because the reduction updates its captured palette, which is then moved
  // into the outcome. Run such a job once: a second run would start from a moved-from palette.
  return [source = source_, count = ColorCount, palette]() mutable {
    auto result = std::make_unique<TBitmap32>();
    ReduceColorCount(*source, count, palette, *result);
    return TEditOutcome{std::move(result), std::move(palette)};
  };
}

TEditJob TImageEditSession::OptimizeJob(int32_t passes) const {
  // Without a palette the job gives an empty outcome, and TakeOutcome then clears the result.
  if (!palette_) return [] { return TEditOutcome{}; };
  return [source = source_, passes, fast = FastSamples, palette = *palette_]() mutable {
    auto result = std::make_unique<TBitmap32>();
    OptimizePalette(*source, passes, fast, palette, *result);
    return TEditOutcome{std::move(result), std::move(palette)};
  };
}

TEditJob TImageEditSession::EffectJob() const {
  // Blur and colour reduction come first in the list, so operation 2 is effect 0. Operation 0
  // would give -2, which fails the range test below and leaves a plain copy.
  const int32_t index = Operation - kEditOpFirstEffect;
  const int32_t position = std::clamp(EffectPosition, 0, 255);
  return [source = source_, index, position] {
    auto result = std::make_unique<TBitmap32>(*source);
    if (index >= 0 && index < kImageEffectCount) ApplyImageEffect(*result, TImageEffect(index), position);
    return TEditOutcome{std::move(result), std::nullopt};
  };
}

TEditJob TImageEditSession::ResampleJob() const {
  // An empty function is returned here, so callers must test the job before running it, as
  // CommitResult does.
  if (Sizes.NewWidth <= 0 || Sizes.NewHeight <= 0 || Sizes.NewWidth > kMaxResampleSide ||
      Sizes.NewHeight > kMaxResampleSide)
    return nullptr;
  return [source = source_, sizes = Sizes, filter = Filter] { return TEditOutcome{sizes.Resample(*source, filter), std::nullopt}; };
}

void TImageEditSession::TakeOutcome(TEditOutcome outcome) {
  result_ = std::move(outcome.Result);
  // An outcome without a palette leaves the stored one, so a blur after a reduction does not stop
  // a later OptimizeJob.
  if (outcome.Palette) palette_ = std::move(outcome.Palette);
}

void TImageEditSession::ResetResult() {
  // The copy counts as a result: CommitResult on the adjust page then builds an object instead of
  // reporting that nothing was changed.
  if (source_) result_ = std::make_unique<TBitmap32>(*source_);
}

// Needs source_ and shape_, which CommitResult checks first.
TRef<TznImageShape> TImageEditSession::CommitCrop(std::string& error) {
  std::unique_ptr<TBitmap32> cropped = Crop.Crop(*source_);
  if (!cropped) {
    error = "The crop keeps the whole picture.";
    return nullptr;
  }
  const TAffineMatrix placement = shape_->GetPlacement();
  const TRect r = Crop.Rect();
  auto map = [&placement](int32_t x, int32_t y) { return AffineTransformPt(placement, {float(x), float(y)}); };
  // Three crop corners go through the old placement, so the kept part stays where it was. With a
  // placement that only shifts by (100, 50), a crop from (10, 20) to (60, 80) gives (110, 70),
  // (160, 70) and (110, 130); the new placement maps the 50 x 60 picture onto them.
  const TTriPoints target{map(r.Left, r.Top), map(r.Right, r.Top), map(r.Left, r.Bottom)};
  TRef<TznImageShape> shape = MakeEditedImageShape(*shape_, *cropped, error);
  if (!shape) return nullptr;
  const auto w = float(cropped->Width()), h = float(cropped->Height());
  TAffineMatrix newPlacement;
  AffineMapTriPoints({TPoint2D{0, 0}, TPoint2D{w, 0}, TPoint2D{0, h}}, target, newPlacement);
  shape->GetPicData().SetPlacement(newPlacement);
  shape->ResetClipCurve();
  shape->GetPicData().ClearChangeMasks();
  return shape;
}

TRef<TznImageShape> TImageEditSession::CommitResult(std::string& error) {
  if (!source_ || !shape_) {
    error = "There is no picture to edit.";
    return nullptr;
  }
  // Only the adjust page uses result_. Crop and resample work from the source and the current
  // settings at this moment, the resampling in place on the calling thread.
  switch (PageMode()) {
    case TImageEditMode::Crop:
      return CommitCrop(error);
    case TImageEditMode::Resample: {
      const TEditJob job = ResampleJob();
      std::unique_ptr<TBitmap32> resampled = job ? job().Result : nullptr;
      if (!resampled) {
        error = "The picture cannot be resampled to that size.";
        return nullptr;
      }
      return MakeResampledImageShape(*shape_, *resampled, error);
    }
    default:
      if (!result_) {
        error = "Nothing was changed.";
        return nullptr;
      }
      return MakeEditedImageShape(*shape_, *result_, error);
  }
}

}  // namespace zn
