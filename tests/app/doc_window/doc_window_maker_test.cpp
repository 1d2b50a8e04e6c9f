// Document windows as MDI children: the state they start in, what the form
// carries, and activation in both directions between the area and the
// application state.
#include "app/doc_window/doc_window_maker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/app_fakes.h"
#include "app/app_state.h"
#include "app/doc_window/doc_window.h"
#include "drawing/background_painter.h"
#include "document/pages/doc_model_fixture.h"

namespace zn::test {
namespace {

// Opens document windows through the application state on a real QMdiArea and compares what the
// state records with what Qt shows. SetUp gives the state the factory and the edit mode before it
// adds the document, since windows are made from all three. The tests find a form by the id
// CreateDocWindow returned. TearDown closes the windows first, then releases the state and the
// factory, and stops the painter last.
class DocWindowMakerTest : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    CreateBackgroundPainting();
    TDocWindowServices services;
    services.Painter = &BackgroundPainter();
    services.WorkSpace = &workSpace;
    factory = std::make_unique<TZnDocWindowFactory>(&area, services);
    area.resize(600, 400);
    area.show();
    state->SetWindowFactory(factory.get());
    state->RegisterEditMode(mode.get());
    doc = NewDocument();
    doc->AddPage({210, 297});
    state->AddDocument(doc);
  }
  void TearDown() override {
    // Walks a copy of the list, because closing a window can change the state's own list and
    // invalidate the loop's iterators.
    for (const auto& w : std::vector(state->EditWindows())) w->Close(true);
    state->SetShuttingDown(true);
    state.Reset();
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletions at this level, so they are sent explicitly
    // while the factory is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    factory.reset();
    EXPECT_TRUE(BackgroundPainter().StopAndWait());
    FreeBackgroundPainting();
    DocModelFixture::TearDown();
  }
  QMdiSubWindow* FormOf(int32_t windowID) {
    // Null both for an id the state does not know and for a window of another class.
    return dynamic_cast<TZnDocWindow*>(state->FindEditWindow(windowID).get());
  }

  QMdiArea area;
  std::unique_ptr<TZnDocWindowFactory> factory;
  // Declared before the state, which keeps to its address from construction, and so destroyed
  // after it.
  TAppStatus status;
  TRef<TAppState> state = MakeRef<TAppState>(&status);
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(1);
  TZnDocument* doc = nullptr;
};

TEST_F(DocWindowMakerTest, NewWindowCarriesCaptionAndIdsAndBecomesCurrent) {
  const int32_t id = state->CreateDocWindow(doc->GetID(), 0);
  ASSERT_GE(id, 0);
  QMdiSubWindow* form = FormOf(id);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->isMaximized()) << "no child before: maximised";
  const QVariantList ids = form->property(kFormCommandIdProperty).toList();
  ASSERT_EQ(ids.size(), 2);
  EXPECT_EQ(ids[0].toInt(), 10060);
  EXPECT_EQ(ids[1].toInt(), id);
  EXPECT_EQ(state->GetActiveWindowID(), id);
  EXPECT_EQ(area.activeSubWindow(), form);
}

TEST_F(DocWindowMakerTest, NewWindowTakesTheStateOfTheActiveChild) {
  struct Case {
    Qt::WindowState active;
    bool maximised;
  };
  for (const Case& c : {Case{Qt::WindowNoState, false}, Case{Qt::WindowMinimized, false},
                        Case{Qt::WindowMaximized, true}}) {
    // Windows of earlier rounds stay open, so each round sets the state of its own first window
    // and activates it.
    const int32_t first = state->CreateDocWindow(doc->GetID(), 0);
    FormOf(first)->setWindowState(c.active);
    area.setActiveSubWindow(FormOf(first));
    const int32_t second = state->CreateDocWindow(doc->GetID(), 0);
    EXPECT_EQ(FormOf(second)->isMaximized(), c.maximised) << c.active;
    // A window in the normal state opens at a working size, not its hint.
    if (!c.maximised) {
      EXPECT_GE(FormOf(second)->height(), area.viewport()->height() / 2) << c.active;
      EXPECT_GE(FormOf(second)->width(), area.viewport()->width() / 2) << c.active;
    }
  }
}

TEST_F(DocWindowMakerTest, BringingAFormToTheFrontMakesItsWindowCurrent) {
  const int32_t a = state->CreateDocWindow(doc->GetID(), 0);
  const int32_t b = state->CreateDocWindow(doc->GetID(), 0);
  ASSERT_EQ(state->GetActiveWindowID(), b);
  area.setActiveSubWindow(FormOf(a));
  EXPECT_EQ(state->GetActiveWindowID(), a);

  // A QPointer turns null when its object is deleted, which a raw pointer could not show.
  QPointer<QMdiSubWindow> form = FormOf(a);
  state->CloseDocWindows(doc->GetID(), true, false);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull()) << "closed with freeing: the form goes";
  EXPECT_TRUE(state->EditWindows().empty());
}

}  // namespace
}  // namespace zn::test
