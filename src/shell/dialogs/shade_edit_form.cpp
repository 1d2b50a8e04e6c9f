/*
 * Builds the shading editor window and keeps it in step with the first selected object's effects
 * and the global effects buffer. UpdateControls is the common refresh: it reloads the buffer text,
 * reads the lights and values the shading effect publishes, then redraws the sphere. Edits go the
 * other way: SetData runs the window's own commands, while a light moved on the sphere stays in
 * the form until the mouse is released and is then submitted as a property. TShellShadingEditor
 * makes the window on demand and passes later refreshes to it.
 */
#include "shell/dialogs/shade_edit_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>
#include <utility>

#include "controls/core/gray_icon.h"
#include "app/app_state.h"
#include "app/effect_commands/effect_commands.h"
#include "app/effect_commands/effects_buffer.h"
#include "app/selection/selection_helpers.h"
#include "controls/core/form_buttons.h"
#include "controls/core/static_check_box.h"
#include "controls/core/static_tool_btn.h"
#include "controls/core/theme_page_control.h"
#include "controls/palette/color_action_engine.h"
#include "controls/palette/property_cmd.h"
#include "drawing/shapes/shape_interfaces.h"
#include "effects/engine/geo_effect.h"
#include "effects/objects/effect_group.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "shell/dialogs/light_sphere.h"
#include "shell/dialogs/shade_edit_pages.h"

namespace zn {

// The sphere on screen: shows the form's picture and hands it the mouse.
class TLightSphereView final : public QWidget {
 public:
  TLightSphereView() { setFixedSize(kLightSphereSize, kLightSphereSize); }
  void SetImage(QImage image) {
    image_ = std::move(image);
    update();
  }
  const QImage& Image() const { return image_; }
  std::function<void(QPoint)> OnPress, OnDrag;
  std::function<void()> OnRelease;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && OnPress) OnPress(e->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // A move event names no single button, so the held buttons are tested instead. Qt keeps
    // sending moves to the pressed widget, so the point may lie outside the sphere's picture.
    if ((e->buttons() & Qt::LeftButton) && OnDrag) OnDrag(e->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && OnRelease) OnRelease();
  }

 private:
  QImage image_;
};

namespace {

constexpr int kDialogCheckerCell = 16;
// Squared distance in pixels: a press must be less than 8 pixels from a marker's centre to grab
// it.
constexpr int kMarkerHitDistance2 = 64;
constexpr int kCrossSize = 6;
// The properties under which the shading effect publishes its two packed light directions; a
// finished drag is submitted under the same ids.
constexpr int32_t kPropLight1 = 20033;
constexpr int32_t kPropLight2 = 20038;
constexpr int32_t kObjectMode = 1;
constexpr int32_t kFillMode = 41;
// The colour engine's solid fill (its texture and gradient fills are in its
// header).
constexpr int32_t kActSolidFill = 500109;
// The sigmoid edge profile, offered on the "Advanced " page too.
constexpr int32_t kSigmoidPreset = 2;
const QColor kLight1Colour(0, 128, 255);
const QColor kLight2Colour(Qt::blue);

// What Link publishes into List; nothing without a link.
void ReadPublished(TZnLink* link, TDataList& list) {
  if (const TRef<IPropHost> host = Supports<IPropHost>(link)) host->GetPropList(list, 0);
}

std::optional<int32_t> PublishedInt(const TDataList& list, int32_t id) {
  // A value that is not a TDataInt counts as absent, just like a missing one.
  if (const auto* value = dynamic_cast<const TDataInt*>(list.Find(id))) return value->Value;
  return std::nullopt;
}

// The shading effect object of the selection's effect group; null when none.
TZnLink* SelectedShading(TAppState& state) {
  const TInterfaceList& selection = SelectionOf(state.GetActiveDocument());
  // Only the first selected object counts; an empty selection gives no group and so the index -1
  // below.
  TznEffectGroup* group = EffectGroupOf(selection.empty() ? nullptr : AsLink(selection.front()));
  const int32_t index = group ? group->IndexOfEffectKind(kEffectShading) : -1;
  return index >= 0 ? group->GetChildObj(index) : nullptr;
}

}  // namespace

