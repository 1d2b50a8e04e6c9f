// The main window, headless: its parts found by name, the status bar's
// first captions and channels, the build step, the first document after the
// first paint, dropped documents, the developer strip and the close order.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QCheckBox>
#include <QStatusTipEvent>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_files/doc_file_commands.h"
#include "app/doc_files/doc_files_fixture.h"
#include "shell/developer_strip.h"
#include "shell/gui_view/status_tick.h"
#include "shell/main_form.h"
#include "shell/main_status_bar.h"
#include "shell/program_start.h"
#include "shell/widget_hint.h"
#include "serve_events.h"
#include "shell_fakes.h"
#include "startup_test_support.h"

namespace zn {
namespace {

using test::TCallLog;
using test::TFakeDocEditor;
using test::TFakeGui;
using test::TFakePainter;

// Every test here drives a real TZnAppMainform over fakes. The document editor, painter and GUI
// all write to one log_, so a test can compare the order of calls across them. Form makes the
// form, and ShowUntilFirstDocument takes it through build, show and first paint. Tests that check
// an earlier or later stage call BuildGui, show or close themselves.
class MainFormTest : public testing::Test {
 protected:
  MainFormTest() {
    context_->OnProgress = [this](const std::string& text) { progress_.push_back(text); };
    test::WriteTextFile(document_, "sign");
  }
  // Frees the form while log_ and context_ still exist: its teardown makes the fakes log their
  // last calls and takes its handlers out of the context.
  ~MainFormTest() override { form_.reset(); }

  // The form with fakes; the fakes stay reachable through the pointers.
  TZnAppMainform& Form(std::vector<std::string> arguments = {}) {
    // The arguments must be in the context before the first paint, when the command line's
    // document is opened.
    context_->Arguments = std::move(arguments);
    TMainFormParts parts;
    auto editor = std::make_unique<TFakeDocEditor>(log_);
    auto painter = std::make_unique<TFakePainter>(log_);
    // The raw pointers are taken before the moves below. The form owns the fakes from then on, so
    // editor_, painter_ and gui_ must not be used once form_ is reset.
    editor_ = editor.get();
    painter_ = painter.get();
    parts.DocEditor = std::move(editor);
    parts.Painter = std::move(painter);
    // Runs while the form is being constructed, not in BuildGui, so gui_ can be used as soon as
    // Form returns.
    parts.CreateGui = [this](TShellContext&, QWidget&) {
      auto gui = std::make_unique<TFakeGui>(log_);
      gui_ = gui.get();
      return gui;
    };
    // Stands in for the real start-up. It calls the two context hooks that have to be set by then,
    // and its empty list reports no failed step.
    parts.RunStartupSequence = [this](TShellContext& context) {
      log_.Add("StartupSequence");
      context.PrepareRestorePage();
      context.StartStatusTick();
      return std::vector<TStartupFailure>();
    };
    form_ = std::make_unique<TZnAppMainform>(*context_, std::move(parts));
    return *form_;
  }
  // Searches all descendants by object name; null when none of type T has that name.
  template <class T = QWidget>
  T* Find(const char* name) const {
    return form_->findChild<T*>(name);
  }
  QString Caption(const char* label) const { return Find<QLabel>(label)->text(); }
  // Shows the built form and waits until its first document is done.
  void ShowUntilFirstDocument() {
    // The GUI is built before the form is shown because the first document follows the first
    // paint. A failing ASSERT leaves just this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    form_->BuildGui(false);
    form_->show();
    ASSERT_TRUE(test::ServeUntil([this] { return form_->FirstDocumentDone(); }));
  }

