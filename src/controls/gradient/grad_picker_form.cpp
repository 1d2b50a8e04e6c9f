/*
 * Builds the gradient dialog and keeps its controls in step with one edit model, model_. A user's
 * edit goes from a control into the model, and Redraw, UpdateTypePreview or ShowCurrentNode then
 * carry the model's values back to the controls. The current node's colour is also kept here, as
 * currentColour_ with its alpha and as state_ for converting to and from channel values. updating_
 * counts refills made by the code itself: while it is above zero the guarded handlers do nothing,
 * so showing a value does not count as an edit. Gradients from the library and from an image come
 * in as clones through SetGradient.
 */
#include "controls/gradient/grad_picker_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "controls/colour/channel_rows.h"
#include "controls/themed/pickers/colour_picker_button.h"
#include "controls/colour/colour_slider.h"
#include "controls/core/form_buttons.h"
#include "controls/core/help_buttons.h"
#include "controls/gradient/grad_bar_box.h"
#include "controls/gradient/grad_maker_form.h"
#include "controls/gradient/grad_paint.h"
#include "controls/gradient/static_grid.h"
#include "controls/core/theme_page_control.h"
#include "foundation/resources/item_reference.h"
#include "resources/gradient/gradient_painter.h"
#include "resources/gradient/gradient_server.h"

namespace zn {
namespace {

constexpr char kPickerHelpKey[] = "znGradPickerForm";

// The channel rows of the editor's four models, the alpha row last.
TChannelRowSet EditorRows(int model) {
  // One entry for each model, in the order RGB, HSV, CMY, LAB. The combo box items and the table
  // in ChannelModel use the same order, so a change to one must be made in all three.
  struct TNames {
    const char* Names[3];
    const char* Labels[3];
    double Min[3];
    double Max[3];
  };
  static const TNames kModels[] = {
      {{"Red", "Green", "Blue"}, {"Red", "Green", "Blue"}, {0, 0, 0}, {255, 255, 255}},
      {{"Hue", "Saturation", "Value"}, {"Hue", "Saturation", "Value"}, {0, 0, 0}, {359, 100, 100}},
      {{"Cyan", "Magenta", "Yellow"}, {"Cyan", "Magenta", "Yellow"}, {0, 0, 0}, {100, 100, 100}},
      {{"L", "a*", "b*"}, {"L*", "a*", "b*"}, {0, -128, -128}, {100, 127, 127}},
  };
  // The index is clamped, so -1 gives the RGB rows and 7 the LAB rows instead of a read past the
  // table.
  const TNames& m = kModels[std::clamp(model, 0, 3)];
  TChannelRowSet rows;
  for (int i = 0; i < 3; ++i)
    rows[i] = {m.Labels[i], std::string(m.Names[i]) + " Channel", m.Min[i], m.Max[i], m.Max[i] > m.Min[i]};
  rows[3] = {"Alpha (Transparancy)", "Alpha Channel", 0, 255, true};
  return rows;
}

// The type preview: the gradient in its kind and angle over a checkerboard,
// inset by 10 pixels.
class TGradPreviewBox final : public QWidget {
 public:
  // The box keeps a reference to the form's model, not a copy, and reads it at each paint. A
  // caller that changes the gradient therefore needs just update() to show the new state.
  TGradPreviewBox(const TGradEditModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedSize(159, 159);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintChecker(p, rect());
    // The inset leaves 139 by 139 of the 159 by 159 box for the gradient, with the checkerboard
    // showing as a border around it.
    PaintGradientPreview(p, rect().adjusted(10, 10, -10, -10), model_.Gradient());
  }

