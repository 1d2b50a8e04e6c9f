// The program's dialogs take part in the command road: a user's edit of a
// dialog control is a command of the dialog's owner id that passes the
// recording stage and the debug log and reaches the dialog's state, and a
// lesson plays it back into a fresh dialog, where it lands the same way.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/align/align_tool_form.h"
#include "app/app_state.h"
#include "app/output_commands/doc_cut_page.h"
#include "controls/core/static_slider.h"
#include "controls/image_editor/image_edit_client_frame.h"
#include "controls/image_editor/image_editor_form.h"
#include "controls/image_editor/mask_editor_form.h"
#include "controls/image_editor/mask_view.h"
#include "controls/themed/edits/gauge_spin_edit.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/edits/string_edit_ctrl.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/vectorize/vectorize_form.h"
#include "foundation/data/data_values.h"
#include "foundation/undo/debug_log.h"
#include "output/cut_dialog/cut_dialog_form.h"
#include "output/cut_page_fake.h"
#include "output/page_dialog_fixture.h"
#include "shell/dialogs/find_text_form.h"
#include "shell/dialogs/page_selection_form.h"
#include "shell/dialogs/page_setup_form.h"
#include "shell/dialogs/print_form.h"
#include "support/command_road.h"
#include "support/image_pictures.h"

namespace zn::test {
namespace {

// What the user does to the control: click it (a toggle flips the value),
// enter a number, pick a list item by index, type a text, click it and
// choose a colour in the colour dialog that opens, or press the left button
// on it and let go at the end of a path.
struct TDialogClick {};
// QColor::fromRgb makes the colour opaque, so qRgb(0, 128, 0) is chosen as 0xFF008000.
struct TDialogColour {
  QRgb Rgb;
};
// The path needs at least one point, because DragAlong reads its front and its back. A single
// point is a click in place: press, one move and release at the same spot.
struct TDialogMouse {
  // Fractions of the widget's width and height.
  std::vector<QPointF> Path;
};
using TDialogInput = std::variant<TDialogClick, double, int32_t, std::u16string, TDialogColour, TDialogMouse>;
// What the dialog answers for the property afterwards.
using TDialogValue = std::variant<double, std::u16string>;

// The align window's application: nothing selected, an A4 page.
class TDialogAlignHost final : public IAlignToolHost {
 public:
  TInterfaceList Selection() override { return {}; }
  TRect2D PageRect() override { return {0, 0, 210, 297}; }
  std::optional<float> PublishedSelectionExtent(bool) override { return std::nullopt; }
  // Does nothing, so the align rows can only see what the dialog itself answers for its
  // properties.
  void ExecuteAlign(const std::string&, const TInterfaceList&, TAlignMatrices) override {}
};

// Holds the makers and helpers for the two table tests below. A row names a maker, a control and
// an input; the helpers find the control, act on it as a user would, and play the recorded command
// into a second form from the same maker. The makers are static and take the fixture as an
// argument, so a table can list them by name and they can still reach its page, document and
// hosts.
class DialogCommandsTest : public PageDialogFixture {
 protected:
  using TMaker = std::function<std::unique_ptr<TModalDlgToolForm>(DialogCommandsTest&)>;

  // The fields after Expected have defaults, so a row that finds a tool control by id in the
  // dialog itself can stop there.
  struct TDialogEditRow {
    const char* Dialog;
    // Called twice for a row, once for the edit and once for the playback, so it has to produce
    // the same starting state both times.
    TMaker Make;
    // The property that is read back to see the effect. It need not belong to the control: the
    // "Rotate All" row clicks a command button and watches kCutPropUndo.
    int32_t PropertyID;
    // The control's id when it is not the property id; 0: the id of the
    // tool control found as Target (a choice button's).
    int32_t CtrlID;
    // The alternative has to suit the control: EditAsUser takes it with std::get, which throws
    // std::bad_variant_access on a mismatch. Buttons and menu entries do not read it.
    TDialogInput Input;
    // Unset: the Boolean the click flips.
    std::optional<TDialogValue> Expected;
    // For a control that is no tool control (a list, a menu entry, a plain
    // button, a slider of its own): its object name or caption.
    const char* Target = nullptr;
    // The owner of the property when it is not the dialog's: a frame's.
    int32_t OwnerID = 0;
  };

