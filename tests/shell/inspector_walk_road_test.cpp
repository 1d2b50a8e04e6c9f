// Every property the inspector shows can be edited there: in the real main
// window, with the sample sign open, each kind of object on its page, a
// dimension line, a group and each effect made of its curves, a rectangle,
// an ellipse, a polygon and a star drawn with the tool box's shape tools, a
// picture, the page itself, the document with nothing selected, a text
// fitted to a curve, a symbol placed from the Font Symbols fly-out, each
// kind of clone, each effect picked alone with the Effects tool and the
// guides pulled from the view's edges are shown in the property inspector;
// every row that takes edits builds its editor, and a value set through it
// (typed, picked from its list, grid or swatch) is taken, with no exception:
// the grid shows the change and, when it changes the document, as one undo
// step that undo takes back; only the program's settings change without a
// step, and they are set once. Rows that appear only with a switch on or a
// mode chosen are walked with it, and an effect's distances also as lengths.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/selection/selection_actions.h"
#include "controls/inspector/prop_inspector.h"
#include "controls/panels/font_symbol_frame.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/edits/string_edit_ctrl.h"
#include "controls/themed/pickers/clr_edit_ctrl.h"
#include "controls/themed/pickers/colour_picker_button.h"
#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/themed/pickers/dynamic_ctrl.h"
#include "drawing/dynamic_painter.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "drawing/background_painter.h"
#include "drawing/shapes/editable_shape.h"
#include "effects/dimension/dim_obj.h"
#include "effects/engine/geo_effect.h"
#include "effects/objects/effect_obj.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/undo/undo_man.h"
#include "images/zn_image_shape.h"
#include "framework/properties/prop_constants.h"
#include "main_window_actions.h"
#include "main_window_controls.h"
#include "main_window_road.h"
#include "shell/main_form.h"
#include "shell/painter_control.h"
#include "shell/shell_context.h"
#include "main_form_fixture.h"
#include "serve_events.h"
#include "startup_test_support.h"
#include "support/image_pictures.h"
#include "text/object/text_box.h"

