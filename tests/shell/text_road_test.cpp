// The road of a sign maker's text through the real main window, headless:
// the tool box's text tool puts "OPEN 24 HOURS" on an A4 page at a size
// that fits it; the property bar's font list, size field, bold and centre
// buttons set the font, the size, bold and centred lines, each one undo
// step that changes the text's glyphs; a misspelled word is marked, the
// right click offers suggestions and the fly-out's first one replaces it;
// styled characters copied into another text keep their look while the
// property bar shows where the text being typed lies; and Rich
// Text from another program pastes as text in its fonts and colours.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/doc_file_commands.h"
#include "app/doc_window/doc_window.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "drawing/background_painter.h"
#include "drawing/view/view_box.h"
#include "drawing/view/view_window.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/doc_server.h"
#include "framework/tools/tool_man.h"
#include "main_form_fixture.h"
#include "main_window_controls.h"
#include "shell/main_form.h"
#include "shell/shell_context.h"
#include "serve_events.h"
#include "startup_test_support.h"
#include "text/font_server.h"
#include "text/local_font_server.h"
#include "text/object/text_box.h"
#include "text/object/text_prop_ids.h"

namespace zn {
namespace {

// Tools of the shipped GUI definition: the tool box's text button (its
// first pick is artistic text) and the property bar's buttons.
constexpr int32_t kTextToolButton = 13200;
constexpr int32_t kBoldButton = 12112;
constexpr int32_t kAlignCentreButton = 12115;
constexpr int32_t kFirstSuggestionButton = 12500;
constexpr int32_t kFlyoutCopyButton = 12521;
constexpr int32_t kPasteAction = 500241;
// The property bar's position and size fields.
constexpr int32_t kBarX = 10053, kBarY = 10054, kBarWidth = 10049, kBarHeight = 10050;
constexpr float kMmPerPoint = 25.4f / 72.0f;

class TextRoad : public testing::Test {
 protected:
  TextRoad() { CreateBackgroundPainting(); }
  ~TextRoad() override { FreeBackgroundPainting(); }

  void SetUp() override {
    fixture_.InstallAll();
    fixture_.InstallGuiDefinition();
    const std::filesystem::path dictionaries = fixture_.Program() + "/System/Dictionarys";
    std::filesystem::create_directories(dictionaries);
    for (const char* name : {"multidic.dic", "hyphen.txt"})
      std::filesystem::copy_file(test::DictionaryDir() + "/" + name, dictionaries / name);
    context_ = fixture_.MakeContext();
    form_ = test::MakeMainForm(*context_);
    form_->resize(1400, 900);
    form_->show();
    ASSERT_TRUE(test::ServeUntil([&] { return form_->FirstDocumentDone(); }));
    context_->FileCommands->NewDocument();
    window_ = form_->findChild<TZnDocWindow*>();
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(test::ServeUntil([&] { return Doc() && View().GetMatrix(); }));
  }
  void TearDown() override {
    if (TZnDocument* doc = Doc()) doc->Saved = true;
    if (form_) {
      EXPECT_TRUE(form_->close());
    }
    form_.reset();
  }

