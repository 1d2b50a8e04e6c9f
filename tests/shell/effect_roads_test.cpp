// The user's roads of effects through the real main window: a shaded sign
// given a relief by a bump texture and a mirrored picture by a reflection
// texture, each a picture file of the user's loaded through the extra entry
// of the shading editor's texture list, which the saved and reopened
// document draws alike; dimensions
// and guides made by Auto Dimension from the View menu; an effect saved
// as a preset of the user's own that the effects library lists and applies;
// a preset picked by category from the property bar's effect list; and the
// shading editor from the Effects menu changing the sign's surface.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>

#include <cmath>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/effect_commands/effect_commands.h"
#include "app/effect_commands/effect_dialogs.h"
#include "app/effect_commands/effect_preset_save.h"
#include "controls/palette/property_cmd.h"
#include "document/shapes/app_draw_options.h"
#include "effects/dimension/dim_auto.h"
#include "effects/dimension/dim_obj.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"
#include "effects/objects/effect_preset_writer.h"
#include "effects/raster/shading_effect.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "shell/dialogs/shade_edit_form.h"
#include "shell/dialogs/shade_edit_pages.h"
#include "shell/dialogs/shade_edit_pictures.h"
#include "main_window_actions.h"
#include "main_window_controls.h"
#include "main_window_road.h"

