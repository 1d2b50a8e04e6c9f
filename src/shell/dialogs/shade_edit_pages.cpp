/*
 * Builds the shading editor's groups and pages from static row tables and carries values both ways
 * between their controls and the selection's properties. The Make functions create the widgets and
 * record plain pointers to them in the caller's TShadePageParts; ShowValues later hands one
 * published list to what was recorded. An edit in a row goes through Submit, which turns the
 * control's value into a property command, while colours go through a published action. Help and
 * Textures in Parts are read while the pages are built, so they must be filled in first.
 */
#include "shell/dialogs/shade_edit_pages.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <numbers>
#include <span>

#include "controls/core/help_buttons.h"
#include "controls/palette/color_action_engine.h"
#include "controls/palette/property_cmd.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "shell/dialogs/shade_edit_pictures.h"

namespace zn {
namespace {

using TKind = TShadePropRow::TKind;

// Kind chooses the control, the getter that reads the published value and the command sent back,
// so it must match the type of data held under PropertyID.
struct TShadeRowEntry {
  int32_t PropertyID;
  const char* Caption;
  TKind Kind;
};

constexpr TShadeRowEntry kLight1Rows[] = {
    {20031, "Azimuth", TKind::Angle}, {20032, "Elevation", TKind::Angle}, {20034, "Intensity", TKind::Number}};
constexpr TShadeRowEntry kLight2Rows[] = {
    {20036, "Azimuth", TKind::Angle}, {20037, "Elevation", TKind::Angle}, {20039, "Intensity", TKind::Number}};
constexpr TShadeRowEntry kSurfaceRows[] = {{20028, "Gloss Value", TKind::Number},
                                     {20027, "Highlight Strength", TKind::Number},
                                     {20026, "Diffuse Shading", TKind::Number},
                                     {20025, "Surface Brightness", TKind::Number},
                                     {20043, "Surface Materials", TKind::Number}};
constexpr TShadeRowEntry kPreviewRows[] = {{20004, "Preview Quality", TKind::Whole},
                                     {20003, "Shade Vector Effects", TKind::Switch}};
constexpr TShadeRowEntry kBevelRows[] = {{20020, "Bevel Color", TKind::Colour},
                                   {20017, "Inner Radius", TKind::Number},
                                   {20015, "Outer Radius", TKind::Number},
                                   {100156, "Profile Height", TKind::Number}};
// The switch has to stay first here and in kBumpRows: GroupOf puts the texture edit after the
// first entry, whatever its kind.
constexpr TShadeRowEntry kReflectionRows[] = {{100157, "Enable Reflections", TKind::Switch},
                                        {100154, "Reflection Amount", TKind::Number},
                                        {100153, "Grazing Angle", TKind::Number}};
constexpr TShadeRowEntry kBumpRows[] = {{20040, "Enable Bump Mapping", TKind::Switch},
                                  {20042, "Tile Size (%)", TKind::Number},
                                  {20043, "Bump Height", TKind::Number},
                                  {20029, "Smoothing", TKind::Number}};
// The texture maps of reflections and bumps.
constexpr int32_t kReflectionMapProp = 100152;
constexpr int32_t kBumpMapProp = 20041;

// The edge profile presets and the property that loads them.
constexpr int32_t kProfilePresetProp = 100155;
// The position in this array is the number submitted for the preset, so reordering the hints would
// make a button load another profile.
constexpr const char* kPresetHints[] = {"Round Profile", "Linear Profile", "Sigmoid Profile"};
// The colour action of the bevel colour.
constexpr int32_t kBevelColorAction = 500111;

// Spin boxes reach far enough for every published number.
constexpr double kNumberReach = 1e6;
constexpr int kNumberDecimals = 3;
// Angles read as everywhere else: degrees with one decimal and " Deg.".
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr int kAngleDecimals = 1;
constexpr int kSwatchSize = 16;

// A group of rows; with HelpPage a "?" button at its top shows that page,
// Top (when given) comes first and Edit (when given) after the first row.
QGroupBox* GroupOf(const char* title, std::span<const TShadeRowEntry> entries, TShadePageParts& parts,
                   const char* helpPage = nullptr, QWidget* top = nullptr, QWidget* edit = nullptr) {
  // The group has no parent yet and belongs to whatever layout takes it. Parts keeps plain
  // pointers to the rows, so it must not be used once the widgets are gone.
  auto* group = new QGroupBox(title);
  auto* column = new QVBoxLayout(group);
  if (helpPage) {
    QToolButton* help = HelpPopupButton(group);
    ConnectHelpPopup(*help, parts.Help, helpPage);
    column->addWidget(help, 0, Qt::AlignRight);
  }
  if (top) column->addWidget(top, 0, Qt::AlignHCenter);
  // The indexOf test lets edit in just once, after the first row. For reflections the order
  // becomes help button, texture preview, switch, texture edit, amount, angle.
  for (const TShadeRowEntry& entry : entries) {
    auto* row = new TShadePropRow(entry.PropertyID, entry.Caption, entry.Kind);
    parts.Rows.push_back(row);
    column->addWidget(row);
    // The edit follows the group's switch.
    if (edit && column->indexOf(edit) < 0) column->addWidget(edit);
  }
  // Spare height stays below the rows.
  column->addStretch();
  return group;
}

}  // namespace

// Just one of switch_, swatch_ and number_ is created and the other two stay null. ShowValue tells
// the cases apart by these pointers, and callers of Number() or Switch() must expect null.
TShadePropRow::TShadePropRow(int32_t propertyID, const QString& caption, TKind kind)
    : propertyID_(propertyID), kind_(kind) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (kind == TKind::Switch) {
    switch_ = new QCheckBox(caption);
    connect(switch_, &QCheckBox::toggled, this, [this] { Submit(); });
    layout->addWidget(switch_);
    return;
  }
  layout->addWidget(new QLabel(caption), 1);
  if (kind == TKind::Colour) {
    // The colour dialog of the bevel colour.
    swatch_ = new QToolButton;
    swatch_->setFixedSize(kSwatchSize + 8, kSwatchSize + 8);
    connect(swatch_, &QToolButton::clicked, this, [] { RunPublishedAction(kBevelColorAction); });
    layout->addWidget(swatch_);
    return;
  }
  number_ = new QDoubleSpinBox;
  if (kind == TKind::Angle) {
    // The field clamps to a full turn either way: a published 7 radians is about 401 degrees and
    // shows as 360.
    number_->setRange(-360, 360);
    number_->setDecimals(kAngleDecimals);
    number_->setSuffix(QStringLiteral(" Deg."));
  } else {
    number_->setRange(-kNumberReach, kNumberReach);
    number_->setDecimals(kind == TKind::Whole ? 0 : kNumberDecimals);
  }
  // Without this, typing 125 would submit 1, 12 and 125 in turn; now the number goes out once, on
  // Enter or when the field loses focus.
  number_->setKeyboardTracking(false);
  connect(number_, &QDoubleSpinBox::valueChanged, this, [this] { Submit(); });
  layout->addWidget(number_);
}