namespace zn {
namespace {

constexpr int32_t kApplyEffectKindProp = 100134;
constexpr int32_t kAutoDimensionProp = 100249;
constexpr int32_t kWarpProp = 100117;
constexpr int32_t kPropFill = 10210;
constexpr int32_t kPropOutlineColour = 10213;
// The shape tools of the tool box's Shapes fly-out.
constexpr std::pair<int32_t, const char*> kShapeTools[] = {
    {13111, "rectangle"},     {13112, "ellipse"}, {13113, "triangle"},    {13114, "polygon"},
    {13117, "star"},          {13118, "rounded star"}, {13119, "starburst"}, {13115, "spiral"},
    {13120, "even spiral"},   {13116, "arrow"},   {13121, "rounded arrow"}};
// The text tools of the Text fly-out, each with where its text is placed
// (a click on a free place of the sample's page, a frame dragged across
// one: a click on a text would edit that text).
struct TTextToolUse {
  int32_t Tool;
  const char* Name;
  TPoint2D From, To;
};
constexpr TTextToolUse kTextTools[] = {{13212, "text on an arc", {20, 20}, {20, 20}},
                                       {13213, "vertical text", {15, 235}, {15, 235}},
                                       {13214, "text in a frame", {120, 235}, {200, 290}}};
constexpr TTextToolUse kArtisticText = {13211, "text", {150, 15}, {150, 15}};
constexpr int32_t kPickTool = 13001;
constexpr int32_t kEffectTool = 13005;
constexpr int32_t kSymbolsFlyout = 13400;
constexpr int32_t kFitTextToPath = 500152;
// Clone, Clone Matrix Array and Clone Circle Array of the Arrange menu.
constexpr std::pair<int32_t, const char*> kCloneCommands[] = {
    {500180, "clone"}, {500181, "clone matrix"}, {500182, "clone circle"}};

class InspectorWalkRoad : public testing::Test {
 protected:
  void SetUp() override {
    CreateBackgroundPainting();
    fixture_.InstallAll();
    fixture_.InstallGuiDefinition();
    context_ = fixture_.MakeContext();
    context_->Arguments = {test::kProgramDataDir + "/samples/sign_sample.zDoc"};
    form_ = test::MakeMainForm(*context_);
    form_->resize(1400, 900);
    form_->show();
    ASSERT_TRUE(test::ServeUntil([&] { return form_->FirstDocumentDone(); }));
    document_ = context_->DocEditor ? context_->DocEditor->State().GetActiveDocument() : nullptr;
    ASSERT_NE(document_, nullptr);
  }
  void TearDown() override {
    if (form_) {
      if (document_) document_->Saved = true;
      EXPECT_TRUE(form_->close());
      form_.reset();
    }
    FreeBackgroundPainting();
  }
  // Serves events and idle passes until the background painter has no work
  // left, then until a pass has republished the properties (while the
  // painter has jobs a pass may only paint).
  void Refresh() {
    const TProcessPainterControl painting;
    EXPECT_TRUE(test::ServeUntil(
        [&] {
          form_->RunIdlePass();
          return painting.JobCount() == 0 && !painting.IsBusy();
        },
        10000));
    context_->Oracle.Invalidate();
    EXPECT_TRUE(test::ServeUntilRepublished(*context_, *form_, 10000));
  }
  // The docked inspector's grid (docked panels may float apart from the
  // main window).
  TPropertyGrid& Grid() const {
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* inspector = dynamic_cast<TPropertyInspector*>(widget)) return inspector->Grid();
    throw std::runtime_error("no property inspector");
  }
  int32_t UndoCount() const { return document_->UndoMan->GetUndoCount(); }
  std::u16string Shown(int32_t id) const {
    const TDataList* values = Grid().Values();
    const TData* value = values ? values->Find(id) : nullptr;
    return value ? value->GetAsText() : std::u16string();
  }