TShadeEditForm::TShadeEditForm(TAppState& state, IHelpDesk* help, TShadeTextureServices textures, QWidget* parent,
                               IEffectsLibraryDialog* library, const TBtnDrawerSlot* drawers)
    : TModalDlgToolForm(kShadeEditOwnerID, nullptr, LiveDialogHostServices(), parent),
      state_(state),
      library_(library) {
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  // The parts must hold the help and texture services before the pages are made, because the page
  // builders are given them.
  parts_.Help = help;
  parts_.Textures = std::move(textures);
  setWindowTitle("Shading Effects Editor");
  setModal(false);
  // These flags live in the global buffer and outlast the window, so values left by an earlier
  // window are overwritten here.
  TEffectsBuffer& buffer = GlobalEffectsBuffer();
  buffer.PasteFillStyles = buffer.PasteSoftShadows = buffer.PasteOtherEffects = true;
  pages_ = new TThemePageControl(drawers);
  pages_->addTab(MakeLightingPage(), " Shading/Lighting  ");
  pages_->addTab(MakeBevelPage(parts_), " Bevel  Profile  ");
  pages_->addTab(MakeReflectionsPage(parts_), " Reflections/Bumps");
  // Made now but not added as a tab; ToggleOptions does that. The refresh below already needs its
  // text box.
  advanced_ = MakeAdvancedPage();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeToolStrip());
  layout->addWidget(pages_);
  // Disabled buttons show the program's grey pictures.
  MakeGrayIcons(this);
  Start();
  // Needs the pages and the tool strip in place, since it uses the buffer text box, the sphere,
  // both light buttons and the Edit Fx button without null checks.
  UpdateControls();
}

TShadeEditForm::~TShadeEditForm() = default;

QWidget* TShadeEditForm::MakeToolStrip() {
  strip_ = new QWidget;
  auto* row = new QHBoxLayout(strip_);
  row->setContentsMargins(0, 0, 0, 0);
  auto* presets = HintedToolButton("Presets", "Select a Preset Effect");
  copy_ = CommandButton("Copy", "Copy the selected item's effects to the effects buffer.", kShadePropCopy);
  paste_ = CommandButton("Paste", "Paste the effects in the effects buffer to the currently selected items.",
                         kShadePropPaste);
  auto* texture = HintedToolButton("Texture", "Select a texture fill from the texture library.");
  auto* gradient = HintedToolButton("Grad.", "Select a gradient fill from the gradient library.");
  auto* solid = HintedToolButton("Solid", "Select a solid fill color.");
  editFx_ = HintedToolButton("Edit Fx", "Select the shading effect for editing");
  auto* editFill = HintedToolButton("Edit Fill", "Select and edit the current fill style, using fill mode tools.");
  auto* options = HintedToolButton("Options", "Show/Hide Options Tab");
  QToolButton* advanced = CommandButton("Advanced", "Show/Hide Advanced Controls", kShadePropCollapse);
  connect(presets, &QToolButton::clicked, this, [this] {
    RunEffectsLibrary(state_, library_);
    UpdateControls();
  });
  // The action id is copied into the closure by name because a C++17 lambda cannot capture a
  // structured binding directly, and the loop's list is gone by the time of a click.
  for (const auto& [button, action] :
       {std::pair<QToolButton*, int32_t>{texture, kActTextureFill}, {gradient, kActGradientFill}, {solid, kActSolidFill}})
    connect(button, &QToolButton::clicked, this, [this, action = action] {
      RunPublishedAction(action);
      UpdateControls();
    });
  connect(editFx_, &QToolButton::clicked, this, &TShadeEditForm::EditShading);
  connect(editFill, &QToolButton::clicked, this, &TShadeEditForm::EditFill);
  connect(options, &QToolButton::clicked, this, &TShadeEditForm::ToggleOptions);
  for (QToolButton* button : {presets, copy_, paste_, texture, gradient, solid, editFx_, editFill, options, advanced})
    row->addWidget(button);
  row->addStretch();
  return strip_;
}

QWidget* TShadeEditForm::MakeLightingPage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox("Lighting");
  auto* column = new QVBoxLayout(group);
  sphere_ = new TLightSphereView;
  sphere_->OnPress = [this](QPoint p) { SpherePressed(p); };
  sphere_->OnDrag = [this](QPoint p) { SphereDragged(p); };
  sphere_->OnRelease = [this] { SphereReleased(); };
  column->addWidget(sphere_);
  auto* labels = new QHBoxLayout;
  // Lights are numbered 1 and 2 throughout, with 0 for none, so button i stands for light i + 1.
  for (int i = 0; i < 2; ++i) {
    auto* button = new QPushButton(i == 0 ? "Light Source 1" : "Light Source 2");
    button->setFlat(true);
    connect(button, &QPushButton::clicked, this, [this, i] { ChooseLight(i + 1); });
    lightButtons_[i] = button;
    labels->addWidget(button);
  }
  column->addLayout(labels);
  for (int light : {1, 2}) column->addWidget(MakeLightRows(light, parts_));
  auto* values = new QVBoxLayout;
  values->addWidget(MakeSurfaceGroup(parts_));
  values->addWidget(MakePreviewGroup(parts_));
  values->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(group);
  layout->addLayout(values);
  return page;
}