  static std::unique_ptr<TModalDlgToolForm> PageSetup(DialogCommandsTest& test) {
    return std::make_unique<TPageSetupForm>(TRef<TznPageObj>(test.page), kPageSetupTabSize, nullptr);
  }
  // The page's background the document's blank texture at its natural size.
  static std::unique_ptr<TModalDlgToolForm> PageSetupWithTexture(DialogCommandsTest& test) {
    auto form = std::make_unique<TPageSetupForm>(TRef<TznPageObj>(test.page), kPageSetupTabBackground, nullptr);
    // Gives the page an image fill, so that the two fit buttons have a tile size to change; their
    // rows expect 210 for the width and 297 for the height.
    form->ChooseFillKind(kPageFillImage);
    form->Model().SetValue(kPageSetupTexture, 1);
    return form;
  }
  static std::unique_ptr<TModalDlgToolForm> Print(DialogCommandsTest& test) {
    return std::make_unique<TPrintForm>(TRef<TZnDocument>(test.doc), TRef<TznPageObj>(test.page), nullptr, nullptr);
  }
  static std::unique_ptr<TModalDlgToolForm> CutfileManager(DialogCommandsTest& test) {
    auto form = std::make_unique<TCutDialogForm>(TCutMaker::Create(MakeDocCutPage(test.doc, test.page), cmCut));
    form->Open();
    return form;
  }
  // Two squares of two colours: a job of two colours with a tile each.
  static std::unique_ptr<TModalDlgToolForm> CutfileWithShapes(DialogCommandsTest&) {
    // The squares run from x 10 to 60 and from 100 to 150, so they do not overlap. Rows that pick
    // index 1 in the colour or tile list depend on the second one being there.
    TRef<TFakeCutPage> page = TFakeCutPage::Make({{{{{10, 10, 60, 60}, 0x11}}}, {{{{100, 10, 150, 60}, 0x22}}}});
    // Gives a colour value for each of the two ids used by the shapes above; a new shape with
    // another id would want an entry here as well.
    page->ColorTable = {{0x11, 0xFFE02020}, {0x22, 0xFF2050C0}};
    auto form = std::make_unique<TCutDialogForm>(TCutMaker::Create(page, cmCut));
    form->Open();
    return form;
  }
  static std::unique_ptr<TModalDlgToolForm> Align(DialogCommandsTest& test) {
    // The host is a member of the fixture and so outlives the forms made in a test.
    return std::make_unique<TAlignToolForm>(test.alignHost);
  }
  static std::unique_ptr<TModalDlgToolForm> FindText(DialogCommandsTest& test) {
    return std::make_unique<TFindTextForm>(*test.appState);
  }
  static std::unique_ptr<TModalDlgToolForm> PageSelection(DialogCommandsTest& test) {
    return std::make_unique<TPageSelectionForm>(test.MakeDoc(3), 4, 0, std::vector<int32_t>{});
  }
  static std::unique_ptr<TModalDlgToolForm> Vectorizer(DialogCommandsTest&) {
    // The colour depends on x alone, so every row of the picture is the same and the two colours
    // meet at one vertical edge.
    auto halves = std::make_shared<const TBitmap32>(
        PaintedBitmap(8, 8, [](int32_t x, int32_t) { return RedBlueHalves(x, 8); }));
    return std::make_unique<TVectorizeForm>(halves, TAffineMatrix(), nullptr);
  }
  static std::unique_ptr<TModalDlgToolForm> MaskEditor(DialogCommandsTest&) {
    return std::make_unique<TMaskEditFrm>(
        nullptr, nullptr, PictureObject(PaintedBitmap(8, 8, [](int32_t x, int32_t) { return RedBlueHalves(x, 8); })));
  }

  // Colour 1 of the two current.
  static std::unique_ptr<TModalDlgToolForm> VectorizerWithColour(DialogCommandsTest& test) {
    std::unique_ptr<TModalDlgToolForm> form = Vectorizer(test);
    // Sets the session directly instead of through a control, so the controls do not learn of it
    // until UpdateControls runs below.
    static_cast<TVectorizeForm&>(*form).Session().SelectColor(1);
    form->UpdateControls();
    return form;
  }
  // One of the two colours deleted, the other current.
  static std::unique_ptr<TModalDlgToolForm> VectorizerOneColourLeft(DialogCommandsTest& test) {
    std::unique_ptr<TModalDlgToolForm> form = VectorizerWithColour(test);
    auto& vectorizer = static_cast<TVectorizeForm&>(*form);
    // DeleteColor takes no index: it removes the current colour, which VectorizerWithColour has
    // set to 1.
    vectorizer.Session().DeleteColor();
    vectorizer.Session().SelectColor(1);
    form->UpdateControls();
    return form;
  }
  // Traced from a picture large enough to leave regions.
  static std::unique_ptr<TModalDlgToolForm> VectorizerTraced(DialogCommandsTest&) {
    auto halves = std::make_shared<const TBitmap32>(
        PaintedBitmap(32, 32, [](int32_t x, int32_t) { return RedBlueHalves(x, 32); }));
    auto form = std::make_unique<TVectorizeForm>(halves, TAffineMatrix(), nullptr);
    auto& vectorizer = *form;
    vectorizer.TraceNow();
    // TraceNow only starts the trace. The "vectorizer accept" row needs a finished one, since it
    // checks that accepting leaves a result group.
    vectorizer.WaitForTrace();
    return form;
  }
  // The background swatch's question answers green.
  static std::unique_ptr<TModalDlgToolForm> MaskEditorAskingGreen(DialogCommandsTest& test) {
    std::unique_ptr<TModalDlgToolForm> form = MaskEditor(test);
    // Replaces the question with a fixed answer, so no modal dialog opens and blocks the test, and
    // the edited form and the replay get the same colour.
    static_cast<TMaskEditFrm&>(*form).AskBackgroundColor = [](TColor32) { return TColor32(0xFF00FF00); };
    return form;
  }