  // Walks the rows the grid shows for the selection What, then the rows a
  // switch or a mode brings: each list row is set to each of its other
  // entries in turn, and the rows that appear with one are walked with it.
  void WalkRows(const std::string& what) {
    SCOPED_TRACE(what);
    Refresh();
    const std::vector<int32_t> ids = EditableIds();
    EXPECT_FALSE(ids.empty()) << "no editable property";
    WalkIds(ids);
    for (const int32_t id : ids) RevealRows(id, ids);
  }
  // The rows of the grid that take edits, in the grid's order.
  std::vector<int32_t> EditableIds() const {
    std::vector<int32_t> ids;
    const std::function<void(const TPublishedProp&)> collect = [&](const TPublishedProp& row) {
      for (int32_t i = 0; i < row.Count(); ++i) {
        const TPublishedProp& child = *row.Child(i);
        if (child.Prop && child.Prop->EditorID > 0 && (child.Prop->Attributes & gpaNoEditor) == 0)
          ids.push_back(child.Prop->ID);
        collect(child);
      }
    };
    collect(Grid().Root());
    return ids;
  }
  void WalkIds(const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) {
      QWidget* editor = OpenEditor(id);
      if (!editor) continue;  // gone with an earlier change
      // The compact editor face, but on the text-with-button and the swatch.
      if (!dynamic_cast<TStringEditBtnCtrl*>(editor) && !dynamic_cast<TClrEditCtrl*>(editor)) {
        EXPECT_EQ(editor->font().family(), QStringLiteral("Arial")) << "property " << id;
        EXPECT_EQ(editor->font().pointSize(), 8) << "property " << id;
      }
      if (!settingRows_.contains(id)) SetAnotherValue(*editor, id);
      walkedIds_.insert(id);
      ++edited_;
    }
  }
  // The editor of the row Id, focused; null when the grid shows no such
  // row (a failure when it shows the row but builds no editor).
  QWidget* OpenEditor(int32_t id) {
    TPublishedProp* row = Grid().FindPublishedProp(id);
    if (!row) return nullptr;
    Grid().SetCurrentProp(row);
    QWidget* editor = Grid().Editor();
    EXPECT_NE(editor, nullptr) << "no editor for property " << id;
    return editor;
  }
  // Sets the list row Id to each of its other entries; the rows that appear
  // with one and are not among Known are walked while it is set. Then the
  // list is set back, by undo when its entries changed the document, and
  // the grid shows what it showed before. A list of the program's settings
  // (its entries change no document) is the same beside every selection:
  // it is set through once.
  void RevealRows(int32_t id, const std::vector<int32_t>& known) {
    if (settingLists_.contains(id)) return;
    auto* list = dynamic_cast<TComboboxCtrl*>(OpenEditor(id));
    if (!list || !list->isEnabled() || list->Value() < 0) return;
    const int32_t entries = list->count(), original = list->Value();
    const std::map<int32_t, std::u16string> before = ShownAll();
    const int32_t steps = UndoCount();
    const test::TModalAnswers closeWindows({[](QWidget* window) {
      window->close();
      return true;
    }});
    for (int32_t entry = 0; entry < entries; ++entry) {
      list = dynamic_cast<TComboboxCtrl*>(OpenEditor(id));
      if (!list) break;
      if (entry == list->Value()) continue;
      list->Commit(entry);
      Refresh();
      std::vector<int32_t> appeared;
      for (const int32_t shown : EditableIds())
        if (std::ranges::find(known, shown) == known.end()) appeared.push_back(shown);
      SCOPED_TRACE(testing::Message() << "list " << id << " at entry " << entry);
      WalkIds(appeared);
      revealedIds_.insert(appeared.begin(), appeared.end());
    }
    if (UndoCount() > steps) {
      while (UndoCount() > steps) document_->UndoMan->Undo();
    } else {
      settingLists_.insert(id);
      if ((list = dynamic_cast<TComboboxCtrl*>(OpenEditor(id)))) list->Commit(original);
    }
    Refresh();
    EXPECT_EQ(ShownAll(), before) << "list " << id << " set back";
  }
  // Walks Object alone selected when it is the first of its kind (Kind:
  // its class unless named).
  void WalkSelected(const TRef<IznLinkObj>& object, std::set<std::string>& kinds, std::string kind = {}) {
    ASSERT_TRUE(object);
    if (kind.empty()) kind = typeid(*object.get()).name();
    if (!kinds.insert(kind).second) return;
    document_->Selection->SetList({object});
    objectSelected_ = !dynamic_cast<TznPageObj*>(object.get());
    WalkRows(kind);
  }
  // The object the page gained since it held Before objects, when it
  // gained one; else null.
  TRef<IznLinkObj> AddedSince(int32_t before) const {
    TznPageObj& page = *document_->PageList->GetPage(0);
    TRef<IznLinkObj> added;
    if (page.GetChildCount() == before + 1) page.GetChild(before, added);
    return added;
  }
  int32_t PageObjects() const { return document_->PageList->GetPage(0)->GetChildCount(); }
  // Draws a shape with the tool box's tool ToolID across the page's top
  // left corner; the new shape, or null.
  TRef<IznLinkObj> DrawShape(int32_t toolID) {
    const int32_t before = PageObjects();
    context_->ToolMan->ExecuteAutoTool(toolID);
    Refresh();
    TViewBox* view = test::ActiveDocumentView(*form_);
    if (!view) return nullptr;
    test::DragInView(*view, {20, 20}, {60, 50});
    Refresh();
    return AddedSince(before);
  }
  // Starts a text with the tool box's text tool Use.Tool where Use says,
  // lets Type fill it and takes the Pick tool again; the new text, or null.
  TRef<IznLinkObj> TypeText(const TTextToolUse& use, const std::function<void(TViewBox&)>& type) {
    const int32_t before = PageObjects();
    context_->ToolMan->ExecuteAutoTool(use.Tool);
    Refresh();
    TViewBox* view = test::ActiveDocumentView(*form_);
    if (!view) return nullptr;
    test::DragInView(*view, use.From, use.To);
    type(*view);
    context_->ToolMan->ExecuteAutoTool(kPickTool);
    Refresh();
    return AddedSince(before);
  }
  TRef<IznLinkObj> TypeText(const TTextToolUse& use) {
    return TypeText(use, [](TViewBox& view) { QTest::keyClicks(&view, "OPEN"); });
  }
  // A text of the symbol in cell Cell of the Font Symbols fly-out, placed
  // with the artistic text tool.
  TRef<IznLinkObj> PlaceSymbol(int32_t cell) {
    return TypeText(kArtisticText, [&](TViewBox&) {
      QWidget* flyout = test::ToolControl(*form_, kSymbolsFlyout);
      ASSERT_NE(flyout, nullptr) << "the tool box's Font Symbols";
      test::ClickControl(*flyout);
      TFontSymbolFrame* map = nullptr;
      for (QWidget* widget : QApplication::allWidgets())
        if (auto* frame = dynamic_cast<TFontSymbolFrame*>(widget); frame && frame->isVisible()) map = frame;
      ASSERT_NE(map, nullptr) << "the Font Symbols fly-out shows no character map";
      constexpr int32_t kCell = 40, kColumns = 14;
      QTest::mouseClick(map->Grid(), Qt::LeftButton, {},
                        QPoint(kCell * (cell % kColumns) + kCell / 2, kCell * (cell / kColumns) + kCell / 2));
    });
  }
  // A guide pulled from the view's left edge (an x guide) or its top edge
  // (a y guide) to To; the new guide, or null.
  TRef<IznLinkObj> PullGuide(bool fromLeft, const TPoint2D& to) {
    const int32_t before = PageObjects();
    TViewBox* view = test::ActiveDocumentView(*form_);
    if (!view) return nullptr;
    const QPoint target = test::PixelInView(*view, to);
    test::DragPixelsInView(*view, fromLeft ? QPoint(4, target.y()) : QPoint(target.x(), 4), target);
    Refresh();
    return AddedSince(before);
  }
  // The effect of the current kind picked with the Effects tool in the
  // middle of Object; the tool stays in use. Null when none was picked.
  TRef<IznLinkObj> PickEffect(const TRef<IznLinkObj>& object) {
    auto* shape = dynamic_cast<TznEditableShape*>(object.get());
    TViewBox* view = test::ActiveDocumentView(*form_);
    if (!shape || !view) return nullptr;
    const TRect2D box = shape->GetBounds(nullptr);
    context_->ToolMan->ExecuteAutoTool(kEffectTool);
    Refresh();
    QTest::mouseClick(view, Qt::LeftButton, {},
                      test::PixelInView(*view, {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2}));
    Refresh();
    const TInterfaceList picked = document_->Selection->GetList();
    return picked.size() == 1 ? Supports<IznLinkObj>(picked.front()) : nullptr;
  }
  static TRef<IznLinkObj> ParentOf(const TRef<IznLinkObj>& object) {
    auto* link = dynamic_cast<TZnLink*>(object.get());
    TZnLink* parent = link ? link->GetParentLink() : nullptr;
    return parent ? TRef<IznLinkObj>(static_cast<IznLinkObj*>(parent)) : TRef<IznLinkObj>();
  }
  // The engine of the effect in the effect group Group; null when none.
  static TGeoEffect* EffectEngineIn(const TRef<IznLinkObj>& group) {
    auto* link = dynamic_cast<TZnLink*>(group.get());
    for (int32_t i = 0; link && i < link->GetChildCount(); ++i)
      if (auto* effect = dynamic_cast<TznEffectObj*>(link->GetChildObj(i))) return effect->GetEngine();
    return nullptr;
  }
  bool Menu(int32_t id, std::optional<int32_t> value = std::nullopt) {
    const bool ran = test::RunMenuAction(*form_, *context_->ToolMan, id, [this] { form_->RunIdlePass(); }, value);
    Refresh();
    return ran;
  }
  // Every value the grid shows, by property.
  std::map<int32_t, std::u16string> ShownAll() const {
    std::map<int32_t, std::u16string> shown;
    if (const TDataList* values = Grid().Values())
      for (int32_t i = 0; i < values->GetCount(); ++i) shown[values->GetItem(i)->ID] = values->GetItem(i)->GetAsText();
    return shown;
  }
  // Sets another value through Editor as a user would: a number typed (the
  // shown one plus one), the next entry of a list, another colour of the
  // swatch's grid, another item of a picker, a text typed. The change shows
  // in the grid (in the row itself, or, for a row that applies a step, such
  // as the selection's Rotate that turns by the angle typed and shows 0
  // again, in the rows it moves) and, when it changes the document, is one
  // undo step that undo takes back. Windows a value may open are closed.
  void SetAnotherValue(QWidget& editor, int32_t id) {
    if (!editor.isEnabled()) return;
    const std::map<int32_t, std::u16string> before = ShownAll();
    const int32_t steps = UndoCount();
    const test::TModalAnswers closeWindows({[](QWidget* window) {
      window->close();
      return true;
    }});
    auto* number = dynamic_cast<TSpinEditCtrl*>(&editor);
    if (!(number ? TypeANumber(*number) : PickAnother(editor))) return;
    Refresh();
    if (number && !number->LastError().isEmpty()) return;  // refused with its reason: out of the property's range
    ++changed_[EditorKind(editor)];
    const bool shownChanged = ShownAll() != before;
    EXPECT_TRUE(shownChanged) << "property " << id << " did not take a value from its " << typeid(editor).name();
    EXPECT_LE(UndoCount(), steps + 1) << "property " << id << " took more than one step";
    if (UndoCount() == steps && shownChanged) {
      // Only the program's settings and the look of new objects change
      // without a step, never a value the selection publishes itself. A
      // setting is the same beside every object: it is set once.
      EXPECT_FALSE(PublishedBySelection(id)) << "property " << id << " changed the selection without an undo step";
      if (objectSelected_) settingRows_.insert(id);
    }
    if (UndoCount() != steps + 1) return;
    document_->UndoMan->Undo();
    Refresh();
    // A shape's placement comes back through its matrix: to within a unit
    // in the last place of its single-precision numbers.
    const QString restored = QString::fromStdU16String(Shown(id));
    const QString original = QString::fromStdU16String(before.at(id));
    bool numbers = false;
    const double a = restored.toDouble(&numbers), b = original.toDouble();
    if (numbers) EXPECT_NEAR(a, b, 1e-6 * std::max(1.0, std::abs(b))) << "undo of property " << id;
    else EXPECT_EQ(restored, original) << "undo of property " << id;
  }
  bool PublishedBySelection(int32_t id) const {
    for (const TRef<IInterface>& item : document_->Selection->GetList()) {
      TDataList own;
      if (const auto host = Supports<IPropHost>(item)) host->GetPropList(own, 0);
      if (own.Find(id)) return true;
    }
    return false;
  }
  bool TypeANumber(TSpinEditCtrl& field) {
    if (field.isReadOnly()) return false;
    const QRegularExpressionMatch number = QRegularExpression("-?[0-9]+([.][0-9]+)?").match(field.text());
    if (!number.hasMatch()) return false;
    test::TypeIntoField(field, QString::number(number.captured(0).toDouble() + 1));
    return true;
  }
  static std::string EditorKind(QWidget& editor) {
    if (dynamic_cast<TSpinEditCtrl*>(&editor)) return "number";
    if (dynamic_cast<TComboboxCtrl*>(&editor)) return "list";
    if (dynamic_cast<TClrEditCtrl*>(&editor)) return "swatch";
    if (dynamic_cast<TDynamicCtrl*>(&editor)) return "picker";
    if (dynamic_cast<TStringEditCtrl*>(&editor)) return "text";
    return typeid(editor).name();
  }
  static bool PickAnother(QWidget& editor) {
    if (auto* list = dynamic_cast<TComboboxCtrl*>(&editor)) {
      if (list->count() < 2) return false;
      list->Commit((std::max(list->Value(), 0) + 1) % list->count());
      return true;
    }
    if (auto* swatch = dynamic_cast<TClrEditCtrl*>(&editor)) {
      constexpr uint32_t kTeal = 0x008080, kOlive = 0x808000;
      swatch->Picker()->SetColor(swatch->Value() == (kRgbFillRef | static_cast<int32_t>(kTeal)) ? kOlive : kTeal, true);
      return true;
    }
    if (auto* picker = dynamic_cast<TDynamicCtrl*>(&editor)) {
      const TRef<IDynamicPainter> painter = picker->GetPainter();
      if (!painter) return false;
      // The first item of the document's, else of the catalogue, that is
      // not the current one (a catalogue entry may name the item the
      // document already uses).
      const int32_t current = picker->Value() >= 0 ? painter->GetItemID(picker->Value()) : -1;
      for (const auto& [count, flag] : {std::pair{painter->GetActiveCount(), 0}, {painter->GetChoiceCount(), kChoiceRefFlag}})
        for (int32_t position = 0; position < count; ++position) {
          const int32_t ref = painter->ListToServerIndex(position | flag);
          if (ref < 0 || ref == picker->Value() || painter->GetItemID(ref) == picker->Value() ||
              (current >= 0 && painter->GetItemID(ref) == current))
            continue;
          picker->SubmitPick(ref);
          return true;
        }
      return false;
    }
    if (auto* text = dynamic_cast<TStringEditCtrl*>(&editor); text && !text->isReadOnly()) {
      test::TypeIntoField(*text, text->text() + "1");
      return true;
    }
    return false;
  }