QWidget* TShadeEditForm::MakeAdvancedPage() {
  // A child of the window while it is no tab, so that its controls are bound.
  auto* page = new QWidget(this);
  // Hidden because a child outside the layout would otherwise appear over the other controls when
  // the window is shown.
  page->hide();
  auto* raw = new QGroupBox("Raw Effect Data");
  auto* rawColumn = new QVBoxLayout(raw);
  bufferText_ = new QPlainTextEdit;
  bufferText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* update = new QPushButton("Update");
  connect(update, &QPushButton::clicked, this, &TShadeEditForm::TakeBufferText);
  rawColumn->addWidget(bufferText_);
  rawColumn->addWidget(update);
  auto* options = new QGroupBox("Pasting Options");
  auto* optionColumn = new QVBoxLayout(options);
  const char* captions[3] = {"Fill Styles", "Soft Shadows", "Other Effects"};
  for (int i = 0; i < 3; ++i) {
    // Relies on the three paste option ids being consecutive and in the captions' order: i = 1
    // gives id 11, Soft Shadows.
    pasteOptions_[i] = CheckControl(captions[i], kShadePropPasteFillStyles + i);
    optionColumn->addWidget(pasteOptions_[i]);
  }
  optionColumn->addWidget(MakeProfilePresetButton(kSigmoidPreset));
  optionColumn->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(raw, 1);
  layout->addWidget(options);
  return page;
}

QToolButton* TShadeEditForm::CommandButton(const char* caption, const char* hint, int32_t id) {
  QToolButton* button = ButtonControl(caption, id, 1);
  // The 1 that GetData answers for a command means that it is available, not that the button is
  // held down.
  button->setCheckable(false);
  button->setToolTip(hint);
  return button;
}

// Returns a pointer into the global buffer, so GetData and SetData work on the same flag that
// pasting options are kept in, and neither needs its own table of ids.
bool* TShadeEditForm::PasteOptionOf(int32_t id) {
  TEffectsBuffer& buffer = GlobalEffectsBuffer();
  switch (id) {
    case kShadePropPasteFillStyles: return &buffer.PasteFillStyles;
    case kShadePropPasteSoftShadows: return &buffer.PasteSoftShadows;
    case kShadePropPasteOtherEffects: return &buffer.PasteOtherEffects;
    default: return nullptr;
  }
}

std::unique_ptr<TData> TShadeEditForm::GetData(int32_t id) {
  const TInterfaceList& selection = SelectionOf(state_.GetActiveDocument());
  // Answers the value 1 when the command is available and null when it is not.
  auto one = [id](bool answered) { return answered ? std::make_unique<TDataInt>(id, 1) : nullptr; };
  switch (id) {
    case kShadePropCopy:
      return one(EffectGroupOf(selection.empty() ? nullptr : AsLink(selection.front())) != nullptr);
    case kShadePropPaste:
      return one(!GlobalEffectsBuffer().Empty() && !selection.empty());
    case kShadePropCollapse:
      return one(true);
    default:
      break;
  }
  // Ids that are no command are either paste options, answered with their current flag, or
  // unknown, answered with null.
  const bool* option = PasteOptionOf(id);
  return option ? std::make_unique<TDataBool>(id, *option) : nullptr;
}

// Returns false, without a refresh, for a null value, an unknown id or a paste option whose value
// cannot be read as a boolean. For copy, paste and collapse the write itself is the command: the
// value is not looked at, so writing 0 runs them too.
bool TShadeEditForm::SetData(const TData* value) {
  if (!value) return false;
  bool on = false;
  if (bool* option = PasteOptionOf(value->ID)) {
    if (!value->GetBool(on)) return false;
    *option = on;
  } else if (value->ID == kShadePropCopy) {
    CopyEffects();
  } else if (value->ID == kShadePropPaste) {
    PasteEffects();
  } else if (value->ID == kShadePropCollapse) {
    ToggleCollapsed();
  } else {
    return false;
  }
  // Needed for the paste options and the collapse; copy and paste have already refreshed once on
  // their own.
  UpdateControls();
  return true;
}

