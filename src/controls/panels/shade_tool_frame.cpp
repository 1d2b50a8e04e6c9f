/*
 * Builds the shading panel: pages of property controls, a sphere for the light directions and a
 * curve editor for the bevel profile. Values come in through UpdateControls, which reads the two
 * packed profile words from the property oracle, and through two preview boxes that hold the
 * packed lights. Dragging changes just the local state and the pictures; releasing the mouse sends
 * one property through Submit. effectPresent_, set when both profile words are published, decides
 * whether the sphere shows a light and the editor is visible.
 */
#include "controls/panels/shade_tool_frame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/core/static_check_box.h"
#include "controls/core/static_edit_ctrl.h"
#include "controls/core/static_hot_btn.h"
#include "controls/core/static_preview_box.h"
#include "controls/core/theme_page_control.h"
#include "controls/panels/panel_paint_box.h"
#include "controls/panels/shade_previews.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

struct TRow {
  int32_t PropertyID;
  const char* Caption;
};

// Value rows of the pages, top to bottom.
constexpr TRow kLight1Rows[] = {{20031, "Azimuth"}, {20032, "Elevation"}, {20034, "Intensity"}};
constexpr TRow kLight2Rows[] = {{20036, "Azimuth"}, {20037, "Elevation"}, {20039, "Intensity"}};
// Four of these properties have a second row on the Advanced page; both rows carry the same
// property ID.
constexpr TRow kSurfaceRows[] = {{20025, "Ambient"},    {20026, "Diffuse"},       {20027, "Specular"},
                                 {20028, "Roughness"},  {100154, "Ref Amount"},   {100153, "Brilliance"},
                                 {20043, "Bump Height"}, {20005, "Smoothing"}};
constexpr TRow kProfileRows[] = {{20017, "Bevel Width"}, {100156, "Profile"}, {20015, "Depth"}, {20020, "Offset"}};
constexpr TRow kReflectionRows[] = {{100152, "Ref Map"}, {100154, "Ref Amount"}, {100153, "Brilliance"}};
constexpr TRow kBumpRows[] = {{20041, "Bump Map"}, {20042, "Number of Tiles"}, {20043, "Bump Height"}};
constexpr TRow kAdvancedRows[] = {{20005, "Smoothing"}, {20004, "Preview Quality"}, {20003, "Alpha Effect"}};

constexpr const char* kPresetNames[] = {"ptRound", "ptLinear", "ptSigmoid", "ptUser"};
// In the order of kPresetNames, which has one entry more: "ptUser" has no code, and PresetChosen
// loads no points for it.
constexpr uint8_t kPresetCodes[] = {kProfileRound, kProfileLinear, kProfileSigmoid};
constexpr int kFrameWidth = 267;
constexpr int kFrameHeight = 561;
constexpr int kRowHeight = 23;

// The parent widget owns the new controls; no pointer to them is kept here. Owner 0 is also the
// one under which PublishedInt looks values up.
void AddRows(QLayout& layout, QWidget* parent, const TSidePanelServices& services, std::span<const TRow> rows) {
  for (const TRow& row : rows) {
    auto* edit = new TStaticEditCtrl(services.Controls, parent);
    edit->OwnerID = 0;
    edit->PropertyID = row.PropertyID;
    edit->SetToolText(TToolText{"", row.Caption, row.Caption, "", ""});
    edit->SetDefWidth(110);
    edit->setFixedHeight(kRowHeight);
    layout.addWidget(edit);
  }
}

// Sets up what the panel's buttons and check boxes have in common. The caller adds the rest, as
// the preset buttons do with their action and value.
template <class T>
T* ButtonFor(const TSidePanelServices& services, QWidget* parent, int32_t propertyID, const char* caption) {
  auto* button = new T(services.Controls, parent);
  button->OwnerID = 0;
  button->PropertyID = propertyID;
  button->SetToolText(TToolText{"", caption, caption, "", ""});
  // Passed on to the live command submitter unchanged.
  button->OnSubmitData = LiveSubmitProc();
  return button;
}

// The unsigned cast prints a negative word as its bit pattern: -1 reads $FFFFFFFF.
QString PackedCaption(const TPackedProfile& packed) {
  return QStringLiteral("$%1 , $%2")
      .arg(uint32_t(packed.A), 8, 16, QLatin1Char('0'))
      .arg(uint32_t(packed.B), 8, 16, QLatin1Char('0'))
      .toUpper();
}

