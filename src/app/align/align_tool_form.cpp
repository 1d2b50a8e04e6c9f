#include "app/align/align_tool_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr double kMaxDistance = 100000;
constexpr int kDistanceDecimals = 3;

QToolButton* QuickButton(QWidget* parent, const char* text, const char* name) {
  auto* button = new QToolButton(parent);
  button->setText(QString::fromUtf8(text));
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

QDoubleSpinBox* DistanceEdit(QWidget* parent, const char* name) {
  auto* edit = new QDoubleSpinBox(parent);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setRange(0, kMaxDistance);
  edit->setDecimals(kDistanceDecimals);
  edit->setSuffix(QStringLiteral(" mm"));
  return edit;
}

// Three radio buttons "Spaces", "Edges", "Centers" with the ids 0, 1, 2.
QButtonGroup* ModeButtons(QWidget* parent, QLayout* layout) {
  auto* group = new QButtonGroup(parent);
  int id = 0;
  for (const char* text : {"Spaces", "Edges", "Centers"}) {
    auto* button = new QRadioButton(QString::fromUtf8(text), parent);
    group->addButton(button, id++);
    layout->addWidget(button);
  }
  return group;
}

// "Horizontal" (checked) and "Vertical"; the first is returned.
QRadioButton* DirectionButtons(QWidget* parent, QLayout* layout) {
  auto* horizontal = new QRadioButton(QStringLiteral("Horizontal"), parent);
  auto* vertical = new QRadioButton(QStringLiteral("Vertical"), parent);
  auto* group = new QButtonGroup(parent);
  group->addButton(horizontal);
  group->addButton(vertical);
  horizontal->setChecked(true);
  layout->addWidget(horizontal);
  layout->addWidget(vertical);
  return horizontal;
}

}  // namespace

