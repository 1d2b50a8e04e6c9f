/*
 * Builds the align window and keeps its controls in step with the model. Controls bound to a
 * property id change settings through SetData, whose OnChange leads back to Refresh; plain buttons
 * call the model's actions through Act, which refreshes afterwards. The tab index is copied into
 * the model's Page and so decides what Apply does. Whether Apply is enabled depends on the
 * selection, which can change without notice to this window, so it is also refreshed when shown or
 * activated.
 */
#include "app/align/align_tool_form.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/core/static_check_box.h"
#include "controls/core/static_tool_btn.h"
#include "controls/core/theme_page_control.h"
#include "controls/themed/edits/spin_edit_ctrl.h"

namespace zn {
namespace {

// Upper limit of the distance edits only; the model's SetData stores a distance without a range
// check.
constexpr double kMaxDistance = 100000;
constexpr int32_t kDistanceDecimals = 3;

QToolButton* QuickButton(QWidget* parent, const char* text, const char* name) {
  auto* button = new QToolButton(parent);
  button->setText(QString::fromUtf8(text));
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

}  // namespace

// The order of construction matters: SetAdvanced needs both lower_ and the advanced_ button made
// by MakeQuickBar, and Refresh needs apply_.
TAlignToolForm::TAlignToolForm(IAlignToolHost& host, const TBtnDrawerSlot* drawers, QWidget* parent)
    : TModalDlgToolForm(kAlignToolOwnerID, nullptr, LiveDialogHostServices(), parent),
      model_(MakeRef<TAlignToolModel>(host)) {
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("Align/Distribute Tools"));
  setObjectName(QStringLiteral("AlignToolDlg"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeQuickBar());

  lower_ = new QWidget(this);
  auto* lowerLayout = new QVBoxLayout(lower_);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  pages_ = new TThemePageControl(drawers, lower_);
  // The tabs must be added in the order of TAlignToolPage, because the index is cast straight to
  // that enum.
  pages_->addTab(MakeAlignPage(), QStringLiteral("Align"));
  pages_->addTab(MakeDistributePage(), QStringLiteral("Distribute"));
  pages_->addTab(MakeSpacePage(), QStringLiteral("Space Apart"));
  // Connected after the tabs are added, so the signal for the first tab is not seen; the model's
  // Page already starts at Align, which matches index 0.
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
  // Ties the window to its size hint, so it shrinks and grows as the lower part is hidden and
  // shown.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetAdvanced(false);

  // Set only once all controls exist, since Refresh touches them.
  model_->OnChange = [this] { Refresh(); };
  Start();
  Refresh();
}

// The model is reference counted and may outlive the window if someone else holds it; its callback
// captures this window and must not remain.
TAlignToolForm::~TAlignToolForm() { model_->OnChange = nullptr; }

template <class F>
void TAlignToolForm::Act(F&& action) {
  // The quick actions and Apply do not call OnChange themselves, and moving objects can change the
  // published extent, hence the refresh after the action.
  action(*model_);
  Refresh();
}

QWidget* TAlignToolForm::MakeQuickBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  // One of H and V is kAlignPosNone in each entry, so a button moves objects along a single axis.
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
    // The entry is captured by value because the list it comes from is gone after the loop, long
    // before a click.
    connect(button, &QToolButton::clicked, [this, b] { Act([b](TAlignToolModel& m) { m.QuickAlign(b.H, b.V); }); });
    row->addWidget(button);
  }
  // Unlike its neighbours this is a setting, not an action: it is bound to the AsGroup property
  // and only changes what the six align buttons do.
  QToolButton* asGroup = ButtonControl(QStringLiteral("Alignment Method"), kAlignPropAsGroup);
  asGroup->setObjectName(QStringLiteral("dAsGroup"));
  asGroup->setToolTip(QStringLiteral("Align objects relative to each other, or to current page."));
  row->addWidget(asGroup);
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
  // Also fires when SetAdvanced itself sets the button; the check there ends the round trip.
  connect(advanced_, &QToolButton::toggled, [this](bool on) { SetAdvanced(on); });
  row->addWidget(advanced_);
  return bar;
}

void TAlignToolForm::AddChoices(QLayout* row, int32_t id, std::initializer_list<const char*> captions) {
  int32_t value = 0;
  // The position of a caption is the value it sets, so captions must follow the order of the
  // setting's values: "Page" as second caption sets AlignTo to 1, which is TAlignTarget::Page.
  for (const char* caption : captions) row->addWidget(ButtonControl(QString::fromUtf8(caption), id, value++));
}

void TAlignToolForm::AddDirections(QLayout* row, int32_t id) {
  // Both buttons share one Boolean property, 1 for horizontal and 0 for vertical, so choosing one
  // releases the other's value.
  row->addWidget(ButtonControl(QStringLiteral("Horizontal"), id, 1));
  row->addWidget(ButtonControl(QStringLiteral("Vertical"), id, 0));
}