  TZnDocument* Doc() const { return context_->DocEditor ? context_->DocEditor->State().GetActiveDocument() : nullptr; }
  TViewWindow& View() const { return *window_->ViewBox()->Window; }
  QWidget* ViewWidget() const { return window_->ViewBox(); }
  TznPageObj& Page() const { return *Doc()->PageList->GetPage(0); }
  TznTextBox* Text(int32_t index) const { return dynamic_cast<TznTextBox*>(Page().GetChildObj(index)); }
  std::u16string Chars(const TznTextBox& text) const {
    const TZNTextStream& s = *text.GetTextStream();
    return s.GetText(1, s.GetCharCount() - 1);
  }
  QPoint Pixel(float x, float y) const {
    const TPoint2D p = View().GetMatrix()->TransformPt({x, y});
    return {int(std::lround(p.X)), int(std::lround(p.Y))};
  }
  void Click(float x, float y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(ViewWidget(), button, {}, Pixel(x, y));
    QCoreApplication::processEvents();
  }
  void Type(const char* text) {
    QTest::keyClicks(ViewWidget(), text);
    QCoreApplication::processEvents();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(ViewWidget(), key, modifiers);
    QCoreApplication::processEvents();
  }
  // Serves events and idle passes for a moment, so that commands run and
  // the bars show the selection's values.
  void Refresh() { test::ServeIdlePasses(*context_, *form_, 200); }
  // The shown control of the GUI definition's tool, once enabled.
  template <class TControl = QWidget>
  TControl* EnabledControl(int32_t toolID) {
    TControl* control = nullptr;
    test::ServeUntil([&] {
      Refresh();
      control = test::ToolControl<TControl>(*form_, toolID);
      return control && control->isEnabled();
    });
    return control;
  }
  template <class TControl>
  TControl* EnabledPropertyControl(int32_t propertyID) {
    TControl* control = nullptr;
    test::ServeUntil([&] {
      Refresh();
      control = test::PropertyControl<TControl>(*form_, propertyID);
      return control && control->isEnabled();
    });
    return control;
  }
  // Whether the property bar's X, Y, W and H come to show where Text lies
  // (on a loaded machine the bar may need more than one refresh).
  testing::AssertionResult BarComesToShow(const TznTextBox& text) {
    testing::AssertionResult shows = BarShows(text);
    test::ServeUntil([&] {
      Refresh();
      return bool(shows = BarShows(text));
    }, 5000);
    return shows;
  }
  testing::AssertionResult BarShows(const TznTextBox& text) {
    const TRect2D r = text.GetBounds(nullptr);
    const std::pair<int32_t, float> fields[] = {{kBarX, r.Left}, {kBarY, r.Top}, {kBarWidth, r.Right - r.Left},
                                                {kBarHeight, r.Bottom - r.Top}};
    std::string shown;
    bool all = true;
    for (const auto& [id, expected] : fields) {
      const auto* field = test::PropertyControl<TSpinEditCtrl>(*form_, id);
      const double value = field ? field->Value() : -1;
      shown += std::to_string(value) + " for " + std::to_string(expected) + "; ";
      all = all && std::fabs(value - expected) < 0.05;
    }
    return all ? testing::AssertionSuccess() : testing::AssertionFailure() << shown;
  }
  // The tool box's text button pressed; the press on the page reaches the
  // text only once the text mode is on.
  testing::AssertionResult ChooseTextTool() {
    QWidget* textTool = EnabledControl(kTextToolButton);
    if (!textTool) return testing::AssertionFailure() << "no enabled text button in the tool box";
    const int32_t modeBefore = context_->DocEditor->State().GetActiveEditModeID();
    test::ClickControl(*textTool);
    if (test::ServeUntil([&] {
          Refresh();
          return context_->DocEditor->State().GetActiveEditModeID() != modeBefore;
        }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the text mode did not come";
  }
  int32_t UndoCount() const { return Doc()->UndoMan->GetUndoCount(); }
  std::string NewestUndoCaption() const {
    const auto& steps = Doc()->UndoMan->UndoList();
    return steps.Empty() ? std::string() : steps[steps.Count() - 1]->GetCaption();
  }
  void Undo() { Doc()->UndoMan->Undo(); }
  void Redo() { Doc()->UndoMan->Redo(); }
  // The face of the font entry of character Index of Text.
  std::string FaceOf(const TznTextBox& text, int32_t index) const {
    const auto* fonts =
        dynamic_cast<TLocalFontServer*>(Doc()->DocServer->GetLocalServer(kFontServerID, false));
    const int32_t entry = text.GetTextStream()->GetChar(index)->TextStyle()->GetIntVar(kStyleFontEntry);
    const TStoredFont* stored = fonts ? fonts->GetEntry(entry) : nullptr;
    return stored ? stored->GetName() : std::string();
  }
  // A print of the glyph outlines: the bounds of each on the page.
  static std::vector<float> GlyphPrint(TznTextBox& text) {
    std::vector<float> print;
    for (const TGeoCurvePtr& curve : text.GetCurves()) {
      const TRect2D r = curve->GetBounds();
      print.insert(print.end(), {r.Left, r.Top, r.Right, r.Bottom});
    }
    return print;
  }
  // Their bounds all together.
  static TRect2D GlyphBounds(TznTextBox& text) {
    TRect2D all{1e9f, 1e9f, -1e9f, -1e9f};
    for (const TGeoCurvePtr& curve : text.GetCurves()) {
      const TRect2D r = curve->GetBounds();
      all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
             std::max(all.Bottom, r.Bottom)};
    }
    return all;
  }

  test::TShellFixture fixture_;
  std::unique_ptr<TShellContext> context_;
  std::unique_ptr<TZnAppMainform> form_;
  TZnDocWindow* window_ = nullptr;
};

TEST_F(TextRoad, StyledFromTheTextToolThroughSpellingToTheClipboard) {
  // Artistic text at a click: the new text fits the A4 page.
  ASSERT_TRUE(ChooseTextTool());
  Click(20, 60);
  Type("OPEN");
  ASSERT_EQ(Page().GetChildCount(), 1);
  TznTextBox& sign = *Text(0);
  // A known word carries no spelling mark, also while it is typed.
  for (int32_t i = 1; i < sign.GetTextStream()->GetCharCount(); ++i)
    EXPECT_FALSE(sign.GetTextStream()->GetChar(i)->GetState(ccMisspelled)) << i;
  Type(" 24 HOURS");
  EXPECT_EQ(Chars(sign), u"OPEN 24 HOURS");
  TRect2D bounds = GlyphBounds(sign);
  EXPECT_GT(bounds.Right - bounds.Left, 60) << "a size a sign maker can read";
  EXPECT_LT(bounds.Right - bounds.Left, 190) << "the text fits the page";

  // Each change from the property bar and the property commands is one
  // step that changes the glyphs; undo restores them, redo brings the
  // change back.
  Key(Qt::Key_A, Qt::ControlModifier);
  const auto step = [&](const char* what, const std::function<void()>& change, const std::function<bool()>& changed,
                        int32_t newSteps = 1) {
    SCOPED_TRACE(what);
    const int32_t steps = UndoCount();
    const std::vector<float> before = GlyphPrint(sign);
    const std::u16string typed = Chars(sign);
    change();
    Refresh();
    EXPECT_EQ(UndoCount(), steps + newSteps);
    EXPECT_EQ(NewestUndoCaption().rfind("ChangeProp", 0), std::string::npos)
        << "the undo menu names the change as the user reads it: " << NewestUndoCaption();
    EXPECT_TRUE(changed());
    EXPECT_NE(GlyphPrint(sign), before);
    Undo();
    EXPECT_FALSE(changed());
    EXPECT_EQ(GlyphPrint(sign), before);
    EXPECT_EQ(Chars(sign), typed) << "the typed text stays";
    Redo();
    EXPECT_TRUE(changed());
  };
  // The font from the bar's font list, found by typing its name; the
  // typing run ends there as a step of its own.
  auto* fonts = EnabledPropertyControl<TDynamicCtrl>(kPropTextFont);
  ASSERT_NE(fonts, nullptr) << "the bar's font list";
  step("font", [&] { ASSERT_TRUE(test::PickByName(*fonts, "DejaVu Serif")); },
       [&] { return FaceOf(sign, 3) == "DejaVu Serif"; }, 2);
  // The size typed into the bar's size field, in points.
  auto* sizeField = EnabledPropertyControl<TSpinEditCtrl>(kPropTextSize);
  ASSERT_NE(sizeField, nullptr) << "the bar's size field";
  const auto styleOf = [&](int32_t index) { return sign.GetTextStream()->GetChar(index)->TextStyle(); };
  const float points = std::round(styleOf(3)->GetFloatVar(kStyleSize) * 1.5f / kMmPerPoint);
  const float size = points * kMmPerPoint;
  step("size", [&] { test::TypeIntoField(*sizeField, QString::number(points)); },
       [&] { return std::fabs(styleOf(3)->GetFloatVar(kStyleSize) - size) < 0.01f; });
  // Bold and centre: the bar's buttons.
  QWidget* bold = EnabledControl(kBoldButton);
  ASSERT_NE(bold, nullptr) << "the bar's bold button";
  step("bold", [&] { test::ClickControl(*bold); }, [&] { return styleOf(3)->IsVarSet(kStyleBold); });
  Key(Qt::Key_End);
  Key(Qt::Key_Return);
  Type("DAILY");
  Key(Qt::Key_A, Qt::ControlModifier);
  QWidget* centre = EnabledControl(kAlignCentreButton);
  ASSERT_NE(centre, nullptr) << "the bar's centre button";
  step("centre", [&] { test::ClickControl(*centre); }, [&] { return styleOf(0)->GetAlignment() == kAlignCentre; });
  EXPECT_EQ(FaceOf(sign, 3), "DejaVu Serif") << "the style carries over to the next paragraph";

  // A misspelled word is marked while typing; the right click offers the
  // dictionary's words and one replaces it in one step.
  Key(Qt::Key_End);
  Type(" Helo ");
  const TZNTextStream& stream = *sign.GetTextStream();
  const int32_t helo = stream.GetCharCount() - 3;
  EXPECT_TRUE(stream.GetChar(helo)->GetState(ccMisspelled));
  TPoint2D at;
  ASSERT_TRUE(stream.GetChar(helo)->GetOrigin(at));
  at = AffineTransformPt(sign.GetPlacement(), at);
  Click(at.X + 1, at.Y - 2, Qt::RightButton);
  EXPECT_FALSE(context_->Captions.GetCaption(kSuggestionCaptionFirst).empty()) << "suggestions for Helo";
  const std::string suggestion = context_->Captions.GetCaption(kSuggestionCaptionFirst);
  const int32_t steps = UndoCount();
  QWidget* first = nullptr;
  QWidget* copyButton = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    if (!first) first = test::ToolControl(*window, kFirstSuggestionButton);
    if (!copyButton) copyButton = test::ToolControl(*window, kFlyoutCopyButton);
  }
  ASSERT_NE(first, nullptr) << "the context fly-out's first suggestion";
  ASSERT_NE(copyButton, nullptr) << "the context fly-out's Copy";
  EXPECT_TRUE(copyButton->isEnabled()) << "the clicked word is selected: it can be copied";
  test::ClickControl(*first);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_NE(Chars(sign).find(QString::fromStdString(suggestion).toStdU16String()), std::u16string::npos);
  EXPECT_EQ(Chars(sign).find(u"Helo"), std::u16string::npos);

