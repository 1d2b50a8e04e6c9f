/*
 * Tracks what must be repainted in one update list per draw quality and feeds it to the background
 * painter as jobs. The painter calls GetJob, which offers the top area but leaves it listed;
 * OnJobDone removes it once its result arrives. Changes to the areas are bracketed by BeginUpdate
 * and EndUpdate, so the painter hears of the net change once. Areas whose painting fails are
 * counted and finally filled with a placeholder.
 */
#include "drawing/update_region.h"

#include <algorithm>
#include <string>

#include "drawing/background_painter.h"
#include "drawing/draw_surface32.h"
#include "foundation/assertion.h"
#include "foundation/update_scope.h"
#include "geometry/vector2d.h"
#include "platform/debug_output.h"

namespace zn {

namespace {

const TDrawQualitys kAllQualities = TDrawQualitys::Range(dqNone, dqHighQuality);

std::string RectText(const TRect& r) {
  return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " +
         std::to_string(r.Bottom) + ")";
}

}  // namespace

// Jobs carry Notify and may finish after the region is gone, which is why the destructor clears
// its handler.
TUpdateRegion::TUpdateRegion(TBackgroundPainter* painter)
    : Painter(painter), Notify(MakeRef<TDrawResultNotify>(TDrawResultNotify::THandler::Bind<&TUpdateRegion::OnJobDone>(this))) {
  if (Painter) Painter->RegisterSource(TPaintJobSource::Bind<&TUpdateRegion::GetJob>(this));
}

TUpdateRegion::~TUpdateRegion() {
  // Cleared first so that no late result reaches a region being torn down. Dropping the lists next
  // still reports their areas as gone to the painter.
  Notify->ClearHandler({});
  SetQualities({});
  // The painter would otherwise keep asking a region that no longer exists
  // (or one that later takes this address) first.
  SetPriority(false);
  if (Painter) Painter->UnregisterSource(TPaintJobSource::Bind<&TUpdateRegion::GetJob>(this));
}

// Qualities without a list are skipped. The scope spans the whole loop, so changing several lists
// gives the painter one notice.
template <class TChange>
void TUpdateRegion::ChangeLists(TDrawQualitys mask, TChange change) {
  TUpdateScope<TUpdateRegion> bracket(*this);
  for (int q = dqNone; q <= dqHighQuality; ++q)
    if (lists_[q] && mask.Contains(static_cast<TDrawQuality>(q))) change(*lists_[q]);
}

void TUpdateRegion::Invalidate(const TRect& r) { InvalidateQualities(r, kAllQualities); }

void TUpdateRegion::InvalidateQualities(const TRect& r, TDrawQualitys mask) {
  // Only failures overlapping r are forgotten: new content there gets a full set of tries, while
  // other areas keep their counts.
  ForgetFailures(&r);
  ChangeLists(mask, [&r](TUpdateList& list) { list.AddRect(r, false); });
}

void TUpdateRegion::InvalidateAll() {
  ForgetFailures(nullptr);
  ChangeLists(kAllQualities, [](TUpdateList& list) { list.InvalidateAll(); });
}

void TUpdateRegion::InvalidateTiled(int32_t tileSize, TDrawQualitys mask) {
  ForgetFailures(nullptr);
  ChangeLists(mask, [tileSize](TUpdateList& list) { list.InvalidateTiled(tileSize); });
}

void TUpdateRegion::Clear() {
  ForgetFailures(nullptr);
  ChangeLists(kAllQualities, [](TUpdateList& list) { list.Clear(); });
}

// Invalidates nothing and does not clip the areas already listed, which is why GetJob clips again.
// A caller that needs a repaint must ask for it.
void TUpdateRegion::SetSize(int32_t width, int32_t height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  for (auto& list : lists_)
    if (list) list->SetSize(width, height, false);
}

void TUpdateRegion::Scroll(int32_t dx, int32_t dy) {
  // Failures are matched by exact rectangle, and the old positions mean nothing after a move.
  ForgetFailures(nullptr);
  ChangeLists(kAllQualities, [dx, dy](TUpdateList& list) { list.Scroll(dx, dy, true); });
}

int32_t TUpdateRegion::AreaCount() const {
  int32_t count = 0;
  for (const auto& list : lists_)
    if (list) count += list->Count();
  return count;
}

TDrawQualitys TUpdateRegion::NonEmptyQualities() const {
  TDrawQualitys result;
  for (int q = dqNone; q <= dqHighQuality; ++q)
    if (lists_[q] && lists_[q]->Count() > 0) result.Include(static_cast<TDrawQuality>(q));
  return result;
}

// Clears in both directions, so an enabled region starts with nothing to paint until it is
// invalidated. While disabled it still collects areas, but GetJob gives none out.
void TUpdateRegion::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Clear();
}

void TUpdateRegion::SetPriority(bool value) {
  if (value == priority_) return;
  priority_ = value;
  if (Painter) Painter->SetPriorityRegion(this, value);
}