  // The mode is a template argument so that each instance is a plain function that fits TMaker
  // without a lambda in the table.
  template <TImageEditMode Mode>
  static std::unique_ptr<TModalDlgToolForm> ImageEditor(DialogCommandsTest&) {
    auto* frame = new TImageEditClientFrame(
        Mode, PictureObject(PaintedBitmap(8, 8, [](int32_t x, int32_t) { return RedBlueHalves(x, 8); })));
    return std::make_unique<TImageEditorForm>(nullptr, nullptr, "", frame);
  }
  // The image editor with a property of its frame set first (a state for
  // a reset to undo).
  template <TImageEditMode Mode, int32_t PropertyID, double Value>
  static std::unique_ptr<TModalDlgToolForm> ImageEditorWith(DialogCommandsTest& test) {
    // Value is a floating-point template argument, which needs C++20.
    std::unique_ptr<TModalDlgToolForm> form = ImageEditor<Mode>(test);
    const TDataFloat value(PropertyID, float(Value));
    // Goes to the frame's owner id, as these properties are not the dialog's. Without this step a
    // reset row would start at the value it expects: crop left is set to 3 here so that the reset
    // to 0 can be seen.
    EXPECT_TRUE(PropertyOrical().GetProvider(kImageEditFrameOwnerID)->SetData(&value));
    return form;
  }

  // What the property's owner answers through the property oracle.
  static TDialogValue ValueOf(int32_t ownerID, int32_t propertyID) {
    // The owner is looked up by id alone, so the form that answers has to be alive, and it should
    // be the only one with that id.
    const TRef<IPropQuery> owner = PropertyOrical().GetProvider(ownerID);
    const std::unique_ptr<TData> data = owner ? owner->GetData(propertyID) : nullptr;
    std::u16string text;
    // Text is tried first, so a property that can answer as a string is compared as a string and
    // its row has to expect a std::u16string.
    if (data && data->GetString(text)) return text;
    // A missing owner, missing data or a value that is no number all give -1. The grayscale row
    // expects -1 itself; there the check before the edit rules out a property that was missing
    // from the start.
    return NumberOf(data.get()).value_or(-1);
  }

  // The tool control of CtrlID, else the child named or captioned Target.
  static QObject* FindTarget(TModalDlgToolForm& form, int32_t ctrlID, const char* target) {
    // Crosses from the tool control interface to the QObject side of the same object. An unknown
    // id gives null, which the callers assert on.
    if (!target) return dynamic_cast<QObject*>(form.FindCtrl(ctrlID));
    // Object names win over captions, and buttons over menu entries, so a caption shared by both
    // finds the button. The match is exact, mnemonic included: "Zoom &Out" finds the entry written
    // with the ampersand, not a button hinted "Zoom Out".
    if (auto* named = form.findChild<QWidget*>(target)) return named;
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
      if (button->text() == target || button->toolTip() == target) return button;
    for (QAction* action : form.findChildren<QAction*>())
      if (action->text() == target) return action;
    return nullptr;
  }

  // Sends the events straight to the widget, wherever the real pointer is, and returns once they
  // are handled.
  static void DragAlong(QWidget& widget, const std::vector<QPointF>& path) {
    const auto send = [&](QEvent::Type type, QPointF fraction, Qt::MouseButtons buttons) {
      // Turns fractions into pixels of the widget's present size: 0.25 across a widget 200 wide is
      // x 50.
      const QPointF at(fraction.x() * widget.width(), fraction.y() * widget.height());
      QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, {});
      QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::MouseButtonPress, path.front(), Qt::LeftButton);
    for (const QPointF& step : path) send(QEvent::MouseMove, step, Qt::LeftButton);
    // The released button is the event's button but no longer among those held down, as Qt reports
    // a real release.
    send(QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
  }