  // Styled characters copied into another text keep font, size and colour.
  TTextChar& open = *sign.GetTextStream()->GetChar(1);
  open.FillStyle()->SetParam(kFillRefSlot, 0x10FF0000);
  Key(Qt::Key_Home);
  Key(Qt::Key_Up);
  Key(Qt::Key_Home);
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  Click(20, 200);
  Type("x");
  // The bar shows the text being typed, not the one edited before, and
  // follows it as it grows.
  ASSERT_EQ(Page().GetChildCount(), 2);
  EXPECT_TRUE(BarComesToShow(*Text(1)));
  Key(Qt::Key_V, Qt::ControlModifier);
  TznTextBox& copy = *Text(1);
  ASSERT_EQ(Chars(copy), u"xOPEN");
  EXPECT_TRUE(BarComesToShow(copy));
  const TTextChar& pasted = *copy.GetTextStream()->GetChar(2);
  EXPECT_EQ(FaceOf(copy, 2), "DejaVu Serif");
  EXPECT_NEAR(pasted.TextStyle()->GetFloatVar(kStyleSize), size, 0.01f);
  EXPECT_TRUE(pasted.TextStyle()->IsVarSet(kStyleBold));
  EXPECT_EQ(pasted.FillStyle()->GetFillRef(), 0x10FF0000);
  Key(Qt::Key_Escape);
}

TEST_F(TextRoad, GreyedBarFieldsShowNoOldNumbers) {
  // A first text: the bar shows where it lies.
  ASSERT_TRUE(ChooseTextTool());
  Click(20, 60);
  Type("OPEN");
  ASSERT_TRUE(BarComesToShow(*Text(0)));

  // A click elsewhere starts a new text with no letters and so no place
  // yet: its greyed fields are empty, not the first text's numbers.
  const auto fieldsEmpty = [&](std::initializer_list<int32_t> ids) {
    return test::ServeUntil([&] {
      Refresh();
      for (int32_t id : ids) {
        const auto* field = test::PropertyControl<TSpinEditCtrl>(*form_, id);
        if (!field || field->isEnabled() || !field->text().isEmpty()) return false;
      }
      return true;
    }, 5000);
  };
  Click(20, 150);
  EXPECT_TRUE(fieldsEmpty({kBarX, kBarY, kBarWidth, kBarHeight}));

  // Without a document no field shows a size either.
  Doc()->Saved = true;
  ASSERT_TRUE(context_->FileCommands->CloseActiveDocument());
  EXPECT_TRUE(fieldsEmpty({kBarX, kBarY, kBarWidth, kBarHeight, kPropTextSize}));
}

TEST_F(TextRoad, RichTextFromAnotherProgramPastesAsTextInItsFontsAndColours) {
  auto* mime = new QMimeData;
  mime->setData("text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl ;\\red0\\green0\\blue255;}"
                            "\\f0\\fs72 SALE {\\cf1 TODAY}\\par}");
  QGuiApplication::clipboard()->setMimeData(mime);
  TActionDatalist actions;
  context_->DocEditor->PublishActions(actions);
  auto* paste = dynamic_cast<TDataAction*>(actions.Find(kPasteAction));
  ASSERT_NE(paste, nullptr);
  paste->Action(nullptr);
  QCoreApplication::processEvents();
  // Foreign art is placed with the mouse.
  Click(30, 30);
  ASSERT_GT(Page().GetChildCount(), 0);
  std::vector<TznTextBox*> texts;
  std::function<void(TZnLink&)> collect = [&](TZnLink& link) {
    for (int32_t i = 0; i < link.GetChildCount(); ++i) {
      if (auto* text = dynamic_cast<TznTextBox*>(link.GetChildObj(i))) texts.push_back(text);
      collect(*link.GetChildObj(i));
    }
  };
  collect(Page());
  ASSERT_FALSE(texts.empty());
  std::u16string all;
  std::map<char16_t, int32_t> fills;
  for (TznTextBox* text : texts) {
    all += Chars(*text);
    for (int32_t i = 1; i < text->GetTextStream()->GetCharCount(); ++i) {
      const TTextChar& c = *text->GetTextStream()->GetChar(i);
      if (c.FillStyle()) fills[c.Code] = c.FillStyle()->GetFillRef();
      EXPECT_EQ(FaceOf(*text, i), "DejaVu Sans");
    }
  }
  EXPECT_NE(all.find(u"SALE"), std::u16string::npos);
  EXPECT_NE(all.find(u"TODAY"), std::u16string::npos);
  EXPECT_NE(fills[u'T'], fills[u'S']) << "TODAY keeps its colour";
}

}  // namespace
}  // namespace zn
