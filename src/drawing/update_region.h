#pragma once
// TUpdateRegion: the invalid areas of one view, one update list per drawing
// quality in use, and the view's job source for the background painter.
//
// The region gives the painter a job for its top area at a quality; the area
// stays invalid until the job's result comes back, so a cancelled or lost job
// leaves it to be painted again. Every change of the lists runs inside
// BeginUpdate / EndUpdate, whose outermost end tells the painter how the
// count of areas changed.
//
// A painter that fails again and again on the same area would make it be
// retried at every idle moment for ever: after kMaxPaintFailures failed jobs
// for one area and quality, the region gives up on it, reports it once, and
// hands the view a placeholder result instead (kFailedAreaColor).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/draw_result.h"
#include "drawing/draw_types.h"
#include "drawing/paint_job.h"
#include "drawing/update_list.h"
#include "foundation/delegate.h"

namespace zn {

class TBackgroundPainter;
class TDrawSurface32;

inline constexpr int32_t kMaxPaintFailures = 3;
inline constexpr uint32_t kFailedAreaColor = 0xFFD8D8D8;

class TUpdateRegion {
 public:
  using TPaintResultEvent = TDelegate<void(TDrawResult*)>;
  using TCreateSurfaceEvent = TDelegate<std::unique_ptr<TDrawSurface32>(const TRect&, TDrawQuality)>;
  using TGetPaintersEvent = TDelegate<void(TDrawQuality, TStagePainterList&)>;
  using TGetStagesEvent = TDelegate<void(TDrawQuality, TPaintStageArray&)>;

  // Disabled, no qualities; registered as a source of Painter when given.
  explicit TUpdateRegion(TBackgroundPainter* painter);
  // Detaches the result proxy (late results reach nobody), drops the lists
  // and unregisters from the painter.
  ~TUpdateRegion();
  TUpdateRegion(const TUpdateRegion&) = delete;
  TUpdateRegion& operator=(const TUpdateRegion&) = delete;

  // R becomes invalid at every quality in use / at those of Mask.
  void Invalidate(const TRect& r);
  void InvalidateQualities(const TRect& r, TDrawQualitys mask);
  void InvalidateAll();
  void InvalidateTiled(int32_t tileSize, TDrawQualitys mask);
  void Clear();
  // Sizes the lists without invalidating anything.
  void SetSize(int32_t width, int32_t height);
  // Moves the areas with the view's contents; the uncovered bands become
  // invalid.
  void Scroll(int32_t dx, int32_t dy);

  int32_t AreaCount() const;
  TDrawQualitys NonEmptyQualities() const;

  bool Enabled() const { return enabled_; }
  // A change clears every list.
  void SetEnabled(bool value);
  bool Priority() const { return priority_; }
  // Makes the region the painter's priority region, or not.
  void SetPriority(bool value);
  TDrawQualitys Qualities() const { return qualities_; }
  // Drops the lists of qualities outside Mask, creates the missing ones.
  void SetQualities(TDrawQualitys mask);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The list of Quality, or null for a quality not in use.
  TUpdateList* List(TDrawQuality quality) const { return lists_[quality].get(); }

  void BeginUpdate();
  void EndUpdate();

  // The job source: a job for the top area of Quality, or none.
  std::unique_ptr<TPaintJob> GetJob(TDrawQuality quality, TBackgroundPainter* painter);
  // Receives the results of the region's jobs (through Notify).
  void OnJobDone(TDrawResult* result);

  TBackgroundPainter* const Painter;
  const TRef<IDrawResultNotify> Notify;
  TPaintResultEvent OnPaintResult;
  TCreateSurfaceEvent OnCreateSurface;
  TGetPaintersEvent OnGetPainters;
  TGetStagesEvent OnGetStages;

 private:
  struct TFailedArea {
    TDrawQuality Quality;
    TRect Rect;
    int32_t Count;
  };

  // Calls Change on every list of Mask in use, inside BeginUpdate/EndUpdate.
  template <class TChange>
  void ChangeLists(TDrawQualitys mask, TChange change);
  void OnPaintFailed(TDrawResult& result, const TPaintJobInfo& info);
  // Forgets the failures of areas that R touches (all of them for null).
  void ForgetFailures(const TRect* r);

  std::array<std::unique_ptr<TUpdateList>, kDrawQualityCount> lists_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t savedCount_ = 0;
  int32_t updateCount_ = 0;
  bool enabled_ = false;
  bool priority_ = false;
  TDrawQualitys qualities_;
  std::vector<TFailedArea> failures_;
};

}  // namespace zn