 private:
  const TGradEditModel& model_;
};

QToolButton* IconButton(const QString& text, const QString& hint, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(hint);
  b->setFixedSize(32, 32);
  return b;
}

}  // namespace

// The order of the steps matters. Both pages and the bar must exist before the last three calls,
// which write to their controls, and the menu needs the dialog's layout to be in place.
TGradPickerFrm::TGradPickerFrm(TGradEditorServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setWindowTitle("Gradient Editor");
  auto* layout = new QVBoxLayout(this);
  // services has been moved from by now, so the body reads services_ throughout.
  pages_ = new TThemePageControl(services_.Drawers, this);
  // The library is added first and the editor second, which gives them the indexes 0 and 1 that
  // TGradEditorPage names and ShowPage passes on.
  BuildLibraryPage(pages_->AddPage("Gradient Library"));
  BuildEditPage(pages_->AddPage("Edit Gradient"));
  layout->addWidget(pages_);

  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  auto* bevelLayout = new QVBoxLayout(bevel);
  bevelLayout->setContentsMargins(1, 1, 1, 1);
  bar_ = new TGradBarBox(model_, services_.Cursors, bevel);
  // The bar reports what a mouse action changed and leaves the refresh to the form, which alone
  // knows the other controls.
  bar_->OnResult = [this](const TGradMouseResult& r) { BarResult(r); };
  bevelLayout->addWidget(bar_);
  layout->addWidget(bevel, 0, Qt::AlignHCenter);

  auto* buttons = new QHBoxLayout;
  auto* fromImage = new QPushButton("Copy from image", this);
  connect(fromImage, &QPushButton::clicked, this, [this] { CreateFromImage(); });
  buttons->addWidget(fromImage);
  buttons->addStretch();
  AddCloseButtons(*this, *buttons, {.HelpLink = kPickerHelpKey, .Help = services_.Help, .Parent = this});
  layout->addLayout(buttons);
  BuildMenu();

  // The channel rows get their labels and ranges first, so the node colour shown by
  // GradientReplaced lands in rows that already fit the model.
  SetColorModel(0);
  // The model's own starting gradient is sent through the same path as a caller's, so the controls
  // are filled even if SetGradient is never called on the form.
  model_.SetGradient(model_.GradientRef());
  GradientReplaced();
}

TGradPickerFrm::~TGradPickerFrm() = default;

// Without a gradient server the page still gets its list and grid, but both stay empty. The other
// methods can then use categories_ and grid_ without a null check.
void TGradPickerFrm::BuildLibraryPage(QWidget* page) {
  auto* row = new QHBoxLayout(page);
  categories_ = new QListWidget(page);
  categories_->setFixedWidth(129);
  grid_ = new TStaticGrid(page);
  grid_->setFixedSize(421, 324);
  grid_->OnSubmitData = TCmdProc::Bind<&TGradPickerFrm::GridPicked>(this);
  // A double click closes the dialog with Accepted. The release of its first click has already
  // submitted the item, so GridPicked has put that gradient into the model by then.
  grid_->OnDoubleClick = [this] { accept(); };
  row->addWidget(categories_);
  row->addWidget(grid_);
  row->addStretch();
  TGlobalGradientServer* server = services_.Gradients;
  if (!server) return;
  for (int32_t i = 0; i < server->GetCategoryCount(); ++i)
    categories_->addItem(QString::fromStdString(server->GetCategoryName(i)));
  // The row is set before the signal is connected, so showing the server's present category does
  // not run CategoryChosen.
  categories_->setCurrentRow(server->GetCategoryIndex());
  connect(categories_, &QListWidget::currentRowChanged, this, [this](int r) { CategoryChosen(r); });
  grid_->SetPainter(TRef<IDynamicPainter>(
      new TGradientPainter(TRef<IDynamicServer>(static_cast<IDynamicServer*>(server)), 4, 5, 80, 80, 0)));
}

void TGradPickerFrm::BuildEditPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* channels = new QGroupBox("Color Channels", page);
  auto* channelLayout = new QVBoxLayout(channels);
  auto* top = new QHBoxLayout;
  modelCombo_ = new QComboBox(channels);
  modelCombo_->addItems({"RGB", "HSV", "CMY", "LAB"});
  gamma_ = new QCheckBox("Gamma Correction", channels);
  top->addWidget(modelCombo_);
  top->addWidget(gamma_);
  channelLayout->addLayout(top);
  rows_ = new TChannelRows(0, channels);
  // The rows ask for colours through this function. It calls ChannelModel() each time, so the
  // sliders follow a change of model without being set up again.
  rows_->ColorOf = [this](const TChannelValues& v) { return TRgbColourState::ColorAtChannelValues(ChannelModel(), v); };
  // The alpha slider shows an opaque grey ramp in place of a colour. Position 0.5 gives 127.5,
  // rounded to 128, and so $FF808080; positions outside 0 to 1 are clamped to black or white.
  rows_->Slider(3)->ColorFunction = [](float position) {
    const auto g = static_cast<uint32_t>(std::lround(std::clamp(position, 0.0f, 1.0f) * 255));
    return 0xFF000000u | g << 16 | g << 8 | g;
  };
  rows_->OnChanged = [this] { ChannelsEdited(); };
  channelLayout->addWidget(rows_);
  auto* nodeButtons = new QHBoxLayout;
  auto* add = IconButton("+", "Add New Node", channels);
  auto* remove = IconButton("-", "Delete Current Node", channels);
  auto* copy = IconButton("Pick", "Select and Add Color", channels);
  pickerButton_ = new TColourPickerButton("Custom Color..", channels);
  pickerButton_->setText("More");
  pickerButton_->OnChange = [this](uint32_t c) {
    // ShowCurrentColour sets the button's colour with updating_ raised, and the check keeps that
    // from being applied to the node as a new choice.
    if (updating_ == 0) ApplyColourToNode(c);
  };
  pickerButton_->OnCustom = [this] { EditNodeColour(); };
  connect(pickerButton_, &QToolButton::clicked, this, [this] { EditNodeColour(); });
  // Arming changes the model's state for a later action and no stop, so nothing is redrawn here.
  // The copy button works the same way.
  connect(add, &QToolButton::clicked, this, [this] { model_.ArmNewNode(); });
  connect(remove, &QToolButton::clicked, this, [this] { DeleteNode(); });
  connect(copy, &QToolButton::clicked, this, [this] { model_.ArmCopyColour(); });
  for (QWidget* w : {static_cast<QWidget*>(add), static_cast<QWidget*>(remove), static_cast<QWidget*>(copy),
                     static_cast<QWidget*>(pickerButton_)})
    nodeButtons->addWidget(w);
  nodeButtons->addStretch();
  channelLayout->addLayout(nodeButtons);
  grid->addWidget(channels, 0, 0, 2, 1);