  // Must stay the first member: the initialisers of context_ and document_ below read it, and
  // members are initialised in the order of declaration.
  test::TShellFixture fixture_;
  std::unique_ptr<TShellContext> context_ = fixture_.MakeContext();
  std::string document_ = fixture_.temp_ / "Shop Sign.znx";
  std::vector<std::string> progress_;
  TCallLog log_;
  TFakeDocEditor* editor_ = nullptr;
  TFakePainter* painter_ = nullptr;
  TFakeGui* gui_ = nullptr;
  std::unique_ptr<TZnAppMainform> form_;
};

TEST_F(MainFormTest, HoldersAreFoundByNameAndTheStatusBarStartsWithItsCaptions) {
  TZnAppMainform& form = Form();
  EXPECT_EQ(form.objectName(), kMainFormName);
  EXPECT_EQ(Find(kToolBarHolderName)->height(), 3);
  EXPECT_EQ(Find(kFlyoutHolderName)->maximumWidth(), 9);
  EXPECT_EQ(Find(kStackerHolderName)->maximumWidth(), 9);
  EXPECT_EQ(Find("Panel1")->maximumHeight(), 0);
  EXPECT_EQ(Find("Panel2")->height(), 21);
  EXPECT_NE(Find<QMdiArea>("MdiArea"), nullptr);

  EXPECT_EQ(Caption("LabelDoc"), kInitialDocumentCaption);
  EXPECT_EQ(Caption("labelPJ"), kInitialPainterJobsCaption);
  EXPECT_EQ(Caption("LabelMem"), kInitialMemoryCaption);
  EXPECT_EQ(Caption("LabelMouse"), kInitialMouseCaption);
  EXPECT_EQ(Caption("LabelInfo"), kInitialInfoCaption);
  // isHidden reads the widget's own flag. isVisible would be false for every child here, since the
  // form is not shown.
  for (const char* image : {"ImgDoc", "imlock", "ImgMouse", "ImgInfo"}) EXPECT_TRUE(Find(image)->isHidden()) << image;
  EXPECT_EQ(Find("LabelMem")->toolTip(), "Memory Available");
  EXPECT_EQ(Find("LabelMem")->statusTip(),
            "Shows how much memory is available to the system, and how much is being used by the program.");
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "-2");

  // A large machine's memory text with busy tint caches fits its field,
  // left of the mouse field.
  const auto* memory = Find<QLabel>("LabelMem");
  // 64 bits are needed: 4096 * 1048576 is already 4294967296, past the 32-bit range, and the
  // second amount is 64 times that.
  const int64_t megabyte = 1024 * 1024;
  const QString busy = QString::fromStdString(FormatMemoryText(4096 * megabyte, 262144 * megabyte, 120, 34567));
  EXPECT_GE(memory->width(), memory->fontMetrics().horizontalAdvance(busy));
  EXPECT_LT(memory->geometry().right(), Find("ImgMouse")->x());
}

TEST_F(MainFormTest, StatusTextHandlerRoutesChannelsWhileTheFormIsOpen) {
  Form();
  context_->ShowStatusText("Shop Sign", kStatusDocument);
  context_->ShowStatusText("Protected", kStatusLock);
  // The part before the bar becomes the tool tip, so LabelDoc gets "Doc".
  context_->ShowStatusText("Doc|The active document", kStatusDocumentHint);
  EXPECT_EQ(Caption("LabelDoc"), "Shop Sign");
  EXPECT_FALSE(Find("ImgDoc")->isHidden());
  EXPECT_FALSE(Find("imlock")->isHidden());
  EXPECT_EQ(Find("LabelDoc")->toolTip(), "Doc");
  // An empty text clears the caption and hides the picture again.
  context_->ShowStatusText("", kStatusDocument);
  EXPECT_EQ(Caption("LabelDoc"), "");
  EXPECT_TRUE(Find("ImgDoc")->isHidden());

  // Closing takes the handler out of the context, so a later ShowStatusText must do nothing and
  // leave the information field at its first caption.
  form_->close();
  EXPECT_FALSE(context_->StatusText);
  context_->ShowStatusText("after", kStatusInfo);
  EXPECT_EQ(Caption("LabelInfo"), kInitialInfoCaption);
}

TEST_F(MainFormTest, HintsGoToTheInformationField) {
  Form();
  QStatusTipEvent tip("Draws a box");
  QApplication::sendEvent(form_.get(), &tip);
  EXPECT_EQ(Caption("LabelInfo"), "Draws a box");
  EXPECT_FALSE(Find("ImgInfo")->isHidden());
  // The two delays, in milliseconds, come from the application's style and so hold for all
  // widgets, while the time a tip stays up is set on each widget.
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay), 500);
  EXPECT_EQ(Find("LabelMem")->toolTipDuration(), 7500);
}

