#pragma once
// A fake stage painter and a fake view for the background painter tests, and
// the GUI thread's idle loop.
#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "drawing/background_painter.h"
#include "drawing/draw_surface32.h"
#include "drawing/update_region.h"
#include "foundation/document_lock.h"
#include "platform/qt/gui_thread.h"

namespace zn::paint_test {

inline constexpr std::chrono::seconds kGuardTime{10};

// Waits for Cond (without pumping events) up to the guard time.
template <class TCond>
bool WaitFor(TCond cond) {
  const auto deadline = std::chrono::steady_clock::now() + kGuardTime;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The GUI thread's idle loop: handle events, poll the painter while areas are
// pending, until Cond holds (false when the guard time ran out).
template <class TCond>
bool IdleUntil(TBackgroundPainter& painter, TCond cond) {
  return WaitFor([&] {
    QCoreApplication::processEvents();
    if (painter.PendingAreas() > 0) painter.Poll();
    return cond();
  });
}

struct TPaintCall {
  TPaintStage Stage;
  TDrawQuality Quality;
  bool OnGuiThread;
};

class TFakePainter final : public TInterfacedObj, public IStagePainter {
 public:
  explicit TFakePainter(TColor32 color = 0xFF00A000) : Color(color) {}

  void PaintStage(TDrawSurface& surface, TPaintStage stage) override {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      calls_.push_back({stage, surface.Quality, IsGuiThread()});
    }
    if (ThrowAlways) throw std::runtime_error("painter broke");
    if (surface.Quality == BlockAt) Block(surface);
    if (auto* surface32 = dynamic_cast<TDrawSurface32*>(&surface)) surface32->Bitmap->Clear(Color);
  }

  std::vector<TPaintCall> Calls() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return calls_;
  }
  int32_t CallCount() const { return static_cast<int32_t>(Calls().size()); }

  const TColor32 Color;
  std::atomic<bool> ThrowAlways{false};
  // Jobs of this quality wait for Release (or, unless IgnoreAbort, for the
  // abort request); -1 for none.
  std::atomic<int> BlockAt{-1};
  std::atomic<bool> IgnoreAbort{false};
  // Waiting happens inside a read section of the document lock.
  std::atomic<bool> HoldReadLock{false};
  std::atomic<bool> Released{false};
  std::atomic<int> Blocked{0};  // blocking calls entered
  std::atomic<int> SawAbort{0};

 private:
  void Block(TDrawSurface& surface) {
    std::unique_ptr<TDocumentReadGuard> read;
    if (HoldReadLock) read = std::make_unique<TDocumentReadGuard>(DocumentLock());
    ++Blocked;
    WaitFor([&] { return Released || (!IgnoreAbort && surface.IsAborted()); });
    if (surface.IsAborted()) ++SawAbort;
  }

  mutable std::mutex mutex_;
  std::vector<TPaintCall> calls_;
};

struct TResultRecord {
  TRect Rect;
  TDrawQuality Quality;
  TColor32 FirstPixel;
};

// A view of Width x Height with one region that paints through Painter.
class TFakeView {
 public:
  TFakeView(TBackgroundPainter* painter, int32_t width, int32_t height, TDrawQualitys qualities,
            TRef<TFakePainter> stagePainter)
      : Region(painter), painter_(painter), stagePainter_(std::move(stagePainter)) {
    Region.OnCreateSurface = TUpdateRegion::TCreateSurfaceEvent::Bind<&TFakeView::CreateSurface>(this);
    Region.OnGetPainters = TUpdateRegion::TGetPaintersEvent::Bind<&TFakeView::GetPainters>(this);
    Region.OnGetStages = TUpdateRegion::TGetStagesEvent::Bind<&TFakeView::GetStages>(this);
    Region.OnPaintResult = TUpdateRegion::TPaintResultEvent::Bind<&TFakeView::PaintResult>(this);
    Region.SetSize(width, height);
    Region.SetQualities(qualities);
    Region.SetEnabled(true);
  }
  // As a view does when it closes: its jobs go first.
  ~TFakeView() {
    if (painter_) painter_->CancelOwner(this);
  }

  std::unique_ptr<TDrawSurface32> CreateSurface(const TRect& r, TDrawQuality quality) {
    if (!GiveSurface) return nullptr;
    auto surface = std::make_unique<TTrackedSurface>(r, matrix_.get(), SurfacesAlive);
    surface->Quality = quality;
    surface->Owner = this;
    return surface;
  }
  void GetPainters(TDrawQuality, TStagePainterList& painters) {
    if (GivePainters) painters.push_back(stagePainter_);
  }
  void GetStages(TDrawQuality, TPaintStageArray& stages) {
    if (GiveStages) stages = {psBackground, psCurrentPage};
  }
  void PaintResult(TDrawResult* result) {
    const TColor32 first = result->Bitmap && !result->Bitmap->Empty() ? result->Bitmap->Pixel(0, 0) : 0;
    Results->push_back({result->DeviceRect, static_cast<TDrawQuality>(result->Quality), first});
    if (Order) Order->push_back(this);
    if (ThrowOnResult.exchange(false)) throw std::runtime_error("receiver broke");
  }

  TUpdateRegion Region;
  bool GiveSurface = true;
  bool GivePainters = true;
  bool GiveStages = true;
  std::atomic<bool> ThrowOnResult{false};
  // When set, every view's results are noted here in arrival order.
  std::vector<const TFakeView*>* Order = nullptr;
  // Outside the view, so that tests can read them after it is gone.
  std::shared_ptr<std::vector<TResultRecord>> Results = std::make_shared<std::vector<TResultRecord>>();
  std::shared_ptr<std::atomic<int>> SurfacesAlive = std::make_shared<std::atomic<int>>(0);

 private:
  // Counts the surfaces that exist, to show that every one made is freed
  // (also after the view is gone, hence the shared counter).
  class TTrackedSurface final : public TDrawSurface32 {
   public:
    TTrackedSurface(const TRect& r, const IMatrix* m, std::shared_ptr<std::atomic<int>> alive)
        : TDrawSurface32(r, nullptr, nullptr, m), alive_(std::move(alive)) {
      ++*alive_;
    }
    ~TTrackedSurface() override { --*alive_; }

   private:
    std::shared_ptr<std::atomic<int>> alive_;
  };

  TBackgroundPainter* painter_;
  TRef<TFakePainter> stagePainter_;
  TRef<IMatrix> matrix_{TMatrixObj::Create()};
};

// Test fixture: the process-wide painting threads, stopped and freed after
// each test.
class TPaintingTest : public testing::Test {
 protected:
  void SetUp() override { CreateBackgroundPainting(); }
  void TearDown() override {
    EXPECT_TRUE(BackgroundPainter().StopAndWait());
    FreeBackgroundPainting();
    EXPECT_EQ(QueuedPaintJobs(), 0);
  }
  TBackgroundPainter& Painter() { return BackgroundPainter(); }
};

}  // namespace zn::paint_test