void TShadePropRow::ShowValue(const TDataList& published) {
  const TData* value = published.Find(propertyID_);
  setEnabled(value != nullptr);
  if (!value) return;
  // The setters below emit their change signals at once and so run Submit before they return.
  // While showing_ is set it does nothing, so a refresh is not sent back as an edit.
  showing_ = true;
  float f = 0;
  int32_t i = 0;
  bool b = false;
  if (switch_ && value->GetBool(b)) switch_->setChecked(b);
  // A number being typed is left alone.
  const bool typing = number_ && number_->hasFocus();
  if (number_ && !typing && kind_ == TKind::Whole && value->GetInt(i)) number_->setValue(i);
  if (number_ && !typing && kind_ == TKind::Number && value->GetFloat(f)) number_->setValue(f);
  if (number_ && !typing && kind_ == TKind::Angle && value->GetFloat(f)) number_->setValue(f * kDegreesPerRadian);
  if (swatch_ && value->GetInt(i)) {
    QPixmap swatch(kSwatchSize, kSwatchSize);
    // The low 24 bits are read as red, green and blue: 0xFF8000 gives red 255, green 128, blue 0.
    swatch.fill(QColor::fromRgb(static_cast<QRgb>(i) & 0xFFFFFF));
    swatch_->setIcon(swatch);
  }
  showing_ = false;
}

void TShadePropRow::Submit() {
  if (showing_) return;
  switch (kind_) {
    case TKind::Switch: SubmitBoolProperty(propertyID_, switch_->isChecked()); break;
    case TKind::Whole: SubmitIntProperty(propertyID_, static_cast<int32_t>(number_->value())); break;
    case TKind::Number:
      SubmitPropertyCmd(std::make_unique<TDataFloat>(propertyID_, static_cast<float>(number_->value())));
      break;
    // The reverse of the conversion in ShowValue: a typed 90 goes out as about 1.5708 radians,
    // which would show as 90.0 again.
    case TKind::Angle:
      SubmitPropertyCmd(
          std::make_unique<TDataFloat>(propertyID_, static_cast<float>(number_->value() / kDegreesPerRadian)));
      break;
    case TKind::Colour: break;
  }
}

