#include "app/view_paint/view_painting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <memory>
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

// Waits in its drawing until let go, and notes the thread that frees it.
class TGatedLink final : public TNamedLink, public IDrawable {
 public:
  struct TNotes {
    std::atomic<bool> Drawn{false};
    std::atomic<bool> LetGo{false};
    std::atomic<bool> Freed{false};
    std::thread::id FreedOn;
  };
  explicit TGatedLink(std::shared_ptr<TNotes> notes) : notes_(std::move(notes)) {}
  ~TGatedLink() override {
    notes_->FreedOn = std::this_thread::get_id();
    notes_->Freed = true;
  }
  void Draw(TDrawSurface&) override {
    notes_->Drawn = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!notes_->LetGo && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

 private:
  std::shared_ptr<TNotes> notes_;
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
    box.reset();
    painting.reset();
    EXPECT_TRUE(BackgroundPainter().StopAndWait());
    FreeBackgroundPainting();
    EXPECT_EQ(QueuedPaintJobs(), 0);
    SelectionFixture::TearDown();
    FreeDocumentLock();
  }

  // The page shown in a view box that paints it at normal quality.
  void ShowPage() {
    painting = std::make_unique<TViewPainting>([this] {
      TViewPaintState state;
      state.PageLink = page;
      state.PageRect = {0, 0, 210, 297};
      state.ShowGrid = true;
      state.GridSpacing = {10, 10};
      state.Lock = &DocumentLock();
      return state;
    });
    box = std::make_unique<TViewBoxEx>(BackgroundPainter());
    painting->Attach(*box);
    box->SetDrawLevels({dqNormal});
    box->resize(300, 400);
    box->show();
    box->SetIsEnabled(true);
    box->SetCenterAndRadius({105, 148}, 160);
  }

  // Runs the GUI thread's idle loop until Cond holds; false after 30 s (the
  // painter runs below normal priority, and a loaded machine running the
  // sanitizer builds can keep it waiting for seconds).
  template <class TCond>
  static bool IdleUntil(TCond cond) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!cond()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      BackgroundPainter().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  TThreadNotingLink* link = nullptr;
  std::unique_ptr<TViewPainting> painting;
  std::unique_ptr<TViewBoxEx> box;
};

TEST_F(ViewPainting, AViewBoxPaintsThePageOnTheWorkerThreadInsideTheReadLock) {
  ShowPage();
  ASSERT_TRUE(IdleUntil([&] { return link->Draws > 0; }));
  EXPECT_NE(link->DrawnOn, std::this_thread::get_id());
  EXPECT_TRUE(link->Locked);
}

TEST_F(ViewPainting, AnObjectWhoseLastOwnerIsAFinishedJobIsFreedOnTheGuiThread) {
  // Letting go of a document object may take it apart; that must never
  // happen on a worker while the GUI thread changes the document.
  auto notes = std::make_shared<TGatedLink::TNotes>();
  page->AddChild(new TGatedLink(notes), -1, false);
  ShowPage();
  ASSERT_TRUE(IdleUntil([&] { return notes->Drawn.load(); }));
  // Removed while it is being drawn: the job holds the last reference.
  page->ExtractChild(page->GetChildCount() - 1);
  notes->LetGo = true;
  ASSERT_TRUE(IdleUntil([&] { return notes->Freed.load(); }));
  EXPECT_EQ(notes->FreedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace zn::test