  auto* type = new QGroupBox("Type", page);
  auto* typeLayout = new QHBoxLayout(type);
  auto* kinds = new QVBoxLayout;
  const char* hints[] = {"Linear Gradient", "Radial Gradient", "Square Gradient", "Conical Gradient"};
  const char* faces[] = {"L", "R", "S", "C"};
  for (int i = 0; i < 4; ++i) {
    kindButtons_[i] = IconButton(faces[i], hints[i], type);
    kindButtons_[i]->setCheckable(true);
    // The button's index is used as the gradient kind, so faces, hints and the menu's names must
    // stay in the order of the kind numbers.
    connect(kindButtons_[i], &QToolButton::clicked, this, [this, i] { SetKind(static_cast<uint8_t>(i)); });
    kinds->addWidget(kindButtons_[i]);
  }
  typeLayout->addLayout(kinds);
  preview_ = new TGradPreviewBox(model_, type);
  typeLayout->addWidget(preview_);
  grid->addWidget(type, 0, 1);

  auto* options = new QGroupBox("Node Options", page);
  auto* optionLayout = new QGridLayout(options);
  position_ = new QDoubleSpinBox(options);
  position_->setRange(0, 100);
  position_->setDecimals(1);
  angle_ = new QSpinBox(options);
  angle_->setRange(-360, 360);
  angle_->setSingleStep(15);
  auto* rotate = new QPushButton("Rotate 90", options);
  symmetrical_ = new QCheckBox("Symetrical", options);
  // The box starts disabled; UpdateTypePreview enables it while the kind is conical.
  symmetrical_->setEnabled(false);
  optionLayout->addWidget(new QLabel("Position", options), 0, 0);
  optionLayout->addWidget(position_, 0, 1);
  optionLayout->addWidget(new QLabel("Angle", options), 1, 0);
  optionLayout->addWidget(angle_, 1, 1);
  optionLayout->addWidget(rotate, 1, 2);
  optionLayout->addWidget(symmetrical_, 2, 0, 1, 2);
  grid->addWidget(options, 1, 1);

