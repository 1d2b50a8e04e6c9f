/*
 * Builds a modal dialog in code and ties its controls to a model that knows no widgets. A change
 * to a control takes one route, Run: controls into the model, one model step, model back on
 * screen. LoadSettings fills the model from the settings and shows it, and has to come before the
 * dialog is used. The settings are written by the Accept handler alone, so Cancel leaves them as
 * they were. The widgets belong to their Qt parents, so the form keeps plain pointers to them.
 */
#include "text/numbering/bullet_number_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/commands/help_desk.h"

namespace zn {
namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  // A held arrow sends clicked again and again, so holding it keeps stepping the start number,
  // each time through a full Run.
  button->setAutoRepeat(true);
  return button;
}

QPushButton* PlainButton(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(name);
  // Enter in the start edit refreshes the preview; it must not close the form.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TBulletNumberForm::TBulletNumberForm(TBulletNumberSettings& settings, IHelpDesk* help, QWidget* parent)
    : QDialog(parent), settings_(settings), help_(help) {
  setObjectName("BulletNumberForm");
  setWindowTitle("Create Numbered Bullets");
  BuildControls();
}

// Runs once, from the constructor; Run and ShowModel use the pointers it sets without a check. The
// check boxes start unticked although the model's defaults are true, so a Run before LoadSettings
// would copy the unticked state into the model.
void TBulletNumberForm::BuildControls() {
  auto* format = new QGroupBox("Number format", this);
  format->setObjectName("GroupBox1");
  styleList_ = new QComboBox(format);
  styleList_->setObjectName("ComboBox1");
  // Items go in by style number, because Run takes the row index as the style: row 3 is upper-case
  // letters.
  for (const char* name : kNumberStyleNames) styleList_->addItem(name);
  startEdit_ = new QLineEdit("1", format);
  startEdit_->setObjectName("Edit1");
  QToolButton* up = ArrowButton(Qt::UpArrow, "SpinButton1Up", format);
  QToolButton* down = ArrowButton(Qt::DownArrow, "SpinButton1Down", format);
  period_ = new QCheckBox("Add Period. i.e.  1.", format);
  period_->setObjectName("cPeriod");
  brackets_ = new QCheckBox("Add Brackets.  i.e.  (1)", format);
  brackets_->setObjectName("cBracket");

  auto* spin = new QVBoxLayout;
  spin->setSpacing(0);
  spin->addWidget(up);
  spin->addWidget(down);
  auto* grid = new QGridLayout(format);
  grid->addWidget(new QLabel("Number Style", format), 0, 0);
  grid->addWidget(styleList_, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Start at:", format), 1, 0);
  grid->addWidget(startEdit_, 1, 1);
  grid->addLayout(spin, 1, 2);
  grid->addWidget(new QLabel("Extra Formatting", format), 2, 0);
  grid->addWidget(period_, 3, 0, 1, 3);
  grid->addWidget(brackets_, 4, 0, 1, 3);

  auto* preview = new QGroupBox("Preview", this);
  preview->setObjectName("GroupBox2");
  auto* column = new QVBoxLayout(preview);
  for (int i = 0; i < 4; ++i) {
    previews_[i] = new QLabel(QString::number(i + 1) + ".", preview);
    previews_[i]->setObjectName(QString("labelp%1").arg(i + 1));
    column->addWidget(previews_[i]);
  }

  QPushButton* accept = PlainButton("Accept", "Button1", this);
  QPushButton* cancel = PlainButton("Cancel", "Button2", this);
  QPushButton* helpButton = PlainButton("Help", "StaticHotBtn22", this);
  helpButton->setToolTip("Help");
  helpButton->setProperty("helpLink", kBulletNumberHelpTopic);
  // The click handler below uses help_ without a check; a disabled button sends no click, which
  // keeps that call off a null pointer.
  helpButton->setEnabled(help_ != nullptr);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(helpButton);
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(cancel);

  auto* top = new QHBoxLayout;
  top->addWidget(format);
  top->addWidget(preview);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addLayout(buttons);

  // The signals activated and clicked report user actions only, so the setCurrentIndex and
  // setChecked calls in ShowModel do not come back through here.
  const auto refresh = [this] { Run([this] { model_.Refresh(); }); };
  connect(styleList_, &QComboBox::activated, this, refresh);
  connect(period_, &QCheckBox::clicked, this, refresh);
  connect(brackets_, &QCheckBox::clicked, this, refresh);
  connect(startEdit_, &QLineEdit::editingFinished, this, refresh);
  connect(up, &QToolButton::clicked, this, [this] { Run([this] { model_.SpinUp(); }); });
  connect(down, &QToolButton::clicked, this, [this] { Run([this] { model_.SpinDown(); }); });
  // The choices and the start number are stored before QDialog::accept ends the dialog, so the
  // caller can read StartNumber as soon as exec returns.
  connect(accept, &QPushButton::clicked, this, [this] {
    Run([this] { model_.Accept(settings_); });
    QDialog::accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(helpButton, &QPushButton::clicked, this, [this] { help_->OpenHelpPage(kBulletNumberHelpTopic); });
}

// On a new form StartNumber is still 0, which the model raises to 1: with the default settings the
// start edit shows "(1).".
void TBulletNumberForm::LoadSettings() {
  model_.LoadSettings(settings_);
  ShowModel();
}

// One round trip with style 1, both boxes ticked and "3" typed: Refresh reads 3, the previews
// become "(III)." to "(VI).", and the edit then shows "(III)." too.
template <class F>
void TBulletNumberForm::Run(F&& step) {
  // Showing the model edits the start text, which may report its editing
  // as finished; that must not run a second step.
  if (showing_) return;
  model_.Style = styleList_->currentIndex();
  model_.AddPeriod = period_->isChecked();
  model_.AddBrackets = brackets_->isChecked();
  model_.StartText = startEdit_->text().toStdString();
  step();
  ShowModel();
}

void TBulletNumberForm::ShowModel() {
  showing_ = true;
  // A style outside the list is formatted as decimal, so row 0 is the matching one; the next Run
  // then sets the model's style to 0 as well.
  styleList_->setCurrentIndex(model_.Style >= 0 && model_.Style < kNumberStyleCount ? model_.Style : 0);
  period_->setChecked(model_.AddPeriod);
  brackets_->setChecked(model_.AddBrackets);
  startEdit_->setText(QString::fromStdString(model_.StartText));
  for (int i = 0; i < 4; ++i) previews_[i]->setText(QString::fromStdString(model_.PreviewTexts[i]));
  showing_ = false;
}

}  // namespace zn
