#pragma once
// Stand-ins around the live preview: a clock whose time and timers the test
// moves by hand, a pointer it sets, a worker that runs the queued job only
// when told to, and an edit window view that records what it is asked to
// show. TPreviewRig puts them together with a preview attached to the view.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/draw_surface32.h"
#include "drawing/overlay/canvas.h"
#include "drawing/preview/preview_obj.h"
#include "paint_test_support.h"

namespace zn::preview_test {

class TFakeClock final : public IPreviewClock {
 public:
  int32_t Now() const override { return now_; }
  // Time passes, but no timer fires: the GUI thread sleeps.
  void Sleep(int32_t ms) override {
    if (OnSleep) OnSleep();
    now_ += ms;
  }
  std::unique_ptr<IPreviewTimer> StartTimer(int32_t ms, const TTimerHandler& handler) override {
    timers_.push_back({now_ + ms, nextID_, handler});
    return std::make_unique<TTimer>(*this, nextID_++);
  }

  // Moves time on, firing each timer that comes due at its own time.
  void Advance(int32_t ms) {
    const int32_t end = now_ + ms;
    for (;;) {
      auto next = std::min_element(timers_.begin(), timers_.end(),
                                   [](const TEntry& a, const TEntry& b) { return a.Due < b.Due; });
      if (next == timers_.end() || next->Due > end) break;
      const TEntry entry = *next;
      timers_.erase(next);
      now_ = entry.Due;
      entry.Handler();
    }
    now_ = end;
  }

  // Runs inside every Sleep, before the time passes.
  std::function<void()> OnSleep;

 private:
  struct TEntry {
    int32_t Due;
    int32_t ID;
    TTimerHandler Handler;
  };
  class TTimer final : public IPreviewTimer {
   public:
    TTimer(TFakeClock& clock, int32_t id) : clock_(clock), id_(id) {}
    ~TTimer() override { std::erase_if(clock_.timers_, [this](const TEntry& e) { return e.ID == id_; }); }

   private:
    TFakeClock& clock_;
    int32_t id_;
  };

  int32_t now_ = 100000;
  int32_t nextID_ = 1;
  std::vector<TEntry> timers_;
};

class TFakePointer final : public IPointerState {
 public:
  TPoint CursorPos() const override { return Pos; }
  uint8_t PointerButtons() const override { return Buttons; }

  TPoint Pos{300, 200};
  uint8_t Buttons = kPointerLeft;
};

class TFakeWorker final : public IPreviewWorker {
 public:
  void AddJob(std::unique_ptr<TPaintJob> job) override {
    Job = std::move(job);
    ++Added;
  }
  void CancelAll() override {
    Job.reset();
    Results.clear();
  }
  TThreadPriority Priority() const override { return priority_; }
  void SetPriority(TThreadPriority priority) override {
    priority_ = priority;
    Priorities.push_back(priority);
  }

  // Paints the queued job as the worker thread would; a completed job
  // leaves its result for delivery.
  void RunJob() {
    if (!Job) return;
    Job->Run();
    if (Job->State == kJobCompleted) Results.push_back(Job->MakeResult());
    Job.reset();
  }
  // Hands the results to their receivers, as the GUI thread does.
  void Deliver() {
    std::vector<std::unique_ptr<TDrawResult>> results;
    results.swap(Results);
    for (auto& result : results) result->Deliver();
  }
  void Finish() {
    RunJob();
    Deliver();
  }

  std::unique_ptr<TPaintJob> Job;
  std::vector<std::unique_ptr<TDrawResult>> Results;
  int32_t Added = 0;
  std::vector<TThreadPriority> Priorities;

 private:
  TThreadPriority priority_ = tpLower;
};

// The edit window's view: keeps the layers it is given and logs every
// change; direct painting draws into an image of its own.
class TFakeView final : public TInterfacedObj, public IViewLayer {
 public:
  explicit TFakeView(float scale) : Matrix(TMatrixObj::CreateScaleOffset(scale, scale, 0, 0)) {}

  void SetCursor(int16_t) override {}
  void ZoomToDocRect(const TRect2D&) override {}
  void SetStatusText(const std::string&, int32_t) override {}
  TRef<IMatrix> GetMatrix() override { return Matrix; }
  TRect2D GetVisibleRect() override { return {}; }
  TRect GetClientRect() override { return {0, 0, kSize, kSize}; }
  void FlushPainting() override {}
  void ScrollIntoView(const TRect2D&) override {}
  void InvalidateDocRect(const TRect2D& r, TDrawQualitys levels) override { Invalidated.push_back({r, levels}); }
  void BeginUpdate() override { ++UpdateDepth; }
  void EndUpdate() override { --UpdateDepth; }
  void SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer) override {
    LayerLog.push_back({id, layer != nullptr});
    if (layer)
      Layers[id] = std::move(layer);
    else
      Layers.erase(id);
  }
  void MergeLayer(int32_t id, bool remove, bool repaint) override { Merged.push_back({id, remove, repaint}); }
  TCanvas* BeginDirectPaint() override {
    if (!CanPaintDirect) return nullptr;
    ++DirectPaints;
    painter_ = std::make_unique<QPainter>(&image_);
    canvas_ = std::make_unique<TCanvas>(*painter_, TRect{0, 0, kSize, kSize});
    return canvas_.get();
  }
  void EndDirectPaint(bool repaint) override {
    canvas_.reset();
    painter_.reset();
    EndDirectCalls.push_back(repaint);
  }
  void SetDirectPaintRect(const TRect& r) override { DirectRects.push_back(r); }