namespace zn {
namespace {

constexpr int32_t kApplyEffectKind = 100134;
constexpr int32_t kSelectEffectKind = 100135;
constexpr int32_t kAutoDimension = 100249;
constexpr int32_t kBumpOn = 20040;
constexpr int32_t kGloss = 20028;
constexpr int32_t kReflectionOn = 100157;
constexpr int32_t kLockEffects = 100420;
constexpr int32_t kShowEffects = 100421;
constexpr int32_t kEffectPreset = 100463;
// The ready-made group of an outline and a drop shadow.
constexpr int32_t kOutlineAndShadow = 20;

// A grey picture of Size pixels whose value at (x, y) is Grey(x, y).
std::string WritePicture(const std::filesystem::path& file, int size, const std::function<int(int, int)>& grey) {
  QImage picture(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int g = grey(x, y);
      picture.setPixel(x, y, qRgb(g, g, g));
    }
  EXPECT_TRUE(picture.save(QString::fromStdString(file.string())));
  return file.string();
}

// The mean and the spread of the grey values of a row's pixels from X0 to X1.
struct TRowStats {
  double Mean = 0;
  int Spread = 0;
};
TRowStats RowStats(const QImage& image, int y, int x0, int x1) {
  int lo = 255, hi = 0;
  double sum = 0;
  for (int x = x0; x <= x1; ++x) {
    const int g = qGray(image.pixel(x, y));
    lo = std::min(lo, g);
    hi = std::max(hi, g);
    sum += g;
  }
  return {sum / (x1 - x0 + 1), hi - lo};
}

class EffectRoads : public test::TMainWindowRoad {
 protected:
  bool Menu(int32_t id, std::optional<int32_t> value = std::nullopt) {
    const bool ran = test::RunMenuAction(*form_, *context_->ToolMan, id, [this] { form_->RunIdlePass(); }, value);
    Settle();
    return ran;
  }
  // Flips a switch of the menus as a user does, who sees its mark before
  // and after.
  bool Flip(int32_t id, bool on) {
    QAction* entry = test::FindMenuEntry(form_->findChild<QMenuBar*>()->actions(), *context_->ToolMan, id);
    const auto shows = [&](bool checked) {
      return test::ServeUntil([&] {
        context_->Oracle.Invalidate();
        form_->RunIdlePass();
        return entry->isChecked() == checked;
      });
    };
    return entry && shows(!on) && Menu(id) && shows(on);
  }
  bool Run(int32_t id) {
    const bool ran = TMainWindowRoad::Run(id);
    Settle();
    return ran;
  }
  void Set(std::unique_ptr<TData> value) {
    SubmitPropertyCmd(std::move(value));
    Settle();
  }
  // The sign's shading effect selected through the effect command, as the
  // shading panel edits it.
  void SelectShading(TZnLink* sign) {
    Select({sign});
    Set(std::make_unique<TDataInt>(kSelectEffectKind, kEffectShading));
  }
  // The selection is the shading effect of Group alone.
  bool ShadingSelected(TznEffectGroup& group) const {
    const int32_t index = group.IndexOfEffectKind(kEffectShading);
    return index >= 0 && doc_->Selection->GetCount() == 1 &&
           Supports<IznLinkObj>(doc_->Selection->GetList()[0]).get() == group.GetChildObj(index);
  }
  static QImage Draw(TZnLink& link, const TRect2D& area) { return RenderPreview(link, area, 240, 160); }
  // The shading editor from the Effects menu; null when it does not show.
  TShadeEditForm* OpenShadingEditor() {
    if (!Menu(kActionShadingEditor)) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* form = dynamic_cast<TShadeEditForm*>(window); form && form->isVisible()) return form;
    return nullptr;
  }
  // A picture file of the user's as the map of the shading editor's texture
  // list Map, through the list's extra entry; the editor closes again.
  testing::AssertionResult LoadMapFromPictureFile(TShadeTextureEdit* TShadePageParts::*map) {
    TShadeEditForm* editor = OpenShadingEditor();
    if (!editor) return testing::AssertionFailure() << "no shading editor";
    testing::AssertionResult clicked = ClickMoreEntry(*(editor->Parts().*map)->Picker());
    editor->close();
    return clicked;
  }
};

TEST_F(EffectRoads, ABumpTextureAndAReflectionShadeTheSignAndReopenAlike) {
  ASSERT_NO_FATAL_FAILURE(Start());
  TznCurveObj* sign = AddRectangle(20, 20, 60, 40);
  ASSERT_TRUE(Menu(kApplyEffectKind, kEffectShading));
  auto* group = dynamic_cast<TznEffectGroup*>(sign->GetParentLink());
  ASSERT_NE(group, nullptr);
  const TRect2D area{10, 10, 90, 70};  // 3 pixels a millimetre
  const QImage plain = Draw(*group, area);
  // The sign's flat middle (x 35 ... 65 mm at y 40) is evenly shaded.
  const int row = 90, x0 = 75, x1 = 165;
  EXPECT_LE(RowStats(plain, row, x0, x1).Spread, 2);

  // Bump mapping on, with vertical stripes 16 pixels wide as its texture.
  ASSERT_TRUE(ShadingSelected(*group));
  Set(std::make_unique<TDataBool>(kBumpOn, true));
  EXPECT_TRUE(ShadingSelected(*group)) << "the changed effect stays selected for the next change";
  dialogs_.FileAnswer = WritePicture(fixture_.temp_ / "stripes.png", 128, [](int x, int) { return x / 16 % 2 ? 255 : 0; });
  ASSERT_TRUE(LoadMapFromPictureFile(&TShadePageParts::BumpEdit));
  SelectShading(sign);
  const QImage bumped = Draw(*group, area);
  EXPECT_GT(RowStats(bumped, row, x0, x1).Spread, 20) << "the stripes raise ridges across the flat middle";
  // Every ridge runs down the sign: a column keeps its shade.
  EXPECT_NEAR(qGray(bumped.pixel(120, row)), qGray(bumped.pixel(120, row + 10)), 3);

  // A glossy surface mirrors a white picture: brighter than without it.
  Set(std::make_unique<TDataFloat>(kGloss, 1.0f));
  EXPECT_TRUE(ShadingSelected(*group));
  const QImage glossy = Draw(*group, area);
  Set(std::make_unique<TDataBool>(kReflectionOn, true));
  SelectShading(sign);
  dialogs_.FileAnswer = WritePicture(fixture_.temp_ / "sky.png", 64, [](int, int) { return 255; });
  ASSERT_TRUE(LoadMapFromPictureFile(&TShadePageParts::ReflectionEdit));
  const QImage mirrored = Draw(*group, area);
  EXPECT_GT(RowStats(mirrored, row, x0, x1).Mean, RowStats(glossy, row, x0, x1).Mean + 10);

  // Saved and opened again, the sign draws the same.
  const std::string file = fixture_.temp_ / "shaded.zDoc";
  ASSERT_TRUE(context_->FileCommands->SaveToFile(doc_, file, nullptr));
  std::filesystem::remove(fixture_.temp_ / "stripes.png");
  std::filesystem::remove(fixture_.temp_ / "sky.png");
  // A copy, so that the document still open does not answer for it.
  const std::string copy = fixture_.temp_ / "shaded copy.zDoc";
  std::filesystem::copy_file(file, copy);
  TZnDocument* reopened = context_->FileCommands->LoadDocument(copy);
  ASSERT_NE(reopened, nullptr) << (dialogs_.Messages.empty() ? "" : dialogs_.Messages.back());
  opened_.push_back(reopened);
  Settle();
  ASSERT_NE(reopened, doc_);
  TZnLink* again = reopened->PageList->GetPage(0)->GetChildObj(0);
  ASSERT_NE(dynamic_cast<TznEffectGroup*>(again), nullptr);
  const QImage redrawn = Draw(*again, area);
  int worst = 0;
  for (int y = 0; y < redrawn.height(); ++y)
    for (int x = 0; x < redrawn.width(); ++x)
      worst = std::max(worst, std::abs(qGray(redrawn.pixel(x, y)) - qGray(mirrored.pixel(x, y))));
  EXPECT_LE(worst, 2);
}

TEST_F(EffectRoads, TheShadingEditorDarkensTheShadedSign) {
  ASSERT_NO_FATAL_FAILURE(Start());
  TznCurveObj* sign = AddRectangle(20, 20, 60, 40);
  ASSERT_TRUE(Menu(kApplyEffectKind, kEffectShading));
  auto* group = dynamic_cast<TznEffectGroup*>(sign->GetParentLink());
  ASSERT_NE(group, nullptr);
  const TRect2D area{10, 10, 90, 70};
  const int row = 90, x0 = 75, x1 = 165;
  const double before = RowStats(Draw(*group, area), row, x0, x1).Mean;

  TShadeEditForm* editor = OpenShadingEditor();
  ASSERT_NE(editor, nullptr);
  TShadePropRow* brightness = editor->Row(20025);
  ASSERT_NE(brightness, nullptr);
  ASSERT_TRUE(brightness->isEnabled()) << "the editor shows the sign's shading";
  EXPECT_NEAR(brightness->Number()->value(), 1.0, 1e-3);
  const int32_t steps = doc_->UndoMan->GetUndoCount();
  brightness->Number()->setValue(0.3);
  Settle();
  EXPECT_EQ(doc_->UndoMan->GetUndoCount(), steps + 1);
  EXPECT_LT(RowStats(Draw(*group, area), row, x0, x1).Mean, before - 20) << "a darker surface";
  editor->close();
}

TEST_F(EffectRoads, AutoDimensionMeasuresTwoObjectsAndPlacesAGuide) {
  ASSERT_NO_FATAL_FAILURE(Start());
  TznCurveObj* left = AddRectangle(20, 40, 30, 20);
  TznCurveObj* right = AddRectangle(70, 50, 40, 30);
  Select({left, right});
  const int32_t before = Page()->GetChildCount();
  ASSERT_TRUE(Menu(kAutoDimension, 1));
  ASSERT_EQ(Page()->GetChildCount(), before + 1);
  auto* width = dynamic_cast<TznDimObj*>(Page()->GetChildObj(before));
  ASSERT_NE(width, nullptr);
  // One free dimension over both: from x 20 to 110, above the higher one.
  EXPECT_EQ(width->GetLinked(), nullptr);
  EXPECT_EQ(width->GetLabelText(false).substr(0, 2), "90");
  EXPECT_LT(width->GetBounds(nullptr).Top, 40);
  const auto& steps = doc_->UndoMan->UndoList();
  EXPECT_EQ(steps[steps.Count() - 1]->GetCaption(), kAutoDimensionCaption);

  Select({left, right});
  ASSERT_TRUE(Menu(kAutoDimension, 2));
  auto* height = dynamic_cast<TznDimObj*>(Page()->GetChildObj(before + 1));
  ASSERT_NE(height, nullptr);
  EXPECT_EQ(height->GetLabelText(false).substr(0, 2), "40");

  // One object: a guide at its top edge, standing on the page.
  Select({right});
  ASSERT_TRUE(Menu(kAutoDimension, 12));
  auto* guide = dynamic_cast<TznDimObj*>(Page()->GetChildObj(Page()->GetChildCount() - 1));
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->IsGuide());
  TDimPoints points{};
  ASSERT_TRUE(guide->GetPoints(false, points));
  EXPECT_NEAR(points[4].Y, 50, 0.01f);
  doc_->UndoMan->Undo();
  EXPECT_EQ(Page()->GetChildCount(), before + 2);
}