void TShadeEditForm::UpdateControls() {
  TModalDlgToolForm::UpdateControls();
  QStringList lines;
  for (const std::string& line : GlobalEffectsBuffer().Lines()) lines << QString::fromStdString(line);
  // The text is set only when it differs, because setPlainText resets the cursor and the undo
  // history even for equal text.
  if (bufferText_->toPlainText() != lines.join('\n')) bufferText_->setPlainText(lines.join('\n'));
  // The lights must be read before the sphere is drawn, as the drawing uses only the stored
  // directions.
  ReadShading();
  RedrawSphere();
}

void TShadeEditForm::ReadShading() {
  TZnLink* shading = SelectedShading(state_);
  TDataList published;
  ReadPublished(shading, published);
  // A light being dragged keeps the direction the sphere shows.
  if (activeLight_ == 0) {
    light1_ = PublishedInt(published, kPropLight1);
    light2_ = PublishedInt(published, kPropLight2);
  }
  // Runs even without a shading effect; the list is then empty, so the rows are not left with the
  // previous selection's values.
  parts_.ShowValues(published);
  editFx_->setEnabled(shading != nullptr);
}

TShadePropRow* TShadeEditForm::Row(int32_t propertyID) const {
  for (TShadePropRow* row : parts_.Rows)
    if (row->PropertyID() == propertyID) return row;
  return nullptr;
}

void TShadeEditForm::RedrawSphere() {
  // The sphere is lit by the chosen light alone, while the crosses below mark each light that has
  // a direction. Without a chosen direction the sphere is still rendered, only with no light
  // passed in. Light 2's cross is drawn last and covers light 1's where they meet.
  const std::optional<int32_t>& chosen = chosenLight_ == 2 ? light2_ : light1_;
  QImage image = RenderLightSphere(chosen ? std::optional(UnpackLightDir(*chosen)) : std::nullopt, kDialogCheckerCell);
  if (light1_) DrawLightCross(image, LightMarkerAt(UnpackLightDir(*light1_)), kCrossSize, kLight1Colour);
  if (light2_) DrawLightCross(image, LightMarkerAt(UnpackLightDir(*light2_)), kCrossSize, kLight2Colour);
  sphere_->SetImage(std::move(image));
  // The light the sphere shows reads blue, the other grey.
  for (int i = 0; i < 2; ++i)
    lightButtons_[i]->setStyleSheet(i + 1 == chosenLight_ ? "color: blue" : "color: grey");
}

QImage TShadeEditForm::SphereImage() const { return sphere_->Image(); }

void TShadeEditForm::ChooseLight(int light) {
  // Anything but 2 means light 1, so the field stays within 1 and 2.
  chosenLight_ = light == 2 ? 2 : 1;
  RedrawSphere();
}

// Grabs the nearest marker within reach, or none. For a press 5 pixels across and 6 down from a
// marker the squared distance is 61, below 64, so it is grabbed; at 8 pixels straight across it is
// 64 and missed. On equal distances light 1 wins, because light 2 must be strictly closer.
void TShadeEditForm::SpherePressed(QPoint p) {
  activeLight_ = 0;
  int best = kMarkerHitDistance2;
  for (int light : {1, 2}) {
    const std::optional<int32_t>& packed = light == 1 ? light1_ : light2_;
    if (!packed) continue;
    const QPoint d = LightMarkerAt(UnpackLightDir(*packed)) - p;
    const int distance2 = d.x() * d.x() + d.y() * d.y();
    if (distance2 < best) {
      best = distance2;
      activeLight_ = light;
    }
  }
  // The press already counts as a drag step, so the grabbed light jumps to the pressed pixel at
  // once.
  if (activeLight_ != 0) SphereDragged(p);
}

void TShadeEditForm::SphereDragged(QPoint p) {
  if (activeLight_ == 0) return;
  // Only the form's copy of the direction changes here; the selection gets nothing until
  // SphereReleased. The dragged light also becomes the chosen one, so the sphere's shading follows
  // it.
  const TLightDir dir = LightDirAtPixel(p);
  (activeLight_ == 1 ? light1_ : light2_) = PackLightDir(dir.Azimuth, dir.Elevation);
  chosenLight_ = activeLight_;
  RedrawSphere();
}