  test::TShellFixture fixture_;
  std::unique_ptr<TShellContext> context_;
  std::unique_ptr<TZnAppMainform> form_;
  TZnDocument* document_ = nullptr;
  int32_t edited_ = 0;
  std::set<int32_t> walkedIds_;
  // Rows walked that appeared only with a list row set to another entry.
  std::set<int32_t> revealedIds_;
  // List rows of the program's settings that have been set through.
  std::set<int32_t> settingLists_;
  // Rows of the program's settings that have taken a value beside an
  // object; the walk opens their editors again but sets them no more.
  std::set<int32_t> settingRows_;
  // An object is selected (not the page, not nothing).
  bool objectSelected_ = false;
  // Values taken, by the editor's class.
  std::map<std::string, int32_t> changed_;
};

TEST_F(InspectorWalkRoad, EveryShownPropertyOfEveryKindHasAnEditorThatTakesAValue) {
  document_->Selection->SetList({});
  WalkRows("nothing selected");
  std::set<std::string> kinds;
  TznPageObj& page = *document_->PageList->GetPage(0);
  std::vector<TRef<IznLinkObj>> curves;
  for (int32_t i = 0; i < page.GetChildCount(); ++i) {
    TRef<IznLinkObj> object;
    page.GetChild(i, object);
    if (dynamic_cast<TznCurveObj*>(object.get())) curves.push_back(object);
  }
  ASSERT_GE(curves.size(), 3u) << "the sample holds several curves";
  // The outline colour is shown only for an object with an outline.
  document_->Selection->SetList({curves[0]});
  ASSERT_TRUE(context_->DocEditor->State().ExecuteAppData(TDataInt(kPropOutlineColour, kRgbFillRef)));
  for (int32_t i = 0; i < page.GetChildCount(); ++i) {
    TRef<IznLinkObj> object;
    page.GetChild(i, object);
    WalkSelected(object, kinds);
  }
  EXPECT_TRUE(walkedIds_.contains(kPropFill) && walkedIds_.contains(kPropOutlineColour)) << "the colour swatches";
  // Auto Dimension's kinds: a dimension line measuring a curve, one across
  // two curves (placed by its own size) and a guide at a curve's edge.
  constexpr std::tuple<bool, int32_t, const char*> kDimensions[] = {
      {false, 1, "dimension line"}, {true, 1, "free dimension line"}, {false, 10, "guide"}};
  for (const auto& [both, code, name] : kDimensions) {
    if (both)
      document_->Selection->SetList({curves[0], curves[1]});
    else
      document_->Selection->SetList({curves[0]});
    Refresh();
    const int32_t dimensionAt = page.GetChildCount();
    ASSERT_TRUE(Menu(kAutoDimensionProp, code));
    TRef<IznLinkObj> dimension;
    page.GetChild(dimensionAt, dimension);
    ASSERT_TRUE(dynamic_cast<TznDimObj*>(dimension.get())) << "Auto Dimension made no " << name;
    WalkSelected(dimension, kinds, name);
  }
  // A group of two curves, and each effect in turn on a third.
  document_->Selection->SetList({curves[0], curves[1]});
  Refresh();
  ASSERT_TRUE(Menu(kActionGroup));
  WalkSelected(ParentOf(curves[0]), kinds);
  for (int32_t effect = kEffectOutline; effect <= kEffectReflection; ++effect) {
    document_->Selection->SetList({curves[2]});
    Refresh();
    const int32_t steps = UndoCount();
    ASSERT_TRUE(Menu(kApplyEffectKindProp, effect));
    ASSERT_EQ(UndoCount(), steps + 1) << EffectNameOfKind(effect);
    WalkSelected(ParentOf(curves[2]), kinds, EffectNameOfKind(effect));
    // An effect read with its distances stored as lengths (a preset or a
    // document that kept them so) shows them as lengths.
    TGeoEffect* engine = EffectEngineIn(ParentOf(curves[2]));
    ASSERT_NE(engine, nullptr) << EffectNameOfKind(effect);
    if (!Shown(kPropFxDistanceRel).empty() || !Shown(kPropFxInsetRel).empty()) {
      engine->RelativeUnits = false;
      SCOPED_TRACE(EffectNameOfKind(effect) + " in lengths");
      Refresh();
      WalkIds({kPropFxDistance, kPropFxInset});
    }
    document_->UndoMan->Undo();
  }
  // Envelope Warp's circle and 3-D perspective of a curve, and a 3-D logo
  // made of it.
  for (const auto& [value, name] : {std::pair{1, "circle warp"}, {8, "perspective warp"}, {100, "3-D logo"}}) {
    document_->Selection->SetList({curves[2]});
    Refresh();
    const int32_t steps = UndoCount();
    ASSERT_TRUE(Menu(kWarpProp, value)) << name;
    ASSERT_EQ(UndoCount(), steps + 1) << name;
    const TInterfaceList made = document_->Selection->GetList();
    ASSERT_EQ(made.size(), 1u) << name;
    WalkSelected(Supports<IznLinkObj>(made.front()), kinds, name);
    document_->UndoMan->Undo();
  }
  EXPECT_GE(kinds.size(), 19u) << "curves, text, three kinds of dimension, a group, ten effects, two warps and a 3-D logo";
  // Rows of each family of effects: outline, shadow, contours, raster
  // effects, fire, reflection, shading.
  for (const int32_t id : {20015, 20006, 20022, 20005, 100443, 100447, 20025})
    EXPECT_TRUE(walkedIds_.contains(id)) << "effect property " << id;
  // Distances as lengths, and the rows a switch brings: the shading's bump
  // and reflection map settings.
  for (const int32_t id : {kPropFxDistance, kPropFxInset}) EXPECT_TRUE(walkedIds_.contains(id)) << "length " << id;
  for (const int32_t id : {20041, 20042, 20043, 20029, 100152, 100153, 100154})
    EXPECT_TRUE(revealedIds_.contains(id)) << "effect property " << id << " shown by a switch";

  for (const auto& [tool, name] : kShapeTools) {
    const TRef<IznLinkObj> shape = DrawShape(tool);
    ASSERT_TRUE(shape) << "the " << name << " tool drew no shape";
    WalkSelected(shape, kinds, name);
  }
  for (const TTextToolUse& use : kTextTools) {
    const TRef<IznLinkObj> text = TypeText(use);
    ASSERT_TRUE(text) << "the " << use.Name << " tool made no text";
    WalkSelected(text, kinds, use.Name);
  }
  const TRef<TznImageShape> picture = PictureObject(PaintedBitmap(40, 30, [](int32_t x, int32_t) {
    return RedBlueHalves(x, 40);
  }), {30, 30});
  page.AddChild(AddRef(picture.get()), -1, false);
  WalkSelected(TRef<IznLinkObj>(picture.get()), kinds);
  WalkSelected(TRef<IznLinkObj>(&page), kinds, "the page");
  EXPECT_GE(kinds.size(), 35u) << "and eleven shapes, three kinds of text, a picture and the page";
  EXPECT_GT(edited_, 20);
  // Kinds made by commands and tools of their own: a text fitted to a
  // curve, a symbol of the Font Symbols fly-out, each kind of clone, each
  // effect picked alone with the Effects tool and guides pulled from the
  // view's edges.
  const TRef<IznLinkObj> plain = TypeText(kArtisticText);
  ASSERT_TRUE(plain) << "the artistic text tool made no text";
  document_->Selection->SetList({plain, curves[3]});
  Refresh();
  ASSERT_TRUE(Menu(kFitTextToPath));
  for (int32_t i = 0; i < page.GetChildCount(); ++i) {
    TRef<IznLinkObj> object;
    page.GetChild(i, object);
    if (auto* text = dynamic_cast<TznTextBox*>(object.get()); text && text->GetKind(false) == tkPath)
      WalkSelected(object, kinds, "text on a curve");
  }
  const TRef<IznLinkObj> symbol = PlaceSymbol(33);
  ASSERT_TRUE(symbol) << "no text of a symbol";
  WalkSelected(symbol, kinds, "font symbol");
  for (const auto& [command, name] : kCloneCommands) {
    document_->Selection->SetList({curves[2]});
    Refresh();
    const int32_t before = PageObjects(), steps = UndoCount();
    ASSERT_TRUE(Menu(command)) << name;
    ASSERT_EQ(UndoCount(), steps + 1) << name;
    const TRef<IznLinkObj> clone = AddedSince(before);
    ASSERT_TRUE(clone) << name;
    WalkSelected(clone, kinds, name);
    document_->UndoMan->Undo();
  }
  for (int32_t effect = kEffectOutline; effect <= kEffectReflection; ++effect) {
    document_->Selection->SetList({curves[2]});
    Refresh();
    ASSERT_TRUE(Menu(kApplyEffectKindProp, effect));
    const TRef<IznLinkObj> alone = PickEffect(curves[2]);
    ASSERT_TRUE(dynamic_cast<TznEffectObj*>(alone.get())) << "the Effects tool picked no " << EffectNameOfKind(effect);
    WalkSelected(alone, kinds, EffectNameOfKind(effect) + " alone");
    context_->ToolMan->ExecuteAutoTool(kPickTool);
    document_->UndoMan->Undo();
  }
  for (const auto& [fromLeft, to, name] :
       {std::tuple{true, TPoint2D{-20, 150}, "x guide"}, std::tuple{false, TPoint2D{100, -20}, "y guide"}}) {
    const TRef<IznLinkObj> guide = PullGuide(fromLeft, to);
    ASSERT_TRUE(dynamic_cast<TznDimObj*>(guide.get())) << "no " << name << " pulled from the view's edge";
    WalkSelected(guide, kinds, name);
  }
  EXPECT_GE(kinds.size(), 52u) << "and a text on a curve, a symbol, three clones, ten effects alone and two guides";
  // Each kind of editor took a value.
  for (const char* editor : {"number", "list", "picker", "swatch", "text"}) EXPECT_GT(changed_[editor], 0) << editor;
}

}  // namespace
}  // namespace zn