TEST_F(EffectRoads, ASavedPresetIsListedByTheEffectsLibraryAndApplies) {
  ASSERT_NO_FATAL_FAILURE(Start());
  TznCurveObj* first = AddRectangle(20, 20, 40, 30);
  ASSERT_TRUE(Menu(kApplyEffectKind, kEffectOutline));
  auto* group = dynamic_cast<TznEffectGroup*>(first->GetParentLink());
  ASSERT_NE(group, nullptr);
  Select({first});

  dialogs_.InputAnswer = "Sign Outline";
  ASSERT_TRUE(Menu(kActionSaveEffectPreset));
  const std::filesystem::path folder =
      std::filesystem::path(fixture_.host_.DataHome) / "CorvaneCorp/ZantrelDemo/UserData/EffectPresets";
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Sign Outline.fxp"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "effectlist.txt"));

  // A second sign takes the preset from the library's own palette.
  TznCurveObj* second = AddRectangle(100, 20, 40, 30);
  bool listed = false;
  test::TModalAnswers pick({[&](QWidget* window) {
    const QList<QListWidget*> lists = window->findChildren<QListWidget*>();
    if (lists.size() < 2) return false;
    QListWidget* categories = lists[0];
    QListWidget* grid = lists[1];
    const QList<QListWidgetItem*> mine = categories->findItems("My Effects", Qt::MatchExactly);
    if (mine.isEmpty()) return false;
    categories->setCurrentItem(mine.front());
    if (grid->count() != 1) return false;
    listed = true;
    grid->setCurrentRow(0);
    for (QPushButton* button : window->findChildren<QPushButton*>())
      if (button->text().remove('&') == "Accept") button->click();
    return true;
  }});
  ASSERT_TRUE(Menu(kActionEffectsLibrary));
  EXPECT_TRUE(listed);
  auto* applied = dynamic_cast<TznEffectGroup*>(second->GetParentLink());
  ASSERT_NE(applied, nullptr);
  EXPECT_GE(applied->IndexOfEffectKind(kEffectOutline), 0);
}