// Empty when there is no oracle, no such property or no integer in it, so that a published 0
// remains distinct from a missing value.
std::optional<int32_t> PublishedInt(int32_t propertyID) {
  const TPropertyOrical* oracle = FindPropertyOrical();
  const TData* value = oracle ? oracle->FindPropValue(0, propertyID) : nullptr;
  int32_t result = 0;
  if (!value || !value->GetInt(result)) return std::nullopt;
  return result;
}

}  // namespace

TShadeToolFrame::TShadeToolFrame(const TSidePanelServices& services, ITool* tool)
    : TEditCtrlFrame(services.Host, kShadePanelOwnerID, TRef<ITool>(tool)), pages_(new TThemePageControl(services.Controls.Drawers, this)) {
  resize(kFrameWidth, kFrameHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(pages_);
  pages_->addTab(new QWidget, QStringLiteral("Shading"));
  auto* lighting = new QWidget;
  BuildLightingPage(lighting, services);
  pages_->addTab(lighting, QString::fromUtf8("Lighting \xCF\x80\xCE\xBB\xCE\xAC\xCF\x84\xCE\xB7"));
  auto* profiles = new QWidget;
  BuildProfilesPage(profiles, services);
  pages_->addTab(profiles, QStringLiteral("Profiles"));
  auto* advanced = new QWidget;
  BuildAdvancedPage(advanced, services);
  pages_->addTab(advanced, QStringLiteral("Advanced"));
  pages_->setCurrentWidget(profiles);
  // Gives the preview a curve to draw until published words arrive.
  profile_.SetProfile(TEdgeProfile::PresetPoints(kProfileRound));
}

void TShadeToolFrame::BuildLightingPage(QWidget* page, const TSidePanelServices& services) {
  auto* layout = new QVBoxLayout(page);
  // The preview boxes only keep the packed directions; the sphere covers
  // them.
  light1Box_ = new TStaticPreviewBox(page);
  light2Box_ = new TStaticPreviewBox(page);
  for (auto [box, prop] : {std::pair{light1Box_, kLight1DirProp}, std::pair{light2Box_, kLight2DirProp}}) {
    box->OwnerID = 0;
    box->PropertyID = prop;
    box->setGeometry(8, 8, 4, 4);
    // The callback uses the radio buttons and the sphere created further down, so the boxes must
    // not report an update before this method is done.
    box->OnUpdateData = [this](TStaticPreviewBox*) { ShowCheckedLight(); };
  }
  sphere_ = new TPanelPaintBox(page);
  sphere_->setFixedSize(kLightSphereSize, kLightSphereSize);
  sphere_->OnPaint = [this](QPainter& painter) { painter.drawImage(0, 0, RenderLightSphere(shownLight_)); };
  sphere_->OnMouseDown = [this](int32_t x, int32_t y, Qt::MouseButtons) { SphereMouseDown(x, y); };
  sphere_->OnMouseMove = [this](int32_t x, int32_t y, Qt::MouseButtons b) { SphereMouseMove(x, y, b); };
  sphere_->OnMouseUp = [this](int32_t x, int32_t y, Qt::MouseButtons) { SphereMouseUp(x, y); };
  layout->addWidget(sphere_);
  // Radio buttons with the same parent exclude each other, so testing light2_ alone tells which
  // light is chosen.
  light1_ = new QRadioButton(QStringLiteral("Light Source 1"), page);
  light2_ = new QRadioButton(QStringLiteral("Light Source 2"), page);
  light1_->setChecked(true);
  for (QRadioButton* radio : {light1_, light2_}) {
    // clicked answers the user and not setChecked, so the default choice above triggers no redraw.
    QObject::connect(radio, &QRadioButton::clicked, [this] { ShowCheckedLight(); });
    layout->addWidget(radio);
  }
  AddRows(*layout, page, services, kLight1Rows);
  AddRows(*layout, page, services, kLight2Rows);
  layout->addWidget(new QLabel(QStringLiteral("Surface Adjustment"), page));
  AddRows(*layout, page, services, kSurfaceRows);
  layout->addStretch();
}

void TShadeToolFrame::BuildProfilesPage(QWidget* page, const TSidePanelServices& services) {
  auto* layout = new QVBoxLayout(page);
  auto* buttons = new QHBoxLayout;
  constexpr const char* kCaptions[] = {"Round Profile", "Linear Profile", "Sigmoid Profile"};
  for (int32_t value = 0; value < 3; ++value) {
    auto* button = ButtonFor<TStaticHotBtn>(services, page, kProfilePresetProp, kCaptions[value]);
    // The three buttons set the same property, each to its own value: 0 for round, 1 for linear, 2
    // for sigmoid.
    button->ActionType = aaSetValue;
    button->DefaultValue = value;
    button->setFixedSize(72, 25);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  presets_ = new QComboBox(page);
  for (const char* name : kPresetNames) presets_->addItem(QString::fromLatin1(name));
  // activated also fires when the current entry is picked again, so a preset can be restored after
  // its points were dragged.
  QObject::connect(presets_, qOverload<int>(&QComboBox::activated), [this](int index) { PresetChosen(index); });
  layout->addWidget(presets_);
  preview_ = new TPanelPaintBox(page);
  preview_->setFixedSize(kProfilePreviewSize, kProfilePreviewSize);
  preview_->OnPaint = [this](QPainter& painter) { PaintPreview(painter); };
  layout->addWidget(preview_, 0, Qt::AlignHCenter);
  AddRows(*layout, page, services, kProfileRows);
  editor_ = new TPanelPaintBox(page);
  editor_->setFixedSize(kProfileEditorSize, kProfileEditorSize);
  editor_->OnPaint = [this](QPainter& painter) { PaintEditor(painter); };
  editor_->OnMouseDown = [this](int32_t x, int32_t y, Qt::MouseButtons) { EditorMouseDown(x, y); };
  editor_->OnMouseMove = [this](int32_t x, int32_t y, Qt::MouseButtons b) { EditorMouseMove(x, y, b); };
  editor_->OnMouseUp = [this](int32_t, int32_t, Qt::MouseButtons) { EditorMouseUp(); };
  // SyncProfile shows the editor once both profile words are published.
  editor_->hide();
  layout->addWidget(editor_, 0, Qt::AlignHCenter);
  layout->addStretch();
}

void TShadeToolFrame::BuildAdvancedPage(QWidget* page, const TSidePanelServices& services) {
  auto* layout = new QVBoxLayout(page);
  auto* reflection = new QGroupBox(QStringLiteral("Reflection Mapping"), page);
  auto* reflectionRows = new QVBoxLayout(reflection);
  reflectionRows->addWidget(ButtonFor<TStaticCheckBox>(services, reflection, 100157, "Enable Reflections"));
  AddRows(*reflectionRows, reflection, services, kReflectionRows);
  auto* bump = new QGroupBox(QStringLiteral("Bump Mapping"), page);
  auto* bumpRows = new QVBoxLayout(bump);
  bumpRows->addWidget(ButtonFor<TStaticCheckBox>(services, bump, 20040, "Enable Bump Mapping"));
  AddRows(*bumpRows, bump, services, kBumpRows);
  auto* advanced = new QGroupBox(QStringLiteral("Advanced"), page);
  AddRows(*new QVBoxLayout(advanced), advanced, services, kAdvancedRows);
  for (QWidget* group : {static_cast<QWidget*>(reflection), static_cast<QWidget*>(bump),
                         static_cast<QWidget*>(advanced)})
    layout->addWidget(group);
  layout->addStretch();
}

void TShadeToolFrame::UpdateControls() {
  TEditCtrlFrame::UpdateControls();
  SyncProfile();
}

// Takes over the published profile words. Words equal to those in packedShown_ change nothing, so
// a refresh in the middle of a drag, or after a preset was picked, keeps the local points and
// caption.
void TShadeToolFrame::SyncProfile() {
  const std::optional<int32_t> a = PublishedInt(kProfileWordAProp);
  const std::optional<int32_t> b = PublishedInt(kProfileWordBProp);
  const bool present = a && b;
  // Only when the effect comes or goes: the editor is shown or hidden, and the sphere gains or
  // loses its light.
  if (present != effectPresent_) {
    effectPresent_ = present;
    editor_->setVisible(present);
    ShowCheckedLight();
  }
  if (!present) return;
  const TPackedProfile packed{*a, *b};
  if (packedShown_ == packed) return;
  packedShown_ = packed;
  profile_.SetPacked(packed);
  presetCaption_.clear();
  editor_->update();
  preview_->update();
}

// Without a shading effect the light is dropped, and the sphere's box paints just its checkerboard
// and bevel.
void TShadeToolFrame::ShowLight(std::optional<TLightDir> light) {
  shownLight_ = effectPresent_ ? light : std::nullopt;
  sphere_->update();
}

// Shows the light kept by the preview box of the checked radio button. A box without a readable
// integer counts as azimuth 0, elevation 0.
void TShadeToolFrame::ShowCheckedLight() {
  const TStaticPreviewBox* box = light2_->isChecked() ? light2Box_ : light1Box_;
  int32_t packed = 0;
  if (const TData* value = box->Value(); value && value->GetInt(packed))
    ShowLight(UnpackLightDir(packed));
  else
    ShowLight(TLightDir{0, 0});
}

// Sends one integer property to the live submitter as if a control had been clicked. The sphere
// and the curve editor are plain paint boxes without a tool ID, so the callers hand in that of a
// preview box.
void TShadeToolFrame::Submit(int32_t propertyID, int32_t value, int32_t toolID) {
  SubmitControlCmd(LiveSubmitProc(), TCtrlInfo{0, propertyID, toolID, kShadeCmdCtrlID},
                   std::make_unique<TDataInt>(propertyID, value), ctMouseClick);
}

// Shows the new direction at once but submits nothing; that waits for SphereMouseUp.
void TShadeToolFrame::SphereMouseDown(int32_t x, int32_t y) {
  if (effectPresent_) ShowLight(LightDirAtPoint(x, y));
}

// The paint box tracks the mouse, so moves also arrive with no button held and must not change the
// light.
void TShadeToolFrame::SphereMouseMove(int32_t x, int32_t y, Qt::MouseButtons buttons) {
  if (effectPresent_ && (buttons & Qt::LeftButton)) ShowLight(LightDirAtPoint(x, y));
}

void TShadeToolFrame::SphereMouseUp(int32_t x, int32_t y) {
  if (!effectPresent_) return;
  // Worked out again from the release point, because an update of a preview box may have replaced
  // shownLight_ during the drag.
  const TLightDir light = LightDirAtPoint(x, y);
  ShowLight(light);
  const bool first = !light2_->isChecked();
  // The same test as in ShowCheckedLight, so the light that is submitted is the one on show.
  Submit(first ? kLight1DirProp : kLight2DirProp, PackLightDir(light.Azimuth, light.Elevation),
         (first ? light1Box_ : light2Box_)->ToolID);
}

void TShadeToolFrame::EditorMouseDown(int32_t x, int32_t y) { profile_.Press(x, y); }

// Moves the caught point while the left button is held. In other cases, including a press that
// caught no point, the move only picks the cursor: a cross within reach of a point, an arrow
// elsewhere.
void TShadeToolFrame::EditorMouseMove(int32_t x, int32_t y, Qt::MouseButtons buttons) {
  if ((buttons & Qt::LeftButton) && profile_.DragTo(x, y)) {
    editor_->update();
    preview_->update();
    return;
  }
  editor_->setCursor(profile_.PointAt(x, y) >= 0 ? Qt::CrossCursor : Qt::ArrowCursor);
}

void TShadeToolFrame::EditorMouseUp() {
  const std::optional<std::pair<int32_t, int32_t>> word = profile_.Release();
  if (!word) return;
  // Recorded before the submit, so that SyncProfile finds nothing new when these same words come
  // back and leaves the points alone.
  packedShown_ = profile_.Packed();
  Submit(word->first, word->second, light1Box_->ToolID);
}

// Loads a preset's points into the editor and the preview without submitting them, and keeps their
// packed words as a caption. An index without a preset code, such as 3 for "ptUser", leaves the
// points as they are.
void TShadeToolFrame::PresetChosen(int32_t index) {
  // Otherwise a drag still open would go on with the preset's points, and its release would submit
  // them.
  profile_.CancelDrag();
  if (index < 0 || index >= int32_t(std::size(kPresetCodes))) return;
  profile_.SetProfile(TEdgeProfile::PresetPoints(kPresetCodes[index]));
  presetCaption_ = PackedCaption(profile_.Packed());
  editor_->update();
  preview_->update();
}

void TShadeToolFrame::PaintEditor(QPainter& painter) {
  PaintProfileEditor(painter, profile_, {});
  if (!presetCaption_.isEmpty()) {
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to keep the text inside the top edge.
    painter.drawText(2, painter.fontMetrics().ascent() + 1, presetCaption_);
  }
}

// Rendered from the model's present points on every paint, so a drag shows here before it is
// submitted.
void TShadeToolFrame::PaintPreview(QPainter& painter) {
  painter.drawImage(0, 0, RenderProfilePreview(profile_.Normalised(), kProfilePreviewSize));
}

TEditCtrlFrame* TShadePanel_ControlFactory::CreateFrame(ITool* tool) {
  auto* frame = TEditCtrlFrame::Create<TShadeToolFrame>(Services(), tool);
  // Run once here so that the new frame starts from the published values instead of waiting for
  // the next refresh.
  frame->UpdateControls();
  return frame;
}

}  // namespace zn