// Qualities that stay keep their areas; new ones start with an empty list of the current size.
void TUpdateRegion::SetQualities(TDrawQualitys mask) {
  if (mask == qualities_) return;
  TUpdateScope<TUpdateRegion> bracket(*this);
  for (int q = dqNone; q <= dqHighQuality; ++q) {
    std::unique_ptr<TUpdateList>& list = lists_[q];
    if (!mask.Contains(static_cast<TDrawQuality>(q))) {
      list.reset();
    } else if (!list) {
      list = std::make_unique<TUpdateList>();
      list->SetSize(width_, height_, false);
    }
  }
  qualities_ = mask;
}

void TUpdateRegion::BeginUpdate() {
  // Only the outermost call takes the count, so nested brackets report against the state before
  // the first.
  if (updateCount_++ == 0) savedCount_ = AreaCount();
}

void TUpdateRegion::EndUpdate() {
  ZN_ASSERT_MSG(updateCount_ > 0, "EndUpdate without BeginUpdate");
  // Going from three areas to one reports -2. The painter is told even when the difference is 0,
  // since areas may have changed without changing their number.
  if (--updateCount_ == 0 && Painter) Painter->AreasChanged(AreaCount() - savedCount_, NonEmptyQualities());
}

std::unique_ptr<TPaintJob> TUpdateRegion::GetJob(TDrawQuality quality, TBackgroundPainter*) {
  if (!enabled_ || quality > dqHighQuality || !lists_[quality]) return nullptr;
  // Looked at, not removed, so an aborted or failed job leaves the area due for another try.
  const TUpdateArea* top = lists_[quality]->GetTopArea();
  if (!top) return nullptr;
  const TRect r = IntersectIntRect(top->Rect, {0, 0, width_, height_});
  if (IsIntRectEmpty(r)) return nullptr;
  std::unique_ptr<TDrawSurface32> surface;
  if (OnCreateSurface) surface = OnCreateSurface(r, quality);
  TStagePainterList painters;
  if (OnGetPainters) OnGetPainters(quality, painters);
  TPaintStageArray stages;
  if (OnGetStages) OnGetStages(quality, stages);
  // A callback that is not set leaves its part empty, and then there is no job.
  if (!surface || painters.empty() || stages.empty()) return nullptr;
  auto job = std::make_unique<TPaintJob>(std::move(surface), std::move(painters), std::move(stages), Notify);
  // Travels with the job so that OnJobDone knows which rectangle of which list was painted.
  job->JobInfo = std::make_unique<TPaintJobInfo>(TPaintJobInfo{r, quality});
  return job;
}

void TUpdateRegion::OnJobDone(TDrawResult* result) {
  if (!result) return;
  const TPaintJobInfo* info = result->JobInfo.get();
  // The quality selects a list, so one out of range counts as no information: the result is still
  // passed on, but nothing is subtracted.
  if (info && (info->Quality < dqNone || info->Quality > dqHighQuality)) info = nullptr;
  // Tested before Aborted, so a failed result that is also marked aborted still counts as a
  // failure.
  if (result->PaintFailed && info) {
    OnPaintFailed(*result, *info);
    return;
  }
  if (result->Aborted) return;
  if (info) {
    const TRect r = info->Rect;
    // Removes just what was painted. If (0, 0, 100, 50) has grown to (0, 0, 100, 80) meanwhile,
    // (0, 50, 100, 80) stays invalid.
    ChangeLists(TDrawQualitys{static_cast<TDrawQuality>(info->Quality)}, [r](TUpdateList& list) { list.Subtract(r); });
  }
  if (OnPaintResult) OnPaintResult(result);
}

// The area stays invalid for another try until it has failed
// kMaxPaintFailures times; then it is marked painted with a placeholder.
void TUpdateRegion::OnPaintFailed(TDrawResult& result, const TPaintJobInfo& info) {
  const auto quality = static_cast<TDrawQuality>(info.Quality);
  auto it = std::find_if(failures_.begin(), failures_.end(), [&](const TFailedArea& f) {
    return f.Quality == quality && f.Rect == info.Rect;
  });
  // Starts at 0 because the next line counts this failure too.
  if (it == failures_.end()) it = failures_.insert(failures_.end(), {quality, info.Rect, 0});
  if (++it->Count < kMaxPaintFailures) return;
  // With the record gone, a later invalidation of this rectangle starts counting afresh.
  failures_.erase(it);
  SystemDebugOutput().WriteLine("Painting failed " + std::to_string(kMaxPaintFailures) + " times in " +
                                RectText(info.Rect) + " at quality " + std::to_string(info.Quality) +
                                "; showing a placeholder there: " + result.FailureText);
  result.Bitmap = std::make_unique<TBitmap32>(info.Rect.Right - info.Rect.Left, info.Rect.Bottom - info.Rect.Top);
  result.Bitmap->Clear(kFailedAreaColor);
  // Lets the placeholder reach OnPaintResult as a finished picture.
  result.Aborted = false;
  const TRect r = info.Rect;
  ChangeLists(TDrawQualitys{quality}, [r](TUpdateList& list) { list.Subtract(r); });
  if (OnPaintResult) OnPaintResult(&result);
}

// A null r forgets every failure, otherwise those that overlap it.
void TUpdateRegion::ForgetFailures(const TRect* r) {
  std::erase_if(failures_, [r](const TFailedArea& f) {
    return !r || !IsIntRectEmpty(IntersectIntRect(f.Rect, *r));
  });
}

}  // namespace zn
