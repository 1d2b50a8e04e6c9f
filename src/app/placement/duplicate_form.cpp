/*
 * Lets the user choose how to repeat the selection and with which numbers. The values live in
 * model_: Load writes them to the controls, Store reads them back, and handlers that change the
 * model run Store, the change, then Load, so edits in other controls survive. The loading_ flag
 * keeps signals raised by Load from being taken for user input. Execute fills the model from the
 * request, runs the form modally and turns the stored values into the result.
 */
#include "app/placement/duplicate_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/core/help_buttons.h"
#include "controls/themed/edits/mm_num_edit.h"

namespace zn {
namespace {

constexpr double kMaxLength = 100000;
// Indexed like methods_ and the button names in the constructor, so the three must stay in the
// same order.
constexpr int32_t kMethodKinds[3] = {kDuplicateStepRepeat, kDuplicateTile, kDuplicateCircle};

// The spin box clamps to its range, so a count below 1 cannot come from the form.
QSpinBox* CountEdit(QWidget* parent, const char* name) {
  auto* edit = new QSpinBox(parent);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setRange(1, kDuplicateMaxCount);
  return edit;
}

}  // namespace

TDuplicateForm::TDuplicateForm(IHelpDesk* help, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Duplicate Selected"));
  setObjectName(QStringLiteral("AlignForm"));
  auto* layout = new QHBoxLayout(this);

  auto* method = new QGroupBox(QStringLiteral("Method"), this);
  auto* methodColumn = new QVBoxLayout(method);
  const char* names[3] = {"Step and Repeat", "Tile Array", "Circle Array"};
  for (int i = 0; i < 3; ++i) {
    methods_[i] = new QRadioButton(QString::fromUtf8(names[i]), method);
    methods_[i]->setObjectName(QString::fromUtf8(names[i]));
    connect(methods_[i], &QRadioButton::toggled, [this, i](bool on) {
      // The signal also fires for the button being switched off, which is ignored here; the button
      // switched on sets the kind. While Load is running, the model already holds the kind.
      if (!on || loading_) return;
      model_.Kind = kMethodKinds[i];
      UpdateVisibility();
    });
    methodColumn->addWidget(methods_[i]);
  }
  layout->addWidget(method);

  auto* options = new QVBoxLayout;
  stepGroup_ = new QGroupBox(QStringLiteral("Options"), this);
  auto* grid = new QGridLayout(stepGroup_);
  grid->addWidget(new QLabel(QStringLiteral("Offset Copies by"), stepGroup_), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("(Extra space)"), stepGroup_), 0, 2);
  dx_ = LengthEdit("mmDx", -kMaxLength);
  dy_ = LengthEdit("mmDy", -kMaxLength);
  extraX_ = LengthEdit("mmExtraGap", -kMaxLength);
  extraY_ = LengthEdit("mmExtraGapy", -kMaxLength);
  countX_ = CountEdit(stepGroup_, "spinX");
  countY_ = CountEdit(stepGroup_, "spinY");
  timesY_ = new QLabel(QStringLiteral("x"), stepGroup_);
  grid->addWidget(new QLabel(QStringLiteral("Horizontal"), stepGroup_), 1, 0);
  grid->addWidget(dx_, 1, 1);
  grid->addWidget(extraX_, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("x"), stepGroup_), 1, 3);
  grid->addWidget(countX_, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("Vertical"), stepGroup_), 2, 0);
  grid->addWidget(dy_, 2, 1);
  grid->addWidget(extraY_, 2, 2);
  grid->addWidget(timesY_, 2, 3);
  grid->addWidget(countY_, 2, 4);
  auto* reset = new QPushButton(QStringLiteral("Reset"), stepGroup_);
  reset->setObjectName(QStringLiteral("Reset"));
  connect(reset, &QPushButton::clicked, [this] {
    // Stored first so that whatever Reset leaves alone keeps the value now in its control when
    // Load writes the model back.
    Store();
    model_.Reset();
    Load();
  });
  grid->addWidget(reset, 3, 1);
  options->addWidget(stepGroup_);

  circleGroup_ = new QGroupBox(QStringLiteral("Options"), this);
  auto* circle = new QGridLayout(circleGroup_);
  // The radius has a minimum of 0, while offsets and extra gaps may be negative, to step left or
  // up or to overlap.
  radius_ = LengthEdit("mmRad", 0);
  quantity_ = CountEdit(circleGroup_, "spinQty");
  autoFit_ = new QCheckBox(QStringLiteral("Automatically fit to a Circle"), circleGroup_);
  autoFit_->setObjectName(QStringLiteral("cAutoFit"));
  circle->addWidget(new QLabel(QStringLiteral("Radius"), circleGroup_), 0, 0);
  circle->addWidget(radius_, 0, 1);
  circle->addWidget(new QLabel(QStringLiteral("Quantity"), circleGroup_), 1, 0);
  circle->addWidget(quantity_, 1, 1);
  circle->addWidget(autoFit_, 2, 0, 1, 2);
  // Each direction of the fit writes the other control while loading, so
  // that the written control does not answer back.
  connect(quantity_, &QSpinBox::valueChanged, [this](int n) {
    if (loading_) return;
    // Load rewrites the other controls too, so their present values must reach the model first or
    // they would fall back to older ones.
    Store();
    model_.SetQuantity(n);
    Load();
  });
  // Runs when the radius field reports a valid entry, and mirrors the quantity handler in the
  // other direction.
  radius_->OnValidEntry = [this] {
    if (loading_) return;
    Store();
    model_.SetRadius(LengthOf(radius_));
    Load();
  };
  // Uses clicked, which Qt sends for user action but not for setChecked, so Load cannot set it off
  // and no loading_ test is needed.
  connect(autoFit_, &QCheckBox::clicked, [this](bool on) {
    Store();
    model_.SetAutoFit(on);
    Load();
  });
  options->addWidget(circleGroup_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* accept = new QPushButton(QStringLiteral("Accept"), this);
  accept->setObjectName(QStringLiteral("Accept"));
  accept->setDefault(true);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("Close"));
  // If one field refuses its typed text, the form stays open and the fields after it are not
  // committed.
  connect(accept, &QPushButton::clicked, this, [this] {
    // A length typed but not yet confirmed counts.
    for (TmmNumEdit* edit : {dx_, dy_, extraX_, extraY_, radius_})
      if (!edit->Commit(false)) return;
    QDialog::accept();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  QPushButton* helpButton = HelpButton(this);
  ConnectHelpLink(*helpButton, help, kDuplicateHelpLink);
  buttons->addWidget(accept);
  buttons->addWidget(close);
  buttons->addWidget(helpButton);
  options->addLayout(buttons);
  layout->addLayout(options);
  // Fills the controls from the model's initial values, so they are consistent before the first
  // Execute.
  Load();
}

THackEdit* TDuplicateForm::LengthEdit(const char* name, double minimum) {
  auto* edit = new THackEdit(true, this);
  edit->setObjectName(QString::fromUtf8(name));
  edit->SetMaxValue(kMaxLength);
  edit->SetMinValue(minimum);
  return edit;
}

// Only the display format follows the unit setting; the value itself is handed over in millimetres
// either way.
void TDuplicateForm::SetLength(TmmNumEdit* edit, float mm) {
  edit->SetNumberFormat(model_.Metric ? umm : uin);
  edit->SetValue(mm);
}

float TDuplicateForm::LengthOf(const TmmNumEdit* edit) const { return static_cast<float>(edit->Value()); }

// Reads the hidden group's controls as well, so switching the method loses no input. Kind is not
// read here because the radio buttons write it to the model directly.
void TDuplicateForm::Store() {
  model_.OffsetX = LengthOf(dx_);
  model_.OffsetY = LengthOf(dy_);
  model_.ExtraX = LengthOf(extraX_);
  model_.ExtraY = LengthOf(extraY_);
  model_.CountX = countX_->value();
  model_.CountY = countY_->value();
  model_.Radius = LengthOf(radius_);
  model_.Quantity = quantity_->value();
  model_.AutoFit = autoFit_->isChecked();
}

void TDuplicateForm::Load() {
  // Stays set until the last control is written, because Qt delivers these signals during the
  // setter calls themselves.
  loading_ = true;
  // The buttons exclude one another, and Qt ignores unchecking the one that is checked. Going from
  // the first method to the third, the first call has no effect, and checking the third then
  // releases the first.
  for (int i = 0; i < 3; ++i) methods_[i]->setChecked(model_.Kind == kMethodKinds[i]);
  SetLength(dx_, model_.OffsetX);
  SetLength(dy_, model_.OffsetY);
  SetLength(extraX_, model_.ExtraX);
  SetLength(extraY_, model_.ExtraY);
  SetLength(radius_, model_.Radius);
  countX_->setValue(model_.CountX);
  countY_->setValue(model_.CountY);
  quantity_->setValue(model_.Quantity);
  autoFit_->setChecked(model_.AutoFit);
  UpdateVisibility();
  loading_ = false;
}

void TDuplicateForm::UpdateVisibility() {
  const bool circle = model_.Kind == kDuplicateCircle;
  circleGroup_->setVisible(circle);
  stepGroup_->setVisible(!circle);
  // The row count applies to a tile only; for a circle this setting does not matter, since the
  // whole step group is hidden.
  const bool rows = model_.Kind != kDuplicateStepRepeat;
  countY_->setVisible(rows);
  timesY_->setVisible(rows);
}

// Can be called repeatedly on the same form, as each call starts with Init. On cancel the controls
// are not stored and nothing is returned.
std::optional<TDuplicateResult> TDuplicateForm::Execute(const TDuplicateRequest& request) {
  model_.Init(request);
  Load();
  if (exec() != QDialog::Accepted) return std::nullopt;
  // Needed before Accept, since most edits stay in the controls until they are stored.
  Store();
  return model_.Accept();
}

}  // namespace zn