// The property bar's effect list shows the presets by category with their
// pictures; the one picked gives the selection its effects in one undo
// step. With nothing selected the list cannot be opened.
TEST_F(EffectRoads, AnEffectPresetPickedFromThePropertyBarDecoratesTheSelectionInOneStep) {
  fixture_.Install("effectlist.txt", "Resources/System/effectlist.txt");
  fixture_.Install("effects", "Resources/EffectPresets");
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* presets = test::PropertyControl<TDynamicCtrl>(*form_, kEffectPreset);
  ASSERT_NE(presets, nullptr) << "the property bar's effect list";
  EXPECT_FALSE(presets->isEnabled()) << "nothing is selected";

  TznCurveObj* sign = AddRectangle(20, 20, 60, 40);
  ASSERT_TRUE(test::ServeUntil([&] { return presets->isEnabled(); }));
  TFDynamicListCatFrm* list = test::DropDownList(*presets);
  ASSERT_NE(list, nullptr) << "the list drops down";
  ASSERT_TRUE(test::ShowCategory(*list, "Shadows")) << "the categories of the effect list file";
  const int32_t steps = doc_->UndoMan->GetUndoCount();
  QTest::keyClicks(list->CatalogueGrid(), "Drop");
  QTest::keyClick(list->CatalogueGrid(), Qt::Key_Return);
  Settle();

  auto* group = dynamic_cast<TznEffectGroup*>(sign->GetParentLink());
  ASSERT_NE(group, nullptr) << "the preset wraps the sign in an effect group";
  EXPECT_GE(group->IndexOfEffectKind(kEffectDropShadow), 0);
  EXPECT_EQ(doc_->UndoMan->GetUndoCount(), steps + 1);
  doc_->UndoMan->Undo();
  EXPECT_EQ(sign->GetParentLink(), Page()) << "one undo takes the effects away";
}