TEST_F(MainFormTest, BuildStepLoadsTheGuiThenRunsTheStartUpSequence) {
  TZnAppMainform& form = Form();
  form.RunIdlePass();
  EXPECT_TRUE(log_.Calls.empty());  // idle waits for the start-up
  form.BuildGui(false);
  EXPECT_EQ(progress_, (std::vector<std::string>{kBuildingAppProgress, kLoadingSkinProgress}));
  // The whole log is compared, so an extra call or another order fails too.
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"BuildApp", "LoadGui " + context_->Paths.GetSysPath(24),
                                                  "StartupSequence"}));
  EXPECT_TRUE(form.StartupDone());
  EXPECT_FALSE(Find<QPushButton>("dBuildGUI")->isEnabled());
}

// With the box ticked, BuildGui leaves out the start-up sequence, and the form does not count as
// started.
TEST_F(MainFormTest, DeveloperSwitchSkipsTheStartUpSequence) {
  TZnAppMainform& form = Form();
  Find<QCheckBox>("CheckBox1")->setChecked(true);
  form.BuildGui(false);
  EXPECT_FALSE(log_.Has("StartupSequence"));
  EXPECT_FALSE(form.StartupDone());
}

TEST_F(MainFormTest, StartUpSequencePreparesTheRestorePage) {
  Form();
  const std::string folder = context_->Paths.GetSysPath(10);
  // The test writes into this folder before the build step, so it has to make it itself.
  std::filesystem::create_directories(folder);
  test::WriteTextFile(folder + "gateway_docrestore.html", "restore");
  // With two recoverable documents reported, the hook that the start-up calls copies the restore
  // page over current.html. The count must be set before BuildGui, which runs that hook.
  editor_->Recoverable = 2;
  form_->BuildGui(false);
  EXPECT_EQ(test::ReadTextFile(folder + "current.html"), "restore");
}

TEST_F(MainFormTest, FirstPaintOpensTheCommandLineDocumentOnce) {
  // The argument is passed in quotes, but the logged path has none: the form strips them before
  // loading.
  Form({"\"" + document_ + "\""});
  editor_->Loadable.insert(document_);
  ASSERT_NO_FATAL_FAILURE(ShowUntilFirstDocument());
  EXPECT_EQ(log_.Calls.back(), "Load " + document_);
  EXPECT_GT(log_.IndexOf("Load " + document_), log_.IndexOf("PrepareStart"));
  // A second paint must not start the first document again, so PrepareStart stays at one call.
  form_->repaint();
  QApplication::processEvents();
  EXPECT_EQ(std::count(log_.Calls.begin(), log_.Calls.end(), "PrepareStart"), 1);
}

TEST_F(MainFormTest, FirstPaintWithoutDocumentShowsTheStartPage) {
  // This argument is not taken for a document, so the start page is the last call logged.
  Form({"DUPOK"});
  ASSERT_NO_FATAL_FAILURE(ShowUntilFirstDocument());
  EXPECT_EQ(log_.Calls.back(), "ShowStartPage");
}

TEST_F(MainFormTest, IdlePassShowsPainterJobsAndTheActiveDocumentTitle) {
  Form();
  form_->BuildGui(false);
  auto* child = form_->MdiArea().addSubWindow(new QWidget);
  child->setWindowTitle("Sign 2");
  form_->MdiArea().setActiveSubWindow(child);
  // While the painter is busy the pass updates the job count, with a star before it, and leaves
  // the document caption alone. The title follows in the first pass after painting ends.
  painter_->Jobs = 4;
  painter_->Busy = true;
  form_->RunIdlePass();
  EXPECT_EQ(Caption("labelPJ"), "*4");
  EXPECT_EQ(Caption("LabelDoc"), kInitialDocumentCaption);  // painting first
  painter_->Jobs = 0;
  painter_->Busy = false;
  form_->RunIdlePass();
  EXPECT_EQ(Caption("labelPJ"), "0");
  EXPECT_EQ(Caption("LabelDoc"), "Sign 2");
}