TAlignToolForm::TAlignToolForm(IAlignToolHost& host, TPropertyOrical* oracle, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), model_(MakeRef<TAlignToolModel>(host)), oracle_(oracle) {
  setWindowTitle(QStringLiteral("Align/Distribute Tools"));
  setObjectName(QStringLiteral("AlignToolDlg"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeQuickBar());

  lower_ = new QWidget(this);
  auto* lowerLayout = new QVBoxLayout(lower_);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  pages_ = new QTabWidget(lower_);
  pages_->addTab(MakeAlignPage(), QStringLiteral("Align"));
  pages_->addTab(MakeDistributePage(), QStringLiteral("Distribute"));
  pages_->addTab(MakeSpacePage(), QStringLiteral("Space Apart"));
  connect(pages_, &QTabWidget::currentChanged,
          [this](int index) { model_->Page = static_cast<TAlignToolPage>(index); });
  lowerLayout->addWidget(pages_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  apply_ = new QPushButton(QStringLiteral("Apply"), lower_);
  apply_->setObjectName(QStringLiteral("Apply"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), lower_);
  connect(apply_, &QPushButton::clicked, [this] { Act([](TAlignToolModel& m) { m.Apply(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(apply_);
  buttons->addWidget(cancel);
  lowerLayout->addLayout(buttons);
  layout->addWidget(lower_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetAdvanced(false);

  model_->OnChange = [this] { Refresh(); };
  if (oracle_) oracle_->RegisterProvider(kAlignToolOwnerID, model_.get());
  Refresh();
}

TAlignToolForm::~TAlignToolForm() {
  if (oracle_) oracle_->UnregisterProvider(kAlignToolOwnerID);
  model_->OnChange = nullptr;
}

template <class F>
void TAlignToolForm::Act(F&& action) {
  action(*model_);
  Refresh();
}

QWidget* TAlignToolForm::MakeQuickBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  struct TAlignButton {
    const char* Text;
    uint8_t H, V;
  };
  for (const TAlignButton& b : {TAlignButton{"Align Left", kAlignPosStart, kAlignPosNone},
                                TAlignButton{"Align Center x", kAlignPosCentre, kAlignPosNone},
                                TAlignButton{"Align Right", kAlignPosEnd, kAlignPosNone},
                                TAlignButton{"Align Top", kAlignPosNone, kAlignPosStart},
                                TAlignButton{"Align Center Y", kAlignPosNone, kAlignPosCentre},
                                TAlignButton{"Align Bottom", kAlignPosNone, kAlignPosEnd}}) {
    QToolButton* button = QuickButton(bar, b.Text, b.Text);
    connect(button, &QToolButton::clicked, [this, b] { Act([b](TAlignToolModel& m) { m.QuickAlign(b.H, b.V); }); });
    row->addWidget(button);
  }
  asGroup_ = QuickButton(bar, "Alignment Method", "dAsGroup");
  asGroup_->setCheckable(true);
  asGroup_->setToolTip(QStringLiteral("Align objects relative to each other, or to current page."));
  connect(asGroup_, &QToolButton::toggled, [this](bool on) { model_->AsGroup = on; });
  row->addWidget(asGroup_);
  for (const bool horizontal : {true, false}) {
    QToolButton* space = QuickButton(bar, horizontal ? "Space Horizontally" : "Space Vertically",
                                     horizontal ? "Space Horizontally" : "Space Vertically");
    connect(space, &QToolButton::clicked,
            [this, horizontal] { Act([horizontal](TAlignToolModel& m) { m.QuickSpace(horizontal); }); });
    row->addWidget(space);
  }
  for (const bool horizontal : {true, false}) {
    QToolButton* distribute = QuickButton(bar, horizontal ? "Distribute Horizontally" : "Distribute Vertically",
                                          horizontal ? "Distribute Horizontally" : "Distribute Vertically");
    connect(distribute, &QToolButton::clicked,
            [this, horizontal] { Act([horizontal](TAlignToolModel& m) { m.QuickDistribute(horizontal); }); });
    row->addWidget(distribute);
  }
  advanced_ = QuickButton(bar, "Advanced", "dMore");
  advanced_->setCheckable(true);
  connect(advanced_, &QToolButton::toggled, [this](bool on) { SetAdvanced(on); });
  row->addWidget(advanced_);
  return bar;
}

QWidget* TAlignToolForm::MakeAlignPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* target = new QGroupBox(QStringLiteral("Align to"), page);
  auto* targetRow = new QHBoxLayout(target);
  alignTo_ = new QButtonGroup(page);
  int id = 0;
  for (const char* text : {"Objects", "Page", "Active"}) {
    auto* button = new QRadioButton(QString::fromUtf8(text), target);
    alignTo_->addButton(button, id++);
    targetRow->addWidget(button);
  }
  connect(alignTo_, &QButtonGroup::idClicked, [this](int i) { model_->AlignTo = static_cast<TAlignTarget>(i); });
  layout->addWidget(target);
  // Toggles bound to the properties 21 to 23 and 24 to 26.
  auto addChoices = [&](QAbstractButton* (&slots)[3], int32_t firstProp, std::initializer_list<const char*> texts) {
    auto* row = new QHBoxLayout;
    int k = 0;
    for (const char* text : texts) {
      auto* button = new QToolButton(page);
      button->setText(QString::fromUtf8(text));
      button->setCheckable(true);
      const int32_t prop = firstProp + k;
      connect(button, &QToolButton::toggled, [this, prop](bool on) {
        if (refreshing_) return;
        const TDataBool value(prop, on);
        model_->SetData(&value);
      });
      slots[k++] = button;
      row->addWidget(button);
    }
    layout->addLayout(row);
  };
  addChoices(hChoices_, kAlignPropHFirst, {"Left", "Center", "Right"});
  addChoices(vChoices_, kAlignPropVFirst, {"Top", "Center", "Bottom"});
  return page;
}

QWidget* TAlignToolForm::MakeDistributePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* modes = new QHBoxLayout;
  distModes_ = ModeButtons(page, modes);
  layout->addLayout(modes);
  asColumns_ = new QCheckBox(QStringLiteral("As Columns"), page);
  connect(asColumns_, &QCheckBox::toggled, [this](bool on) { model_->AsColumns = on; });
  layout->addWidget(asColumns_);
  auto* direction = new QHBoxLayout;
  distHorizontal_ = DirectionButtons(page, direction);
  connect(distHorizontal_, &QRadioButton::toggled, [this](bool on) { model_->DistHorizontal = on; });
  layout->addLayout(direction);
  auto* distanceRow = new QHBoxLayout;
  distanceRow->addWidget(new QLabel(QStringLiteral("Distribute over"), page));
  distDistance_ = DistanceEdit(page, "DistDistance");
  distanceRow->addWidget(distDistance_);
  auto* toSelection = new QPushButton(QStringLiteral("Reset Size"), page);
  auto* toPage = new QPushButton(QStringLiteral("Reset Size"), page);
  toPage->setObjectName(QStringLiteral("ResetToPage"));
  connect(toSelection, &QPushButton::clicked, [this] { model_->ResetDistanceToSelection(); });
  connect(toPage, &QPushButton::clicked, [this] { model_->ResetDistanceToPage(); });
  distanceRow->addWidget(toSelection);
  distanceRow->addWidget(toPage);
  layout->addLayout(distanceRow);
  BindModeAndDistance(distModes_, distDistance_, kAlignPropDistDistance);
  return page;
}

QWidget* TAlignToolForm::MakeSpacePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* modes = new QHBoxLayout;
  spaceModes_ = ModeButtons(page, modes);
  layout->addLayout(modes);
  auto* distanceRow = new QHBoxLayout;
  distanceRow->addWidget(new QLabel(QStringLiteral("Space apart by"), page));
  spaceDistance_ = DistanceEdit(page, "SpaceDistance");
  distanceRow->addWidget(spaceDistance_);
  layout->addLayout(distanceRow);
  auto* direction = new QHBoxLayout;
  spaceHorizontal_ = DirectionButtons(page, direction);
  connect(spaceHorizontal_, &QRadioButton::toggled, [this](bool on) { model_->SpaceHorizontal = on; });
  layout->addLayout(direction);
  BindModeAndDistance(spaceModes_, spaceDistance_, kAlignPropSpaceDistance);
  return page;
}

void TAlignToolForm::BindModeAndDistance(QButtonGroup* modes, QDoubleSpinBox* distance, int32_t distanceProp) {
  connect(modes, &QButtonGroup::idClicked, [this](int mode) {
    const TDataInt value(kAlignPropDistMode, mode);
    model_->SetData(&value);
  });
  connect(distance, &QDoubleSpinBox::valueChanged, [this, distanceProp](double v) {
    if (refreshing_) return;
    const TDataFloat value(distanceProp, static_cast<float>(v));
    model_->SetData(&value);
  });
}

void TAlignToolForm::SetAdvanced(bool shown) {
  lower_->setVisible(shown);
  if (advanced_->isChecked() != shown) advanced_->setChecked(shown);
}

void TAlignToolForm::ShowPage(int page) {
  pages_->setCurrentIndex(page == 1 ? 1 : 0);
  SetAdvanced(true);
  show();
  raise();
  activateWindow();
}

void TAlignToolForm::Refresh() {
  refreshing_ = true;
  const TAlignToolModel& m = *model_;
  for (int k = 0; k < 3; ++k) {
    hChoices_[k]->setChecked(m.HChoice == k + 1);
    vChoices_[k]->setChecked(m.VChoice == k + 1);
  }
  if (QAbstractButton* target = alignTo_->button(static_cast<int>(m.AlignTo))) target->setChecked(true);
  for (QButtonGroup* modes : {distModes_, spaceModes_})
    if (QAbstractButton* mode = modes->button(m.DistMode)) mode->setChecked(true);
  asColumns_->setChecked(m.AsColumns);
  distDistance_->setValue(m.DistDistance);
  spaceDistance_->setValue(m.SpaceDistance);
  asGroup_->setChecked(m.AsGroup);
  apply_->setEnabled(model_->CanApply());
  refreshing_ = false;
}

void TAlignToolForm::showEvent(QShowEvent* event) {
  Refresh();
  QDialog::showEvent(event);
}

void TAlignToolForm::changeEvent(QEvent* event) {
  // The selection may have changed while another window was active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
  QDialog::changeEvent(event);
}

}  // namespace zn