  TLayerObject* Layer(int32_t id) const {
    const auto found = Layers.find(id);
    return found != Layers.end() ? found->second.get() : nullptr;
  }
  bool EverShown(int32_t id) const {
    return std::any_of(LayerLog.begin(), LayerLog.end(), [id](const auto& e) { return e.first == id && e.second; });
  }
  bool EverRemoved(int32_t id) const {
    return std::any_of(LayerLog.begin(), LayerLog.end(), [id](const auto& e) { return e.first == id && !e.second; });
  }

  struct TMerge {
    int32_t ID;
    bool Remove;
    bool Repaint;
  };

  static constexpr int32_t kSize = 400;
  TRef<IMatrix> Matrix;
  std::map<int32_t, std::unique_ptr<TLayerObject>> Layers;
  std::vector<std::pair<int32_t, bool>> LayerLog;  // (ID, shown)
  std::vector<TMerge> Merged;
  std::vector<std::pair<TRect2D, TDrawQualitys>> Invalidated;
  std::vector<bool> EndDirectCalls;
  std::vector<TRect> DirectRects;
  int32_t UpdateDepth = 0;
  int32_t DirectPaints = 0;
  bool CanPaintDirect = true;

 private:
  QImage image_{kSize, kSize, QImage::Format_ARGB32};
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TCanvas> canvas_;
};

// A preview attached to a view at scale 2, with a job factory that renders
// the preview area at a chosen quality and a direct painter the test
// supplies. The object covers (20, 20, 120, 70) on the screen, all visible.
struct TPreviewRig {
  TPreviewRig() {
    preview.Attach(1, view.get(), TPreviewObj::TDirectPainter::Bind<&TPreviewRig::PaintDirect>(this),
                   TPreviewObj::TJobFactory::Bind<&TPreviewRig::MakeJob>(this));
    preview.SetViewArea(kViewRect, kViewRect);
  }

  std::unique_ptr<TPaintJob> MakeJob(int32_t level, TPreviewObj* sender) {
    JobLevels.push_back(level);
    if (!GiveJobs) return nullptr;
    auto surface =
        std::make_unique<TznDrawSurface32>(Rect2DToRect(sender->PreviewRect), nullptr, nullptr, view->Matrix.get());
    surface->Quality = ResultQuality ? static_cast<TDrawQuality>(ResultQuality) : static_cast<TDrawQuality>(level);
    return std::make_unique<TPaintJob>(std::move(surface), TStagePainterList{painter}, TPaintStageArray{psCurrentPage},
                                       nullptr);
  }
  bool PaintDirect(int32_t level, TCanvasEx& canvas, const TPreviewObj::TAbortCheck& abortCheck,
                   TPreviewObj* sender) {
    DirectLevels.push_back(level);
    return OnPaintDirect ? OnPaintDirect(canvas, abortCheck, sender) : true;
  }

  // A change that renders in time, and its result delivered: the preview
  // then holds a bitmap of quality ResultQuality (high by default).
  void RenderInTime() {
    clock.OnSleep = [this] { worker.RunJob(); };
    preview.PreviewChanged(NewOutline(), 0);
    clock.OnSleep = nullptr;
    worker.Deliver();
  }
  // A change whose render does not finish within the wait.
  void RenderTooSlow() { preview.PreviewChanged(NewOutline(), 0); }

  static std::unique_ptr<TVectorLayer> NewOutline() {
    return std::make_unique<TVectorLayer>(kPreviewOutlineLayerID, kLayerInBase);
  }

  static constexpr TRect2D kViewRect{20, 20, 120, 70};

  TFakeClock clock;
  TFakePointer pointer;
  TFakeWorker worker;
  TRef<TFakeView> view = MakeRef<TFakeView>(2.0f);
  TRef<paint_test::TFakePainter> painter = MakeRef<paint_test::TFakePainter>(0xFF3060A0);
  bool GiveJobs = true;
  uint8_t ResultQuality = 0;  // 0: the level asked for
  std::vector<int32_t> JobLevels;
  std::vector<int32_t> DirectLevels;
  std::function<bool(TCanvasEx&, const TPreviewObj::TAbortCheck&, TPreviewObj*)> OnPaintDirect;
  // Last, so that it goes first.
  TPreviewObj preview{{&clock, &pointer, &worker}};
};

}  // namespace zn::preview_test
