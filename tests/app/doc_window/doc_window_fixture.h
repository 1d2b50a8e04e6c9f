/*
 * Builds the surroundings of a document window in SetUp and takes them down in TearDown, in an
 * order that follows who refers to whom. One services record goes to the window factory, and the
 * state uses that factory to create windows. Open adds a document, creates its window and keeps
 * both in doc and window, so Page and Set may only be called after it. What the windows report
 * back collects in members such as statusTexts, closeRequests and invalidated, where tests read
 * it.
 */
#pragma once
// A document of pages shown in a real document window of an MDI area
// (headless), with an application state, a fixed screen and page commands
// that record their calls. AddServices lets a test give the windows more.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_fakes.h"
#include "app/app_state.h"
#include "app/doc_window/doc_window.h"
#include "app/doc_window/doc_window_maker.h"
#include "app/doc_window/redraw_areas.h"
#include "controls/core/static_hot_btn.h"
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_obj.h"
#include "document/pages/page_params.h"
#include "drawing/background_painter.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/data/data_values.h"
#include "foundation/undo/undo_action_hub.h"

namespace zn::test {

// A constant resolution keeps pixel sizes the same on whatever machine runs the tests.
class TFixedScreen : public IScreenResolution {
 public:
  double PixelsPerInch(const QWidget*) const override { return 96; }
};

// Adds one text per call in call order, such as "setup 2" for tab 2. The page passed in is not
// recorded.
class TRecordingPageCommands : public IDocWindowPageCommands {
 public:
  void SetShowMaster(IznLinkObj*, bool show) override { Log.push_back(show ? "show master" : "hide master"); }
  void SetPageMaster(IznLinkObj*, bool master) override { Log.push_back(master ? "master" : "no master"); }
  void NewPage(IznLinkObj*) override { Log.push_back("new"); }
  void DeletePage(IznLinkObj*) override { Log.push_back("delete"); }
  void EditPageSetup(IznLinkObj*, int32_t tab) override { Log.push_back("setup " + std::to_string(tab)); }
  std::vector<std::string> Log;
};

// A document of PageCount A4 pages shown in a window of an MDI area whose
// view is 640 x 480 pixels on a 96 pixels-per-inch screen.
class DocWindowTest : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    // The hub in place before the test is kept, so that TearDown can put it back.
    previousHub_ = SetUndoActionHub(std::make_unique<TUndoActionHub>());
    // Has to come before the services are filled, as they take the address of the painter.
    CreateBackgroundPainting();
    area = std::make_unique<QMdiArea>();
    area->resize(1000, 800);
    area->show();
    TDocWindowServices services;
    services.Painter = &BackgroundPainter();
    services.WorkSpace = &workSpace;
    services.Screen = &screen;
    services.Status = &status;
    services.InvalidateProps = [this] { ++invalidated; };
    services.PageCommands = &pages;
    // By default a request is only recorded and the window stays open. With closeOnRequest set,
    // all windows of doc are closed, not just the one asking.
    services.RequestClose = [this](int32_t id) {
      closeRequests.push_back(id);
      if (closeOnRequest) state->CloseDocWindows(doc->GetID(), true, false);
    };
    services.KeyboardEdit = [this] { return &keyboardEdit; };
    // A derived test can replace anything set above, but StatusText is set afterwards and always
    // records into statusTexts. The factory is made last, so it gets the additions.
    AddServices(services);
    services.StatusText = [this](const std::string& text, int32_t channel) { statusTexts[channel] = text; };
    factory = std::make_unique<TZnDocWindowFactory>(area.get(), services);
    state->SetWindowFactory(factory.get());
  }
  void TearDown() override {
    // Loops over a copy, because closing a window changes the state's own list.
    for (const auto& w : std::vector(state->EditWindows())) w->Close(true);
    // No event loop runs here, so widgets marked for later deletion are deleted by hand while the
    // state and the factory still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state->SetShuttingDown(true);
    state.Reset();
    factory.reset();
    area.reset();
    // The painter is stopped once no window is left to ask it for work, and before it is freed.
    EXPECT_TRUE(BackgroundPainter().StopAndWait());
    FreeBackgroundPainting();
    SetUndoActionHub(std::move(previousHub_));
    DocModelFixture::TearDown();
  }

  virtual void AddServices(TDocWindowServices&) {}

  TZnDocWindow& Open(int32_t pageCount, int32_t pageIndex = 0) {
    doc = NewDocument();
    for (int32_t i = 0; i < pageCount; ++i) doc->AddPage({210, 297});
    state->AddDocument(doc);
    const int32_t id = state->CreateDocWindow(doc->GetID(), pageIndex);
    window = dynamic_cast<TZnDocWindow*>(state->FindEditWindow(id).get());
    EXPECT_NE(window, nullptr);
    // A maximised window would follow the area's size, so it is set to normal before the view gets
    // its fixed size. Pending events are then delivered, so that Resize works with the final size.
    window->setWindowState(Qt::WindowNoState);
    window->ViewBox()->setFixedSize(640, 480);
    QApplication::sendPostedEvents();
    window->ViewBox()->Resize();
    return *window;
  }
  TRef<IznLinkObj> Page(int32_t index) const {
    TRef<IznLinkObj> page;
    doc->PageList->GetChild(index, page);
    return page;
  }
  // Sends the value to the window as an integer data item and passes on whether the window took
  // it. The item lives only for this call.
  bool Set(int32_t id, int32_t value) {
    const TDataInt data(id, value);
    return window->SetData(&data);
  }

  TAppStatus status;
  int invalidated = 0;
  TRef<TAppState> state = MakeRef<TAppState>(&status);
  TFixedScreen screen;
  TRecordingPageCommands pages;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TZnDocWindowFactory> factory;
  std::vector<int32_t> closeRequests;
  std::map<int32_t, std::string> statusTexts;
  bool closeOnRequest = false;
  QLineEdit keyboardEdit;
  TZnDocument* doc = nullptr;
  TZnDocWindow* window = nullptr;

 private:
  std::unique_ptr<TUndoActionHub> previousHub_;
};

}  // namespace zn::test