void TShadeEditForm::SphereReleased() {
  const int light = activeLight_;
  // Cleared before the submit, so that a refresh during it may read the lights from the selection
  // again; ReadShading skips them while a light is active.
  activeLight_ = 0;
  const std::optional<int32_t>& packed = light == 1 ? light1_ : light2_;
  // With no light grabbed the reference above falls to light 2, so the test for 0 is what keeps a
  // click beside the markers from submitting it.
  if (light == 0 || !packed) return;
  SubmitIntProperty(light == 1 ? kPropLight1 : kPropLight2, *packed);
}

void TShadeEditForm::CopyEffects() {
  // The namespace is spelled out because the plain name would find this method itself.
  zn::CopyEffects(state_);
  UpdateControls();
}

void TShadeEditForm::PasteEffects() {
  zn::PasteEffects(state_);
  UpdateControls();
}

void TShadeEditForm::EditShading() {
  // Object mode is entered even when there is no shading effect to select; when there is one, the
  // mode is set again once the effect is the selection.
  state_.SetEditModeByID(kObjectMode);
  if (TZnLink* shading = SelectedShading(state_)) {
    state_.Changer().SetSelection({TRef<IInterface>(static_cast<IznLinkObj*>(shading))});
    state_.SetEditModeByID(kObjectMode);
  }
  UpdateControls();
}

// Works like EditShading, but with the fill mode, and it selects the effect group itself instead
// of one of its children.
void TShadeEditForm::EditFill() {
  state_.SetEditModeByID(kFillMode);
  const TInterfaceList& selection = SelectionOf(state_.GetActiveDocument());
  if (TznEffectGroup* group = EffectGroupOf(selection.empty() ? nullptr : AsLink(selection.front()))) {
    state_.Changer().SetSelection({TRef<IInterface>(static_cast<IznLinkObj*>(group))});
    state_.SetEditModeByID(kFillMode);
  }
  UpdateControls();
}

void TShadeEditForm::ToggleOptions() {
  // The index is -1 while the page is no tab. Removing a tab does not delete its page, so
  // advanced_ stays valid and the text and options in it survive. Added again, it goes behind the
  // three fixed pages, at index 3, and becomes the current one.
  const int index = pages_->indexOf(advanced_);
  if (index >= 0)
    pages_->removeTab(index);
  else
    pages_->setCurrentIndex(pages_->addTab(advanced_, "Advanced "));
}

void TShadeEditForm::ToggleCollapsed() {
  collapsed_ = !collapsed_;
  pages_->setVisible(!collapsed_);
  // Fits the window to the strip when the pages are hidden and to the full layout when they
  // return. The hidden pages still exist, so refreshes go on working while collapsed.
  adjustSize();
}

void TShadeEditForm::TakeBufferText() {
  std::vector<std::string> lines;
  // Empty parts are kept: an empty box gives one empty line, and a line break at the end gives an
  // empty last line. The refresh afterwards shows the lines as the buffer now holds them.
  for (const QString& line : bufferText_->toPlainText().split('\n')) lines.push_back(line.toStdString());
  GlobalEffectsBuffer().SetLines(std::move(lines));
  UpdateControls();
}

// Qt reports a change of activation both when the window gains and when it loses it; only gaining
// it refreshes.
void TShadeEditForm::changeEvent(QEvent* event) {
  // The selection may have changed while another window was active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) UpdateControls();
  TModalDlgToolForm::changeEvent(event);
}

// The guarded pointer is null if the parent window has already deleted the form, and deleting null
// does nothing.
TShellShadingEditor::~TShellShadingEditor() { delete form_.data(); }

// The state, textures and parent are used only when the form is made; later calls reuse that form,
// which keeps a reference to the first state, so the state must outlive it. If the parent has
// deleted the form, the pointer is null and a new one is made. The refresh comes before the window
// is shown, so it appears with current values.
void TShellShadingEditor::Show(TAppState& state) {
  if (!form_)
    form_ = new TShadeEditForm(state, help_, textures_ ? textures_() : TShadeTextureServices{},
                               parent_ ? parent_->window() : nullptr, library_, drawers_);
  form_->UpdateControls();
  form_->show();
  form_->raise();
}

void TShellShadingEditor::BufferChanged() {
  // Refreshes a hidden form too, unlike RefreshIfShowing; both do nothing before the first Show.
  if (form_) form_->UpdateControls();
}

void TShellShadingEditor::RefreshIfShowing() {
  // A hidden form can be skipped because Show refreshes it before it appears.
  if (form_ && form_->isVisible()) form_->UpdateControls();
}

}  // namespace zn