// A glow given to an outlined sign glows around the ring, not only the
// sign, and follows the ring when the property bar widens it.
TEST_F(EffectRoads, AGlowAroundAnOutlinedSignFollowsTheRingAsItWidens) {
  ASSERT_NO_FATAL_FAILURE(Start());
  TznCurveObj* sign = AddRectangle(20, 20, 60, 40);
  ASSERT_TRUE(Menu(kApplyEffectKind, kEffectOutline));
  Select({sign});
  ASSERT_TRUE(Menu(kApplyEffectKind, kEffectGlow));
  auto* group = dynamic_cast<TznEffectGroup*>(sign->GetParentLink());
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(group->HasEffectKind(kEffectOutline) && group->HasEffectKind(kEffectGlow));
  auto* ring = AsEffectObj(group->GetChildObj(group->IndexOfEffectKind(kEffectOutline)));
  auto* glow = AsEffectObj(group->GetChildObj(group->IndexOfEffectKind(kEffectGlow)));
  const auto glowSource = [&] { return glow->GetEngine()->GetSource()->GetBounds(); };
  EXPECT_NEAR(glowSource().Left, ring->GetDrawBounds(nullptr, 0).Left, 0.05f);
  const float glowRight = glow->GetDrawBounds(nullptr, 0).Right;

  Select({sign});
  Set(std::make_unique<TDataInt>(kSelectEffectKind, kEffectOutline));
  // 5 mm: an eighth of the sign's 40 mm size reference, as the bar shows it.
  Set(std::make_unique<TDataFloat>(kPropFxDistanceRel, 0.125f));
  EXPECT_NEAR(ring->GetDrawBounds(nullptr, 0).Left, 15, 0.05f);
  // The glow's outline is the ring and the sign inside it.
  const TRect2D source = glowSource();
  EXPECT_NEAR(source.Left, 15, 0.05f);
  EXPECT_NEAR(source.Top, 15, 0.05f);
  EXPECT_NEAR(source.Right, 85, 0.05f);
  EXPECT_NEAR(source.Bottom, 65, 0.05f);
  EXPECT_GT(glow->GetDrawBounds(nullptr, 0).Right, glowRight + 4);
  // Drawn, the glow shows beyond the ring's right edge.
  const QImage drawn = Draw(*group, {0, 0, 120, 80});  // 2 pixels a millimetre
  EXPECT_NE(drawn.pixel(172, 80), 0xFFFFFFFFu) << "no glow 1 mm right of the ring";
}

// A ready-made effect from the Effects menu, hidden and shown again from
// the same menu, and locked so that the pointer reaches only the sign.
TEST_F(EffectRoads, AReadyMadeEffectIsHiddenAndLockedFromTheEffectsMenu) {
  ASSERT_NO_FATAL_FAILURE(Start());
  TznCurveObj* sign = AddRectangle(20, 20, 60, 40);
  ASSERT_TRUE(Menu(kApplyEffectKind, kOutlineAndShadow));
  auto* group = dynamic_cast<TznEffectGroup*>(sign->GetParentLink());
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->HasEffectKind(kEffectOutline));
  EXPECT_TRUE(group->HasEffectKind(kEffectDropShadow));
  const TRect2D area{0, 0, 120, 80};
  const QImage signAlone = Draw(*sign, area);
  // How much of the drawing the effects make: the pixels that differ from
  // the sign drawn alone.
  const auto effectPixels = [&] {
    const QImage drawn = Draw(*group, area);
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) count += drawn.pixel(x, y) != signAlone.pixel(x, y);
    return count;
  };
  EXPECT_GT(effectPixels(), 500);
  // On the outline, 2 mm left of the sign's edge.
  const TPoint2D onRing{18, 40};
  const int32_t outline = group->IndexOfEffectKind(kEffectOutline);
  EXPECT_EQ(group->HitTestChildren(onRing, 0.2f), outline);

  ASSERT_TRUE(Flip(kShowEffects, false));
  EXPECT_FALSE(GetAppDrawOptions().ShowEffects);
  EXPECT_EQ(effectPixels(), 0) << "hidden effects are drawn";
  EXPECT_EQ(group->HitTestChildren(onRing, 0.2f), -1);
  Set(std::make_unique<TDataBool>(kShowEffects, true));
  EXPECT_GT(effectPixels(), 500);

  ASSERT_TRUE(Flip(kLockEffects, true));
  EXPECT_TRUE(GetAppDrawOptions().LockEffects);
  EXPECT_GT(effectPixels(), 500) << "locked effects are still drawn";
  EXPECT_EQ(group->HitTestChildren(onRing, 0.2f), -1);
  EXPECT_EQ(group->HitTestChildren({50, 40}, 0.2f), group->FirstFrontIndex()) << "the sign stays pickable";
  Set(std::make_unique<TDataBool>(kLockEffects, false));
  EXPECT_EQ(group->HitTestChildren(onRing, 0.2f), outline);
}

}  // namespace
}  // namespace zn
