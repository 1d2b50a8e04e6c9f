#pragma once
// The common start of a user's road through the real main window: the
// program's start-up installations on an empty home, the main form shown
// with its first document done, and a new empty document active. File
// questions and messages are answered by recording dialogs unless a road
// answers the program's own windows.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_editor/recording_dialogs.h"
#include "app/doc_files/doc_file_commands.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "controls/themed/pickers/dynamic_list_form.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/background_painter.h"
#include "foundation/data/data_action.h"
#include "foundation/undo/undo_man.h"
#include "main_form_fixture.h"
#include "main_window_controls.h"
#include "serve_events.h"
#include "startup_test_support.h"

namespace zn::test {

// Answers the modal windows that come up while a command runs: each answer
// is tried on the active modal window every few milliseconds until one takes
// it (returns true).
class TModalAnswers {
 public:
  using TAnswer = std::function<bool(QWidget*)>;
  explicit TModalAnswers(std::vector<TAnswer> answers) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget())
        for (const TAnswer& answer : answers_)
          if (answer(modal)) break;
    });
    timer_.start(20);
  }

 private:
  std::vector<TAnswer> answers_;
  QTimer timer_;
};

// Clicks the shown, enabled push button of Window captioned Text (its
// accelerator marks ignored); false when there is none.
inline bool ClickButton(QWidget* window, const QString& text) {
  const QString wanted = QString(text).remove('&');
  for (QPushButton* button : window->findChildren<QPushButton*>())
    if (button->text().remove('&') == wanted && button->isEnabled() && button->isVisible()) {
      button->click();
      return true;
    }
  return false;
}

class TMainWindowRoad : public testing::Test {
 protected:
  TMainWindowRoad() { CreateBackgroundPainting(); }
  ~TMainWindowRoad() override { FreeBackgroundPainting(); }

  enum class TDialogs { Recorded, Real };

  // Starts the program with its GUI definition and opens a new document.
  void Start(TDialogs dialogs = TDialogs::Recorded) {
    fixture_.InstallAll();
    fixture_.InstallGuiDefinition();
    context_ = fixture_.MakeContext();
    form_ = MakeMainForm(*context_);
    form_->show();
    ASSERT_TRUE(ServeUntil([&] { return form_->FirstDocumentDone(); }));
    ASSERT_NE(context_->DocEditor, nullptr);
    if (dialogs == TDialogs::Recorded) context_->DocEditor->State().Dialogs = &dialogs_;
    context_->FileCommands->NewDocument();
    editor_ = context_->DocEditor;
    ASSERT_NE(editor_, nullptr);
    doc_ = editor_->State().GetActiveDocument();
    ASSERT_NE(doc_, nullptr);
  }
  void TearDown() override {
    if (form_) {
      for (TZnDocument* doc : opened_) doc->Saved = true;
      if (doc_) doc_->Saved = true;
      form_->close();
    }
    form_.reset();
  }

  TznPageObj* Page() const { return doc_->PageList->GetPage(0); }
  // Lets the idle passes run submitted commands and publish the
  // selection's properties and actions again.
  void Settle() {
    context_->Oracle.Invalidate();
    EXPECT_TRUE(ServeUntilRepublished(*context_, *form_));
  }
  void Select(std::initializer_list<TZnLink*> links) {
    TInterfaceList list;
    for (TZnLink* link : links) list.emplace_back(static_cast<IznLinkObj*>(link));
    doc_->Selection->SetList(list);
    Settle();
  }
  // A W x H rectangle at (X, Y), drawn on the page in one undo step and
  // selected.
  TznCurveObj* AddRectangle(float x, float y, float w, float h) {
    const TAffineMatrix at{x, y, w / 10, 0, 0, h / 10};
    TRef<TznCurveObj> shape = NewCurveObject(Squares(1, &at));
    doc_->UndoMan->AddUndo(MakeInsertLinkUndo(shape.get(), Page(), false, "Rectangle", -1).Detach(), true);
    Select({shape.get()});
    return shape.get();
  }
  // Puts the objects waiting in the paste mode down with a click in the
  // active document's view at At (page coordinates); the first object put
  // down, null when none was.
  TZnLink* PutDownPasted(const TPoint2D& at) {
    const int32_t before = Page()->GetChildCount();
    TViewBox* view = ActiveDocumentView(*form_);
    if (!view) return nullptr;
    const TPoint pixel = view->Window->GetMatrix()->TransformPtRounded(at);
    const QPoint onPage(pixel.X, pixel.Y);
    QTest::mouseMove(view, onPage);
    QTest::mouseClick(view, Qt::LeftButton, {}, onPage);
    ServeUntil([&] { return Page()->GetChildCount() > before; });
    return Page()->GetChildCount() > before ? Page()->GetChildObj(before) : nullptr;
  }
  // Drops down the list of the resource picker Picker and clicks its extra
  // entry ("More Items...", the button of the category bar in a list with
  // categories), as a user does; fails when the list or the entry is
  // missing.
  testing::AssertionResult ClickMoreEntry(TDynamicCtrl& picker) {
    TFDynamicListCatFrm* list = picker.OpenList();
    if (!list)
      return testing::AssertionFailure() << "the picker opens no list (enabled " << picker.isEnabled() << ", painter "
                                         << (picker.GetPainter() ? picker.GetPainter()->GetActiveCount() : -1) << "/"
                                         << (picker.GetPainter() ? picker.GetPainter()->GetChoiceCount() : -1) << ")";
    QWidget* entry = list->MoreEntry()->isVisible() ? list->MoreEntry() : nullptr;
    if (!entry && list->CategoryBar()->isVisible())
      for (QPushButton* button : list->CategoryBar()->findChildren<QPushButton*>())
        if (button->isVisible()) entry = button;
    if (!entry) return testing::AssertionFailure() << "the list has no extra entry";
    QTest::mouseClick(entry, Qt::LeftButton);
    Settle();
    return testing::AssertionSuccess();
  }
  // Runs a published action of the document editor or of an action engine,
  // as a menu entry or button does; false when none is published.
  bool Run(int32_t id) {
    TActionDatalist list;
    editor_->PublishActions(list);
    context_->Engines.PublishEngineActions(list, 1);
    auto* action = dynamic_cast<TDataAction*>(list.Find(id));
    if (!action) return false;
    action->Action(nullptr);
    return true;
  }

  TShellFixture fixture_;
  std::unique_ptr<TShellContext> context_;
  std::unique_ptr<TZnAppMainform> form_;
  TRecordingDialogs dialogs_;
  TDocEditor* editor_ = nullptr;
  TZnDocument* doc_ = nullptr;
  // Further documents the road opened, closed unsaved at the end.
  std::vector<TZnDocument*> opened_;
};

}  // namespace zn::test