// GroupOf puts only freshly made rows in Rows, so they need no null test. The other pointers stay
// null until their page is built, so a window may use just some pages.
void TShadePageParts::ShowValues(const TDataList& published) const {
  for (TShadePropRow* row : Rows) row->ShowValue(published);
  if (Profile) Profile->ShowProfile(published);
  for (TShadeTexturePreview* map : {ReflectionMap, BumpMap})
    if (map) map->ShowValue(published);
  for (TShadeTextureEdit* edit : {ReflectionEdit, BumpEdit})
    if (edit) edit->ShowValue(published);
}

QWidget* MakeLightRows(int light, TShadePageParts& parts) {
  return GroupOf(light == 2 ? "Light Source 2" : "Light Source 1", light == 2 ? kLight2Rows : kLight1Rows, parts);
}

QWidget* MakeSurfaceGroup(TShadePageParts& parts) {
  return GroupOf("Surface Material", kSurfaceRows, parts, "fx_surface_mats.html");
}

QWidget* MakePreviewGroup(TShadePageParts& parts) {
  return GroupOf("Preview", kPreviewRows, parts, "fx_preview_qual.html");
}

// preset indexes kPresetHints directly and must be 0 to 2. The button text is the hint's first
// word, "Round" for "Round Profile". A click only submits the number; the curve changes when new
// profile words reach ShowProfile.
QToolButton* MakeProfilePresetButton(int32_t preset) {
  auto* button = new QToolButton;
  button->setText(QString(kPresetHints[preset]).section(' ', 0, 0));
  button->setToolTip(kPresetHints[preset]);
  QObject::connect(button, &QToolButton::clicked, button, [preset] { SubmitIntProperty(kProfilePresetProp, preset); });
  return button;
}

QWidget* MakeBevelPage(TShadePageParts& parts) {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  auto* presets = new QGroupBox("Profile Adjustment");
  auto* presetColumn = new QVBoxLayout(presets);
  auto* presetRow = new QHBoxLayout;
  for (int32_t preset = 0; preset < 3; ++preset) presetRow->addWidget(MakeProfilePresetButton(preset));
  presetColumn->addLayout(presetRow);
  // The label is made before the profile editor because the editor's constructor sizes it, and the
  // editor later draws the bevel into it from the other group.
  auto* preview = new QLabel;
  presetColumn->addWidget(preview, 0, Qt::AlignHCenter);
  left->addWidget(presets);
  left->addWidget(GroupOf("Bevel Settings", kBevelRows, parts, "fx_bevel.html"));
  left->addStretch();
  layout->addLayout(left);
  auto* curve = new QGroupBox("Edit Profile Curve");
  parts.Profile = new TShadeProfileEditor(preview);
  (new QVBoxLayout(curve))->addWidget(parts.Profile, 0, Qt::AlignTop);
  layout->addWidget(curve, 0, Qt::AlignTop);
  return page;
}

QWidget* MakeReflectionsPage(TShadePageParts& parts) {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  parts.ReflectionMap = new TShadeTexturePreview(kReflectionMapProp, parts.Textures.Painter);
  parts.BumpMap = new TShadeTexturePreview(kBumpMapProp, parts.Textures.Painter);
  parts.ReflectionEdit =
      new TShadeTextureEdit(kReflectionMapProp, kActTextureFileTint2, "Reflection Map", parts.Textures);
  parts.BumpEdit = new TShadeTextureEdit(kBumpMapProp, kActTextureFileTint1, "Bump Map", parts.Textures);
  layout->addWidget(GroupOf("Reflections", kReflectionRows, parts, "fx_reflections.html", parts.ReflectionMap,
                            parts.ReflectionEdit));
  layout->addWidget(GroupOf("Bump Mapping", kBumpRows, parts, "fx_bump_map.html", parts.BumpMap, parts.BumpEdit));
  return page;
}

bool RunPublishedAction(int32_t actionID) {
  TPropertyOrical* oracle = FindPropertyOrical();
  // dynamic_cast gives null for a null pointer as well as for another kind of data, so a missing
  // oracle, a missing property and a wrong type all end in false, as does an empty Action.
  auto* action = dynamic_cast<TDataAction*>(oracle ? oracle->FindPropValue(0, actionID) : nullptr);
  if (!action || !action->Action) return false;
  action->Action(nullptr);
  return true;
}

}  // namespace zn