QWidget* TAlignToolForm::DistanceEdit(int32_t id, const char* name) {
  // Zero is allowed on purpose: on the Distribute page it makes Apply take the selection's extent
  // instead.
  TSpinEditCtrl* edit = NumberControl(id, 0, kMaxDistance, kDistanceDecimals);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setToolTip(QStringLiteral("mm"));
  return edit;
}

QWidget* TAlignToolForm::MakeAlignPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* target = new QGroupBox(QStringLiteral("Align to"), page);
  AddChoices(new QHBoxLayout(target), kAlignPropAlignTo, {"Objects", "Page", "Active"});
  layout->addWidget(target);
  // Toggles of the properties 21 to 23 and 24 to 26.
  for (const auto& [first, captions] : {std::pair{kAlignPropHFirst, std::array{"Left", "Center", "Right"}},
                                        std::pair{kAlignPropVFirst, std::array{"Top", "Center", "Bottom"}}}) {
    auto* row = new QHBoxLayout;
    // Here each button has a property id of its own: k = 2 in the first row gives id 23, which
    // sets HChoice to 3. The captions must therefore run from start to end.
    for (int32_t k = 0; k < 3; ++k) row->addWidget(ButtonControl(QString::fromUtf8(captions[k]), first + k));
    layout->addLayout(row);
  }
  return page;
}

QWidget* TAlignToolForm::MakeDistributePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* modes = new QHBoxLayout;
  AddChoices(modes, kAlignPropDistMode, {"Spaces", "Edges", "Centers"});
  layout->addLayout(modes);
  layout->addWidget(CheckControl(QStringLiteral("As Columns"), kAlignPropAsColumns));
  auto* direction = new QHBoxLayout;
  AddDirections(direction, kAlignPropDistHorizontal);
  layout->addLayout(direction);
  auto* distanceRow = new QHBoxLayout;
  distanceRow->addWidget(new QLabel(QStringLiteral("Distribute over"), page));
  distanceRow->addWidget(DistanceEdit(kAlignPropDistDistance, "DistDistance"));
  auto* toSelection = new QPushButton(QStringLiteral("Reset Size"), page);
  auto* toPage = new QPushButton(QStringLiteral("Reset Size"), page);
  toPage->setObjectName(QStringLiteral("ResetToPage"));
  // No Act is needed for the two reset buttons, as the model calls OnChange after it changes the
  // distance. Without a published extent the first one leaves the distance as it is.
  connect(toSelection, &QPushButton::clicked, [this] { model_->ResetDistanceToSelection(); });
  connect(toPage, &QPushButton::clicked, [this] { model_->ResetDistanceToPage(); });
  distanceRow->addWidget(toSelection);
  distanceRow->addWidget(toPage);
  layout->addLayout(distanceRow);
  return page;
}

QWidget* TAlignToolForm::MakeSpacePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* modes = new QHBoxLayout;
  // The same property as on the Distribute page, so a mode chosen on one page is also the mode of
  // the other. The direction further down is separate for each page.
  AddChoices(modes, kAlignPropDistMode, {"Spaces", "Edges", "Centers"});
  layout->addLayout(modes);
  auto* distanceRow = new QHBoxLayout;
  distanceRow->addWidget(new QLabel(QStringLiteral("Space apart by"), page));
  distanceRow->addWidget(DistanceEdit(kAlignPropSpaceDistance, "SpaceDistance"));
  layout->addLayout(distanceRow);
  auto* direction = new QHBoxLayout;
  AddDirections(direction, kAlignPropSpaceHorizontal);
  layout->addLayout(direction);
  return page;
}

void TAlignToolForm::SetAdvanced(bool shown) {
  lower_->setVisible(shown);
  // Setting the button emits toggled, which calls this method once more; by then the states agree
  // and the recursion stops.
  if (advanced_->isChecked() != shown) advanced_->setChecked(shown);
}

void TAlignToolForm::ShowPage(int page) {
  // Any number other than 1 opens the Align page. A change of tab also updates the model's Page
  // through currentChanged.
  pages_->setCurrentIndex(page == 1 ? 1 : 0);
  SetAdvanced(true);
  show();
  raise();
  activateWindow();
}

void TAlignToolForm::Refresh() {
  // Settings and the Apply state are taken together, so this one call is enough after any change.
  UpdateControls();
  apply_->setEnabled(model_->CanApply());
}

void TAlignToolForm::showEvent(QShowEvent* event) {
  // The selection may have changed while the window was hidden.
  Refresh();
  TModalDlgToolForm::showEvent(event);
}

void TAlignToolForm::changeEvent(QEvent* event) {
  // The selection may have changed while another window was active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
  TModalDlgToolForm::changeEvent(event);
}

}  // namespace zn