  // SetColorModel sets this combo box itself. The check stops that write from calling
  // SetColorModel a second time.
  connect(modelCombo_, &QComboBox::currentIndexChanged, this, [this](int m) {
    if (updating_ == 0) SetColorModel(m);
  });
  connect(gamma_, &QCheckBox::toggled, this, [this](bool on) {
    if (updating_ > 0) return;
    model_.Gradient().Gamma = on;
    UpdateTypePreview();
  });
  connect(symmetrical_, &QCheckBox::toggled, this, [this](bool on) {
    if (updating_ > 0) return;
    // The box is the inverse of the stored flag: ticked means FullCircle is false. Redraw applies
    // the same inversion when it shows the value.
    model_.Gradient().FullCircle = !on;
    UpdateTypePreview();
  });
  // The spin box and SetNodePosition work in percent, 0 to 100, while a stop stores a fraction.
  // ShowCurrentNode converts back by multiplying by 100.
  connect(position_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (updating_ > 0) return;
    model_.SetNodePosition(v);
    Redraw();
  });
  connect(angle_, &QSpinBox::valueChanged, this, [this](int v) {
    if (updating_ > 0) return;
    model_.SetAngleDegrees(v);
    UpdateTypePreview();
  });
  connect(rotate, &QPushButton::clicked, this, [this] { RotateBy90(); });
}

// Commands that also have a button call the same methods as the button, so both take the same
// refresh path. layout() must already exist, since the menu bar is attached to it.
void TGradPickerFrm::BuildMenu() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  QMenu* file = bar->addMenu("&File");
  file->addAction("E&xit", this, &QDialog::reject);
  QMenu* edit = bar->addMenu("&Edit");
  edit->addAction("Add Node", QKeySequence("Ctrl+N"), this, [this] { model_.ArmNewNode(); });
  edit->addAction("Delete Node", QKeySequence(Qt::Key_Delete), this, [this] { DeleteNode(); });
  edit->addAction("Set Node Color", QKeySequence("Ctrl+E"), this, [this] { EditNodeColour(); });
  edit->addAction("Copy Node color", QKeySequence("Ctrl+W"), this, [this] { model_.ArmCopyColour(); });
  QMenu* gradient = bar->addMenu("&Gradient");
  const char* kinds[] = {"Linear Gradient", "Radial Gradient", "Square Gradient", "Conical Gradient"};
  for (int i = 0; i < 4; ++i) gradient->addAction(kinds[i], this, [this, i] { SetKind(static_cast<uint8_t>(i)); });
  gradient->addAction("Rotate 90 Deg", QKeySequence("Ctrl+R"), this, [this] { RotateBy90(); });
  QMenu* advanced = bar->addMenu("&Advanced");
  advanced->addAction("Copy to Clipboard", QKeySequence("Ctrl+C"), this, [this] { CopyToClipboard(); });
  advanced->addAction("Paste from Clipboard", QKeySequence("Ctrl+V"), this, [this] { PasteFromClipboard(); });
  advanced->addAction("Create from Image", QKeySequence("Ctrl+T"), this, [this] { CreateFromImage(); });
  advanced->addAction("Clear All Nodes", QKeySequence("Ctrl+Del"), this, [this] { ClearAllNodes(); });
  advanced->addAction("Reverse Nodes", this, [this] { ReverseNodes(); });
  QMenu* help = bar->addMenu("&Help");
  ConnectHelpLink(*help->addAction("Help Topics"), services_.Help, kPickerHelpKey);
}

// A null gradient leaves the edited one in place. The controls are refilled after the model has
// the new gradient, since they read their values from it.
void TGradPickerFrm::SetGradient(TRef<TGradRange> gradient) {
  if (!gradient) return;
  model_.SetGradient(std::move(gradient));
  GradientReplaced();
}

// Redraw brings the bar, preview and gradient-wide options up to date; ShowCurrentNode adds the
// position and colour of the current node, which Redraw leaves alone.
void TGradPickerFrm::GradientReplaced() {
  Redraw();
  ShowCurrentNode();
}

