#pragma once
// The working state of the image editor on one image object: the object's
// picture (Source), the picture of the last operation (Result), and the
// settings of the crop, resample, adjust and advanced pages. Every operation
// starts again from Source, so operations never pile up.
//
// Operations are made as jobs: a job holds its own copy of what it reads, so
// the dialog can run it on a worker thread while the user goes on editing,
// and hand the outcome back on the GUI thread (TakeOutcome). Tests run jobs
// in place.
//
// CommitResult builds the new image object on acceptance; null (with the
// reason) when nothing changed or the result cannot be made.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "images/edit/crop_box.h"
#include "images/edit/image_edit_view.h"
#include "images/filters/bitmap_resample.h"
#include "images/filters/channel_blur.h"
#include "images/filters/colour_adjust.h"
#include "images/filters/colour_quantiser.h"
#include "images/filters/resample_sizes.h"
#include "images/zn_image_shape.h"

namespace zn {

// 4 and 5 are the adjust mode opened on the blur or the colour reduction.
enum class TImageEditMode : int32_t { Crop = 1, Resample = 2, Adjust = 3, Blur = 4, ReduceColors = 5 };

// The operation list of the advanced page: blur, colour reduction, then the
// image effects in their order.
inline constexpr int32_t kEditOpBlur = 0;
inline constexpr int32_t kEditOpReduceColors = 1;
inline constexpr int32_t kEditOpFirstEffect = 2;

inline constexpr float kMaxBlurRadius = 10;
inline constexpr int32_t kMinColorCount = 2;
inline constexpr int32_t kMaxColorCount = 999;

struct TEditOutcome {
  std::unique_ptr<TBitmap32> Result;
  // The colour reduction's palette, kept for later optimisation.
  std::optional<TColorPallete> Palette;
};
using TEditJob = std::function<TEditOutcome()>;

class TImageEditSession {
 public:
  // Loads the object's picture (mask applied, colour settings left out) and
  // sets every page to its start. False without a picture.
  bool Setup(TImageEditMode mode, TRef<TznImageShape> shape);

  TImageEditMode Mode() const { return mode_; }
  // Crop, resample or adjust: the page set the mode shows.
  TImageEditMode PageMode() const;
  const TBitmap32* Source() const { return source_.get(); }
  const TBitmap32* Result() const { return result_.get(); }
  // What the "after" view shows: the result when there is one.
  const TBitmap32* AfterPicture() const { return result_ ? result_.get() : source_.get(); }
  TznImageShape* Shape() const { return shape_.get(); }
  bool HasPalette() const { return palette_.has_value(); }

  // The jobs of the pages, each on a copy of the current settings.
  TEditJob AdjustJob() const;
  TEditJob BlurJob() const;
  TEditJob ReduceColorsJob() const;
  // Passes of refinement of the palette that the reduction made; a job that
  // gives no result without one.
  TEditJob OptimizeJob(int32_t passes) const;
  // The effect of the current operation (kEditOpFirstEffect on) at
  // EffectPosition.
  TEditJob EffectJob() const;
  // Null when the new size lies outside 1..16000.
  TEditJob ResampleJob() const;
  // A job's outcome becomes the result (an empty outcome leaves none).
  void TakeOutcome(TEditOutcome outcome);
  // "Reset" of the advanced page: the result becomes a copy of the source.
  void ResetResult();

  // The new object, or null with Error when nothing changed or the picture
  // cannot be made (the dialog then ends as cancelled).
  TRef<TznImageShape> CommitResult(std::string& error);

  TCropBox Crop;
  TResampleSizes Sizes;
  TStretchFilter Filter = kDefaultStretchFilter;
  TImageAdjustments Adjust;
  float BlurRadius = 5;
  TBlurChannels Channels;
  int32_t ColorCount = 16;
  bool FastSamples = true;
  int32_t Operation = kEditOpBlur;
  int32_t EffectPosition = 0;
  TImageEditView View;

 private:
  TRef<TznImageShape> CommitCrop(std::string& error);

  TImageEditMode mode_ = TImageEditMode::Adjust;
  TRef<TznImageShape> shape_;
  std::shared_ptr<const TBitmap32> source_;
  std::unique_ptr<TBitmap32> result_;
  std::optional<TColorPallete> palette_;
};

// The colour count as the field gives it: rounded, at least 2, at most 999.
int32_t ClampColorCount(float value);

}  // namespace zn