  // Does to the control what a user does.
  static void EditAsUser(QObject* control, const TDialogInput& input) {
    // The input's kind is looked at before the control's type. A colour or mouse input must come
    // first, because its control may also be a button that a later branch would simply click.
    if (const auto* mouse = std::get_if<TDialogMouse>(&input)) {
      DragAlong(*static_cast<QWidget*>(control), mouse->Path);
    } else if (const auto* colour = std::get_if<TDialogColour>(&input)) {
      // The colour dialog the click opens takes the colour and closes.
      QTimer answer;
      // Polls until the colour dialog is the active modal widget, since it does not exist yet when
      // the timer starts. The timer is stopped before accept so that it cannot answer twice.
      QObject::connect(&answer, &QTimer::timeout, [&answer, colour] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
          answer.stop();
          dialog->setCurrentColor(QColor::fromRgb(colour->Rgb));
          dialog->accept();
        }
      });
      // Has to start before the click: the click does not return while the modal dialog is open,
      // so only a timer running in the dialog's event loop can answer it.
      answer.start(10);
      static_cast<QAbstractButton*>(control)->click();
    } else if (auto* action = qobject_cast<QAction*>(control)) {
      action->trigger();
    } else if (auto* rows = qobject_cast<QTreeWidget*>(control)) {
      QTreeWidgetItem* item = rows->topLevelItem(std::get<int32_t>(input));
      // Changing the current item from code does not emit itemClicked, so the signal is sent by
      // hand after it, in the order a real click would give.
      rows->setCurrentItem(item);
      Q_EMIT rows->itemClicked(item, 1);
    } else if (auto* pages = qobject_cast<QTabWidget*>(control)) {
      // A tab change needs no extra signal: setCurrentIndex emits currentChanged itself, though
      // only when the index really changes.
      pages->setCurrentIndex(std::get<int32_t>(input));
    } else if (auto* entries = qobject_cast<QListWidget*>(control)) {
      QListWidgetItem* item = entries->item(std::get<int32_t>(input));
      // As with the tree above, the click signal has to be emitted separately.
      entries->setCurrentItem(item);
      Q_EMIT entries->itemClicked(item);
    } else if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
      button->click();
    } else if (auto* gauge = dynamic_cast<TGaugeSpinEdit*>(control)) {
      // Selecting everything first makes the typed digits replace the old value instead of joining
      // it; Return then commits the entry.
      gauge->selectAll();
      QTest::keyClicks(gauge, QString::number(std::get<double>(input)));
      QTest::keyClick(gauge, Qt::Key_Return);
    } else if (auto* number = dynamic_cast<TSpinEditCtrl*>(control)) {
      number->selectAll();
      // QString::number writes 150.0 as "150" and 2.5 as "2.5", with a point whatever the locale.
      QTest::keyClicks(number, QString::number(std::get<double>(input)));
      // A failed assertion here leaves only this helper; the calling test goes on to its own
      // checks.
      ASSERT_TRUE(number->Enter());
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      // QComboBox emits activated for a user's choice only, not for setCurrentIndex, so it is
      // emitted by hand with the same index.
      list->setCurrentIndex(std::get<int32_t>(input));
      Q_EMIT list->activated(std::get<int32_t>(input));
    } else if (auto* text = dynamic_cast<TStringEditCtrl*>(control)) {
      text->SubmitText(QString::fromStdU16String(std::get<std::u16string>(input)));
    } else if (auto* slider = dynamic_cast<TStaticSlider*>(control)) {
      // Maps the value from the slider's own range to its integer positions. With a range of -1 to
      // 1 and 200 positions, 0.5 becomes 0.75 of the way and so position 150.
      const double unit = (std::get<double>(input) - slider->Minimum) / (slider->Maximum - slider->Minimum);
      slider->setValue(int(std::lround(unit * slider->maximum())));
    } else {
      FAIL() << "no way to edit this control";
    }
  }

  // A lesson plays Edit back into a fresh dialog.
  std::unique_ptr<TModalDlgToolForm> PlayIntoFresh(const TMaker& make, IUserCmd* edit) {
    // The fresh form is made before playback starts, so its setup is not part of the lesson.
    // SimulateCmd gives the command to the form first, then Play sends it down the road. The form
    // is returned because its properties can only be read while it lives. Edit is not owned here
    // and has to stay in the road's record until this returns.
    std::unique_ptr<TModalDlgToolForm> replay = make(*this);
    road.StartPlayback();
    replay->SimulateCmd(edit);
    road.Play(edit);
    road.EndPlayback();
    return replay;
  }

  TCommandRoad road;
  TDialogAlignHost alignHost;
  TRef<TAppState> appState = MakeRef<TAppState>(nullptr);
};