void TGradPickerFrm::ShowPage(TGradEditorPage page) { pages_->setCurrentIndex(page); }

TChannelModel TGradPickerFrm::ChannelModel() const {
  static const TChannelModel kModels[] = {chRGB, chHSV, chCMY, chLAB};
  return kModels[std::clamp(colorModel_, 0, 3)];
}

// Changes just the way the colour is shown. The node keeps its colour, and ShowCurrentColour
// converts it to the new channels after the rows have their new ranges.
void TGradPickerFrm::SetColorModel(int model) {
  colorModel_ = std::clamp(model, 0, 3);
  ++updating_;
  modelCombo_->setCurrentIndex(colorModel_);
  rows_->SetChannels(EditorRows(colorModel_));
  --updating_;
  ShowCurrentColour();
}

// A row below zero means the list has no current item. The grid shows the server's current
// category, so the server is switched first and the grid then reads its contents again.
void TGradPickerFrm::CategoryChosen(int row) {
  if (!services_.Gradients || row < 0) return;
  services_.Gradients->SetCategoryIndex(row);
  grid_->RefreshFromPainter();
}

// The payload carries an item ID, not a grid position, so the ID is looked up in the server first.
// A missing payload, an unknown ID or an item without a gradient leaves the edited gradient as it
// was.
void TGradPickerFrm::GridPicked(IUserCmd* cmd, int32_t) {
  TGlobalGradientServer* server = services_.Gradients;
  int32_t id = 0;
  if (!server || !cmd || !cmd->GetPayload() || !cmd->GetPayload()->GetInt(id)) return;
  const int32_t index = server->IndexOfChoiceID(id);
  const TStoredGradient* item = index >= 0 && index != kNoItemRef ? server->GetChoiceGradient(index) : nullptr;
  // The clone keeps later edits of nodes, kind or angle away from the library's own gradient.
  if (item && item->Gradient()) SetGradient(item->Gradient()->Clone());
}

// Shows what belongs to the whole gradient, not the node's position or channels.
void TGradPickerFrm::Redraw() {
  UpdateTypePreview();
  bar_->update();
  // Without the guard the rounded angle would be written back to the model. An angle of 22.4 shows
  // as 22 while the model keeps 22.4.
  ++updating_;
  angle_->setValue(static_cast<int>(std::lround(model_.AngleDegrees())));
  gamma_->setChecked(model_.Gradient().Gamma);
  symmetrical_->setChecked(!model_.Gradient().FullCircle);
  --updating_;
}

// The lighter refresh for changes that do not affect the bar: kind, angle, gamma and symmetry.
void TGradPickerFrm::UpdateTypePreview() {
  const uint8_t kind = model_.Gradient().Kind;
  // A click toggles a checkable button, so clicking the active kind would leave none checked.
  // Setting all four from the model restores exactly the one that matches. setChecked does not
  // emit clicked, so no guard is needed.
  for (int i = 0; i < 4; ++i) kindButtons_[i]->setChecked(i == kind);
  symmetrical_->setEnabled(kind == kGradConical);
  preview_->update();
}

// Copies the current stop into currentColour_, state_ and the position box. If the model has no
// such stop, the controls keep what they show.
void TGradPickerFrm::ShowCurrentNode() {
  const TGradColor* stop = model_.Gradient().GetStop(model_.CurrentNode);
  if (!stop) return;
  ++updating_;
  currentColour_ = stop->Color;
  state_.SetColor32(currentColour_);
  // The box keeps one decimal: a stop at 1/3 shows as 33.3. The raised updating_ stops that
  // rounded value from moving the stop.
  position_->setValue(stop->Position * 100.0);
  --updating_;
  ShowCurrentColour();
}

// Fills the rows and the picker button from state_ and currentColour_ without touching the model.
void TGradPickerFrm::ShowCurrentColour() {
  ++updating_;
  TChannelValues values = state_.ChannelValues(ChannelModel());
  // Alpha comes from the top byte of currentColour_, not from state_. For $80FF0000 the alpha row
  // shows 128 and the button gets $FF0000.
  values[3] = currentColour_ >> 24;
  rows_->ShowValues(values);
  pickerButton_->SetColor(currentColour_ & 0xFFFFFF);
  --updating_;
}