// Sends drag events straight to a widget, without a real drag. Qt creates these events ignored, so
// a true result means that the target accepted them.
class TDrop {
 public:
  explicit TDrop(const std::vector<std::string>& files) {
    QList<QUrl> urls;
    for (const std::string& file : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
    // A web address is always added. It must never be loaded, and it makes an empty file list
    // still carry a URL, so that case tests the lack of local files and not the lack of URLs.
    urls.push_back(QUrl("https://example.com/sign.znx"));
    data_.setUrls(urls);
  }
  bool Enter(QWidget& target) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data_, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    return enter.isAccepted();
  }
  bool Drop(QWidget& target) {
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data_, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
  }

 private:
  QMimeData data_;
};

TEST_F(MainFormTest, DroppedDocumentsOpen) {
  Form();
  editor_->Loadable.insert(document_);
  TDrop drop({document_});
  EXPECT_TRUE(drop.Enter(*form_));
  EXPECT_TRUE(drop.Drop(*form_));
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"Load " + document_}));
}

// Entering checks just that there is a local file, while dropping tries to load it. The document
// exists but is not in Loadable, so the enter is accepted, one load is logged and the drop is
// refused. Without files both are refused and nothing more is logged.
TEST_F(MainFormTest, DropThatOpensNothingIsRefused) {
  Form();
  TDrop unreadable({document_});
  EXPECT_TRUE(unreadable.Enter(*form_));
  EXPECT_FALSE(unreadable.Drop(*form_));
  TDrop noFiles({});
  EXPECT_FALSE(noFiles.Enter(*form_));
  EXPECT_FALSE(noFiles.Drop(*form_));
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"Load " + document_}));
}

TEST_F(MainFormTest, CtrlRightClickOnTheDocumentPictureRevealsTheDeveloperStrip) {
  Form();
  form_->BuildGui(false);
  form_->show();
  // The picture stays hidden until its channel has a text.
  context_->ShowStatusText("Shop Sign", kStatusDocument);
  QWidget* picture = Find("ImgDoc");
  auto press = [picture](Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(4, 4), picture->mapToGlobal(QPointF(4, 4)), Qt::RightButton,
                      Qt::RightButton, modifiers);
    QApplication::sendEvent(picture, &event);
  };
  // The same click without Ctrl must leave the strip closed.
  press(Qt::NoModifier);
  EXPECT_FALSE(form_->DeveloperStrip().Revealed());
  press(Qt::ControlModifier);
  EXPECT_EQ(Find("Panel1")->maximumHeight(), kDeveloperStripHeight);
  Find<QPushButton>("SpeedButton2")->click();
  EXPECT_FALSE(form_->DeveloperStrip().Revealed());
}

TEST_F(MainFormTest, FocusInTheFlyoutHolderGoesToTheTextInputField) {
  Form();
  // Two line edits serve as focusable children of the holders. They are made before the form is
  // shown, so that they become visible with it; a hidden widget cannot take the focus.
  auto* flyoutButton = new QLineEdit(Find(kFlyoutHolderName));
  auto* toolButton = new QLineEdit(Find(kToolBarHolderName));
  ASSERT_NO_FATAL_FAILURE(ShowUntilFirstDocument());
  form_->activateWindow();
  // Focus changes take effect in the active window, so the test waits for activation before it
  // sets any.
  ASSERT_TRUE(test::ServeUntil([this] { return QApplication::activeWindow() == form_.get(); }));
  Find("RxRichEdit1")->setFocus();
  toolButton->setFocus();
  EXPECT_EQ(Find<QPushButton>("SpeedButton4")->text(), "QLineEdit");
  EXPECT_EQ(Find("Panel1")->palette().color(QPalette::Window), QColor(Qt::cyan));
  // Focus entering the fly-out holder is sent on to the text field, and the strip turns from cyan
  // to grey. The tool bar's child above kept its focus.
  flyoutButton->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), Find("RxRichEdit1"));
  EXPECT_EQ(context_->KeyboardEdit, Find("RxRichEdit1"));
  EXPECT_EQ(Find("Panel1")->palette().color(QPalette::Window), QColor(192, 192, 192));
  form_->RunIdlePass();
  EXPECT_EQ(Find<QLabel>("Label1")->text(), kMainFormName);
}