// Each row checks three things in turn: the user's edit changes the property, exactly one command
// with the right ids is recorded and logged, and that command alone brings a fresh form to the
// same value.
TEST_F(DialogCommandsTest, AnEditIsLoggedRecordedAndPlayedBack) {
  // Expected values follow from the makers' data: the pictures are 8 pixels wide, so the size
  // reset goes from 5 back to 8, and entry 6 of the scale list gives 16. The contour colour passes
  // through int32_t because the property answers as a signed number: 0xFF008000 becomes -16744448.
  // A choice button's id and its value are separate, as in the paint tool row, where the id offset
  // is 8 and the value 3.
  const TDialogEditRow rows[] = {
      {"page setup width", PageSetup, kPageWidthDataID, -1, 150.0, 150.0},
      {"page setup border", PageSetup, kPageBorderDataID, -1, TDialogClick{}, {}},
      {"page setup orientation", PageSetup, kPageSetupLandscape, -1, int32_t{1}, 1.0},
      {"page setup name", PageSetup, kPageNameDataID, -1, std::u16string(u"Front"), std::u16string(u"Front")},
      {"print copies", Print, kPrintPropCopies, -1, 3.0, 3.0},
      {"print guides", Print, kPrintPropGuides, -1, TDialogClick{}, {}},
      {"print marks", Print, kPrintPropRegMarks, -1, int32_t{2}, 2.0},
      {"print scale mode", Print, kPrintPropScaleMode, kFirstChoiceCtrlID + 1, TDialogClick{}, 1.0},
      {"print mirror", Print, kPrintPropMirror, -1, TDialogClick{}, {}},
      {"cutfile manager side view", CutfileManager, kCutPropSideView, -1, TDialogClick{}, {}},
      {"cutfile manager apply to all", CutfileManager, kCutPropApplyToAll, -1, TDialogClick{}, {}},
      {"align distance", Align, kAlignPropDistDistance, -1, 25.0, 25.0},
      {"align to the page", Align, kAlignPropAlignTo, kFirstChoiceCtrlID + 1, TDialogClick{}, 1.0},
      {"find text match case", FindText, kFindPropMatchCase, -1, TDialogClick{}, {}},
      {"page selection operation", PageSelection, kPageSelOperationDataID, -1, int32_t{0}, 0.0},
      {"vectorizer silhouette", Vectorizer, kVecPropSilhouette, -1, TDialogClick{}, {}},
      {"vectorizer paint tool", Vectorizer, kVecPropTool, kFirstChoiceCtrlID + 8, TDialogClick{}, 3.0},
      // A slider dragged sends one command, where the drag ends.
      {"vectorizer detail slider", Vectorizer, kVecPropDetail, -1,
       TDialogMouse{{{0.96, 0.5}, {0.6, 0.5}, {0.3, 0.5}, {0.02, 0.5}}}, 0.0, "detailSlider"},
      {"vectorizer trace colour", Vectorizer, kVecPropCurrentColor, -1, TDialogMouse{{{0.25, 0.5}}}, 1.0,
       "traceColours"},
      {"vectorizer spline level", Vectorizer, kVecPropAdvancedFirst + 1, -1, 7.0, 7.0},
      {"vectorizer raw trace", Vectorizer, kVecPropRawTrace, -1, TDialogClick{}, {}},
      {"vectorizer split view", Vectorizer, kVecPropSplit, -1, TDialogClick{}, {}},
      {"mask editor alpha level", MaskEditor, kMaskPropAlphaLevel, -1, 0.0, 0.0},
      {"page setup fit to width", PageSetupWithTexture, kPageSetupTileWidth, kFirstChoiceCtrlID, TDialogClick{}, 210.0},
      {"page setup fit to height", PageSetupWithTexture, kPageSetupTileHeight, kFirstChoiceCtrlID + 1, TDialogClick{},
       297.0},
      {"print show bounds", Print, kPrintFormShowBounds, -1, TDialogClick{}, {}},
      {"print show thumbnails", Print, kPrintFormShowThumbnails, -1, TDialogClick{}, {}},
      {"print contour cut colour", Print, kPrintFormContourCutColor, -1, TDialogColour{qRgb(0, 128, 0)},
       double(int32_t(0xFF008000u)), "ContourCutColor"},
      {"cutfile manager rotate all", CutfileWithShapes, kCutPropUndo, 0, TDialogClick{}, 1.0,
       "Rotate All"},
      {"cutfile manager auto nest menu", CutfileWithShapes, kCutPropUndo, kCutPropCommand, TDialogClick{}, 1.0,
       "Auto Nest"},
      {"cutfile manager wireframe menu", CutfileWithShapes, kCutPropSolidView, -1, TDialogClick{}, {}, "Solid/Wireframe"},
      {"cutfile manager arrange page", CutfileWithShapes, kCutPropTileView, -1, int32_t{1}, 1.0, "SidePanel"},
      {"cutfile manager colour row", CutfileWithShapes, kCutPropColorRow, -1, int32_t{1}, 1.0, "ColorList"},
      {"cutfile manager tile entry", CutfileWithShapes, kCutPropTileRow, -1, int32_t{1}, 65536.0, "TileList"},
      {"cutfile manager media width", CutfileWithShapes, kCutPropMediaSize, -1, int32_t{2}, 2.0, "comboMediaSize"},
      {"mask editor gradient method", MaskEditor, kMaskPropGradientMethod, -1, int32_t{1}, 1.0},
      {"mask editor vignette shape", MaskEditor, kMaskPropVignetteShape, -1, int32_t{0}, 0.0},
      {"mask editor add or remove", MaskEditor, kMaskPropToggleDown, -1, TDialogClick{}, {}},
      {"mask editor zoom rectangle", MaskEditor, kMaskPropZoomRect, -1, TDialogClick{}, {}},
      // The working frame of the image editor answers under an owner id of
      // its own, and so do the dialog's view buttons.
      {"image editor crop left", ImageEditor<TImageEditMode::Crop>, kImageFrameCropLeft, -1, 3.0, 3.0,
       nullptr, kImageEditFrameOwnerID},
      {"image editor split view", ImageEditor<TImageEditMode::Crop>, kEditorViewMode, kFirstChoiceCtrlID + 5,
       TDialogClick{}, 1.0, nullptr, kImageEditFrameOwnerID},
      {"image editor new width", ImageEditor<TImageEditMode::Resample>, kImageFrameNewWidth, -1, 5.0, 5.0,
       nullptr, kImageEditFrameOwnerID},
      {"image editor free aspect", ImageEditor<TImageEditMode::Resample>, kImageFrameFreeAspect, -1,
       TDialogClick{}, {}, nullptr, kImageEditFrameOwnerID},
      {"image editor brightness", ImageEditor<TImageEditMode::Adjust>, kImageFrameBrightness, -1, 0.5, 0.5,
       nullptr, kImageEditFrameOwnerID},
      {"image editor resample filter", ImageEditor<TImageEditMode::Resample>, kImageFrameFilter, -1, int32_t{0}, 0.0,
       nullptr, kImageEditFrameOwnerID},
      {"image editor operation", ImageEditor<TImageEditMode::Adjust>, kImageFrameOperation, -1, int32_t{1}, 1.0,
       nullptr, kImageEditFrameOwnerID},
      {"image editor blur channel", ImageEditor<TImageEditMode::Adjust>, kImageFrameBlurRed + 1, -1, TDialogClick{},
       {}, nullptr, kImageEditFrameOwnerID},
      {"image editor effect amount", ImageEditor<TImageEditMode::Adjust>, kImageFrameEffectAmount, -1, 128.0, 128.0,
       nullptr, kImageEditFrameOwnerID},
      // The frame's command buttons and lists, seen in the values they set.
      {"image editor crop reset", ImageEditorWith<TImageEditMode::Crop, kImageFrameCropLeft, 3.0>, kImageFrameCropLeft,
       kImageFrameResetCrop, TDialogClick{}, 0.0, nullptr, kImageEditFrameOwnerID},
      {"image editor grayscale", ImageEditor<TImageEditMode::Adjust>, kImageFrameSaturation, kImageFrameGrayscale,
       TDialogClick{}, -1.0, nullptr, kImageEditFrameOwnerID},
      {"image editor adjustments reset", ImageEditorWith<TImageEditMode::Adjust, kImageFrameGamma, 0.5>,
       kImageFrameGamma, kImageFrameResetImage, TDialogClick{}, 0.0, nullptr, kImageEditFrameOwnerID},
      {"image editor colour correction reset", ImageEditorWith<TImageEditMode::Adjust, kImageFrameRed + 2, 0.5>,
       kImageFrameRed + 2, kImageFrameResetColors, TDialogClick{}, 0.0, nullptr, kImageEditFrameOwnerID},
      {"image editor reset size", ImageEditorWith<TImageEditMode::Resample, kImageFrameNewWidth, 5.0>,
       kImageFrameNewWidth, kImageFrameResetSize, TDialogClick{}, 8.0, nullptr, kImageEditFrameOwnerID},
      {"image editor scale list", ImageEditor<TImageEditMode::Resample>, kImageFrameNewWidth, kImageFrameScaleList,
       int32_t{6}, 16.0, nullptr, kImageEditFrameOwnerID},
      {"image editor kernel radius", ImageEditor<TImageEditMode::Blur>, kImageFrameBlurRadius, -1, 2.5, 2.5, nullptr,
       kImageEditFrameOwnerID},
      {"image editor colour count", ImageEditor<TImageEditMode::ReduceColors>, kImageFrameColorCount, -1, 3.0, 3.0,
       nullptr, kImageEditFrameOwnerID},
      {"cutfile manager close docker", CutfileWithShapes, kCutPropDocker, 0, TDialogClick{}, 0.0, "Close Docker"},
  };
  for (const TDialogEditRow& row : rows) {
    SCOPED_TRACE(row.Dialog);
    // Cleared before the form is made, so a command sent while the form is being built would count
    // against the single one expected below.
    road.Recorded.clear();
    // A positive CtrlID is used as it stands and -1 falls back to the property id. For 0 this is
    // only a placeholder until the control has been found.
    int32_t ctrlID = row.CtrlID > 0 ? row.CtrlID : row.PropertyID;
    // Kept outside the inner block, with the ids, because the playback check needs them after the
    // first form is gone.
    TDialogValue expected;
    int32_t ownerID = row.OwnerID;
    {
      // Lives only in the inner block. Properties are found by owner id alone and the replay has
      // the same id, so this form has to be destroyed before the replay is made.
      std::unique_ptr<TModalDlgToolForm> form = row.Make(*this);
      if (ownerID == 0) ownerID = form->OwnerID();
      // A row without a value is a toggle: 0 becomes 1 and 1 becomes 0. It has to be worked out
      // before the edit, from the value the form starts with.
      expected = row.Expected ? *row.Expected : TDialogValue(1 - std::get<double>(ValueOf(ownerID, row.PropertyID)));
      // Without this a row whose control does nothing could pass, because the value would already
      // be the expected one.
      ASSERT_NE(ValueOf(ownerID, row.PropertyID), expected) << "the edit changes the value";
      QObject* control = FindTarget(*form, ctrlID, row.Target);
      ASSERT_NE(control, nullptr);
      // A control found by caption tells its own id here. The cast is to a reference, so a target
      // that is no tool control throws std::bad_cast.
      if (row.CtrlID == 0) ctrlID = dynamic_cast<IToolCtrl&>(*control).GetCtrlInfo().CtrlID;
      EditAsUser(control, row.Input);
      EXPECT_EQ(ValueOf(ownerID, row.PropertyID), expected);
      // More than one command would mean the edit was sent twice, for instance once for each step
      // of a drag. The assertion also guards the front() calls that follow.
      ASSERT_EQ(road.Recorded.size(), 1u);
      EXPECT_EQ(road.Recorded.front()->GetOwnerID(), ownerID);
      EXPECT_EQ(road.Recorded.front()->GetCtrlID(), ctrlID);
      ASSERT_FALSE(Debugger()->Entries().empty());
      // Entries from earlier rows may still be in the log, so only the newest one is looked at.
      EXPECT_EQ(Debugger()->Entries().back().Category, "UserCmd");
    }
    // Held in a variable so that the form is still there to answer ValueOf on the next line.
    const std::unique_ptr<TModalDlgToolForm> replay = PlayIntoFresh(row.Make, road.Recorded.front().get());
    EXPECT_EQ(ValueOf(ownerID, row.PropertyID), expected);
  }
}