// Takes the values from the rows to the node: state_ turns the three channels into a colour, alpha
// is added, and the model gets the result. The rows are not refilled from the converted colour, so
// the numbers stay as the user entered them.
void TGradPickerFrm::ChannelsEdited() {
  if (updating_ > 0) return;
  const TChannelValues values = rows_->Values();
  state_.ApplyChannelValues(ChannelModel(), values);
  const double alpha = std::round(values[3]);
  // Alpha is rounded before the range check: 127.6 becomes 128, or $80 in the top byte. A value
  // outside 0 to 255 counts as opaque.
  const uint32_t a = alpha < 0 || alpha > 255 ? 255u : static_cast<uint32_t>(alpha);
  currentColour_ = (state_.Color32() & 0xFFFFFF) | a << 24;
  model_.SetNodeColour(currentColour_, false);
  pickerButton_->SetColor(currentColour_ & 0xFFFFFF);
  // A slider's colours depend on the other channels too, so one changed value calls for repainting
  // them.
  rows_->RepaintSliders();
  Redraw();
}

// Takes the colour alone and keeps the node's alpha, since the colour dialog and the picker button
// work without one. With $80FF0000 current, choosing $0000FF gives $800000FF.
void TGradPickerFrm::ApplyColourToNode(uint32_t colour) {
  currentColour_ = (colour & 0xFFFFFF) | (currentColour_ & 0xFF000000);
  state_.SetColor32(currentColour_);
  ShowCurrentColour();
  model_.SetNodeColour(currentColour_, false);
  Redraw();
}

// The order matters when one action sets several flags. The node is shown before its colour is
// edited, so ApplyColourToNode takes the alpha of this node and not of the one shown before.
void TGradPickerFrm::BarResult(const TGradMouseResult& result) {
  if (result.Redraw) Redraw();
  if (result.ShowNode) ShowCurrentNode();
  if (result.EditNodeColour) EditNodeColour();
}

void TGradPickerFrm::EditNodeColour() {
  const TGradColor* stop = model_.Gradient().GetStop(model_.CurrentNode);
  if (!stop || !services_.EditRgb) return;
  // The dialog works on a local copy without alpha, so cancelling it leaves the node unchanged.
  uint32_t colour = stop->Color & 0xFFFFFF;
  if (services_.EditRgb(colour)) ApplyColourToNode(colour);
}

void TGradPickerFrm::DeleteNode() {
  model_.DeleteCurrentNode();
  Redraw();
}

void TGradPickerFrm::ClearAllNodes() {
  model_.ClearAllNodes();
  Redraw();
}

void TGradPickerFrm::ReverseNodes() {
  model_.ReverseNodes();
  Redraw();
}

void TGradPickerFrm::SetKind(uint8_t kind) {
  model_.SetKind(kind);
  UpdateTypePreview();
}

// The new angle goes through the spin box, whose valueChanged handler sets the model and repaints
// the preview just as for a typed angle.
void TGradPickerFrm::RotateBy90() { angle_->setValue(static_cast<int>(RotatedAngle(angle_->value()))); }

void TGradPickerFrm::CopyToClipboard() { QApplication::clipboard()->setText(QString::fromStdString(model_.CopyText())); }

void TGradPickerFrm::PasteFromClipboard() {
  // The controls are refilled only when PasteText reports success.
  if (model_.PasteText(QApplication::clipboard()->text().toStdString())) GradientReplaced();
}

// The maker is created once and kept, so later calls open the same form again. As a child of this
// dialog it is deleted by Qt along with it.
void TGradPickerFrm::CreateFromImage() {
  if (!maker_) maker_ = new TFrmCopyGrad(services_.Help, this);
  if (maker_->exec() != QDialog::Accepted || !maker_->Result()) return;
  // The clone separates the edited gradient from the one the maker still holds, which matters
  // because the maker is used again.
  SetGradient(maker_->Result()->Clone());
}

}  // namespace zn