TEST_F(MainFormTest, CloseStopsTheGuiThenThePaintingBeforeTheGuiIsFreed) {
  Form();
  ASSERT_NO_FATAL_FAILURE(ShowUntilFirstDocument());
  painter_->Jobs = 1;
  painter_->Busy = true;
  // Drops the calls of the build and first document, so that the comparison below covers closing
  // and freeing alone.
  log_.Calls.clear();
  form_->close();
  form_.reset();
  // CloseGui appears once although the form is both closed and freed: the destructor does not
  // repeat it. Painting is stopped again after the GUI is freed.
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"CloseGui", "StopPainting", "ShutdownWorker", "FreeGui",
                                                  "StopPainting"}));
}

TEST_F(MainFormTest, FailureWhileClosingTheGuiStillStopsThePainting) {
  Form();
  // The exception must neither leave close nor make it fail, and the painter and its worker are
  // still shut down in order.
  gui_->ThrowOnClose = true;
  form_->show();
  EXPECT_TRUE(form_->close());
  EXPECT_LT(log_.IndexOf("CloseGui"), log_.IndexOf("StopPainting"));
  EXPECT_LT(log_.IndexOf("StopPainting"), log_.IndexOf("ShutdownWorker"));
}

TEST_F(MainFormTest, FreedWithoutClosingStillStopsThePaintingFirst) {
  Form();
  form_.reset();
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"CloseGui", "StopPainting", "ShutdownWorker", "FreeGui",
                                                  "StopPainting"}));
  // The context outlives the form, so hooks left in it would call into a freed object.
  EXPECT_FALSE(context_->StatusText);
  EXPECT_FALSE(context_->PrepareRestorePage);
}

TEST_F(MainFormTest, ClosingOffersChangedDocumentsForSavingAndACancelKeepsTheProgramOpen) {
  TRef<TAppState> state = MakeRef<TAppState>(nullptr);
  TRef<TZnDocument> doc = MakeRef<TZnDocument>();
  doc->FileName = "Shop Sign.zDoc";
  doc->Saved = false;
  state->AddDocument(doc.get());
  TDocFileServices services;
  services.State = state.get();
  services.Paths = &context_->Paths;
  TDocFileCommands files(services);
  context_->FileCommands = &files;
  test::TScriptedDialogs dialogs;
  // One answer is used per question: Cancel for the first close, No for the second. One changed
  // document asks once per close, which gives the two messages counted below.
  dialogs.Answers = {TMsgResult::Cancel, TMsgResult::No};
  state->Dialogs = &dialogs;
  Form();
  form_->show();
  log_.Calls.clear();

  EXPECT_FALSE(form_->close());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(log_.Has("CloseGui"));
  EXPECT_EQ(state->GetDocumentCount(), 1);

  EXPECT_TRUE(form_->close()) << "the changes are discarded";
  EXPECT_EQ(dialogs.Messages.size(), 2u);
  EXPECT_EQ(state->GetDocumentCount(), 0);
  EXPECT_TRUE(log_.Has("CloseGui"));

  // The form is a fixture member and would outlive this test's locals. It is freed here, and the
  // context's pointer cleared, while files and dialogs still exist.
  form_.reset();
  context_->FileCommands = nullptr;
  state->SetShuttingDown(true);
}

}  // namespace
}  // namespace zn
