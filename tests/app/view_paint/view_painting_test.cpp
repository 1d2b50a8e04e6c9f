#include "app/view_paint/view_painting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/selection/selection_fixture.h"
#include "drawing/background_painter.h"
#include "drawing/drawable.h"
#include "drawing/paint_job.h"
#include "drawing/view/view_box_ex.h"
#include "foundation/document_lock.h"

namespace zn::test {
namespace {

// Notes the thread it is drawn on and whether it held the read lock.
class TThreadNotingLink final : public TNamedLink, public IDrawable {
 public:
  void Draw(TDrawSurface&) override {
    DrawnOn = std::this_thread::get_id();
    Locked = DocumentLock().ThreadReadDepth() > 0;
    ++Draws;
  }
  std::thread::id DrawnOn;
  std::atomic<bool> Locked{false};
  std::atomic<int32_t> Draws{0};
};

class ViewPainting : public SelectionFixture {
 protected:
  void SetUp() override {
    SelectionFixture::SetUp();
    CreateDocumentLock();
    CreateBackgroundPainting();
    link = new TThreadNotingLink;
    page->AddChild(link, -1, false);
  }
  void TearDown() override {
    EXPECT_TRUE(BackgroundPainter().StopAndWait());
    FreeBackgroundPainting();
    EXPECT_EQ(QueuedPaintJobs(), 0);
    SelectionFixture::TearDown();
    FreeDocumentLock();
  }
  TThreadNotingLink* link = nullptr;
};

TEST_F(ViewPainting, AViewBoxPaintsThePageOnTheWorkerThreadInsideTheReadLock) {
  TViewPainting painting([this] {
    TViewPaintState state;
    state.PageLink = page;
    state.PageRect = {0, 0, 210, 297};
    state.ShowGrid = true;
    state.GridSpacing = {10, 10};
    state.Lock = &DocumentLock();
    return state;
  });
  auto box = std::make_unique<TViewBoxEx>(BackgroundPainter());
  painting.Attach(*box);
  box->SetDrawLevels({dqNormal});
  box->resize(300, 400);
  box->show();
  box->SetIsEnabled(true);
  box->SetCenterAndRadius({105, 148}, 160);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (link->Draws == 0 && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    BackgroundPainter().Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GT(link->Draws, 0);
  EXPECT_NE(link->DrawnOn, std::this_thread::get_id());
  EXPECT_TRUE(link->Locked);
  box.reset();
}

}  // namespace
}  // namespace zn::test