// A dialog's command buttons, menu entries and keys: the command runs what
// the button stands for, passes the recording stage and the debug log, and
// plays back into a fresh dialog.
TEST_F(DialogCommandsTest, ACommandIsLoggedRecordedAndPlayedBack) {
  using TEffect = std::function<double(TModalDlgToolForm&)>;
  // Asks for the form's own owner id at each call, so the same effect works on the edited form and
  // on the replay. The property has to be numeric, since std::get throws on text.
  const auto property = [](int32_t id) {
    return TEffect([id](TModalDlgToolForm& form) { return std::get<double>(ValueOf(form.OwnerID(), id)); });
  };
  // Takes a plain function pointer, which a lambda without captures converts to. The static_cast
  // is unchecked, so use this only in rows whose maker returns a TVectorizeForm.
  const auto vectorizer = [](double (*read)(TVectorizeForm&)) {
    return TEffect([read](TModalDlgToolForm& form) { return read(static_cast<TVectorizeForm&>(form)); });
  };
  // The same for the mask editor: the row's maker has to return a TMaskEditFrm.
  const auto mask = [](double (*read)(TMaskEditFrm&)) {
    return TEffect([read](TModalDlgToolForm& form) { return read(static_cast<TMaskEditFrm&>(form)); });
  };
  // These rows state no expected value. The effect is read before and after the command, and the
  // replay has to reach whatever the first form reached.
  const struct {
    const char* Dialog;
    TMaker Make;
    // The caption or hint of the button, or the text of the menu entry;
    // null: the key is pressed on the dialog.
    const char* Target;
    // Read only when Target is null; the other rows leave it 0.
    int Key;
    // Called on two different forms and compared between them, so it should only read and not
    // change the form.
    TEffect Effect;
  } rows[] = {
      {"vectorizer zoom in", Vectorizer, "Zoom In", 0, vectorizer([](TVectorizeForm& f) { return double(f.ViewZoom()); })},
      {"vectorizer zoom out entry", Vectorizer, "Zoom &Out", 0,
       vectorizer([](TVectorizeForm& f) { return double(f.ViewZoom()); })},
      {"vectorizer delete colour", VectorizerWithColour, "Del Color", 0, property(kVecPropColorCount)},
      {"vectorizer reset", VectorizerOneColourLeft, "Reset", 0, property(kVecPropColorCount)},
      {"vectorizer image correction", Vectorizer, "Apply", 0, property(kVecPropAutoAdjust)},
      {"vectorizer trace now", Vectorizer, "Trace Now", 0,
       vectorizer([](TVectorizeForm& f) { return double(f.Tracing()); })},
      {"vectorizer brush key", Vectorizer, nullptr, Qt::Key_Plus, property(kVecPropBrushSize)},
      {"vectorizer accept", VectorizerTraced, "Accept", 0,
       vectorizer([](TVectorizeForm& f) { return double(f.ResultGroup() != nullptr); })},
      {"mask editor zoom in", MaskEditor, "Zoom In", 0,
       mask([](TMaskEditFrm& f) { return double(f.View()->Mapping().ManualZoom); })},
      {"mask editor invert entry", MaskEditor, "Invert Mask", 0,
       mask([](TMaskEditFrm& f) { return double(f.Session().Mask().GetAlpha(0, 0)); })},
      {"mask editor background swatch", MaskEditorAskingGreen, "Edit Background Color", 0,
       property(kMaskPropBackgroundColor)},
      {"mask editor mask view", MaskEditor, "View Mask in Single Window", 0, property(kMaskPropViewMode)},
      {"mask editor checkered key", MaskEditor, nullptr, Qt::Key_G, property(kMaskPropCheckered)},
      {"mask editor brush size key", MaskEditor, nullptr, Qt::Key_3, property(kMaskPropBrushSize)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Dialog);
    double after = 0;
    {
      std::unique_ptr<TModalDlgToolForm> form = row.Make(*this);
      // Cleared after the form is made, unlike in the test above, so anything a maker does to
      // prepare the form, such as tracing, is not counted.
      road.Recorded.clear();
      const double before = row.Effect(*form);
      // With a Target given, FindTarget does not use the id, so 0 serves here. For a key row the
      // dialog itself is the target.
      QObject* target = row.Target ? FindTarget(*form, 0, row.Target) : form.get();
      ASSERT_NE(target, nullptr);
      if (row.Target) {
        EditAsUser(target, TDialogClick{});
      } else {
        // Sent to the dialog itself and not to the focused child, so the dialog's own key handling
        // is what gets tested.
        QTest::keyClick(form.get(), Qt::Key(row.Key));
      }
      // Read at once, with no event loop in between: the "Trace Now" row looks at Tracing(), which
      // is a passing state.
      after = row.Effect(*form);
      // Guards the comparison at the end: a command that did nothing would also match a replay
      // that did nothing.
      EXPECT_NE(after, before) << "the command runs";
      ASSERT_EQ(road.Recorded.size(), 1u);
      // Holds a reference of its own for the checks in this block; the playback below takes the
      // command from the record again.
      const TRef<IUserCmd> cmd = road.Recorded.front();
      EXPECT_EQ(cmd->GetOwnerID(), form->OwnerID());
      // A button's command names the button, so that playback shows it.
      if (auto* control = dynamic_cast<IToolCtrl*>(target)) {
        // Skipped for targets that are no tool control, which have no id to compare.
        EXPECT_EQ(cmd->GetCtrlID(), control->GetCtrlInfo().CtrlID);
      }
      ASSERT_FALSE(Debugger()->Entries().empty());
      EXPECT_EQ(Debugger()->Entries().back().Category, "UserCmd");
    }
    const std::unique_ptr<TModalDlgToolForm> replay = PlayIntoFresh(row.Make, road.Recorded.front().get());
    // Exact equality is right even for a zoom factor, because both forms start in the same state
    // and run the same command.
    EXPECT_EQ(row.Effect(*replay), after);
  }
}

}  // namespace
}  // namespace zn::test
