/*
 * Stacks a property grid over a details panel and keeps the panel in step with the grid's current
 * row. The grid reports through two callbacks set in the constructor: a change of row refills the
 * name, hint and ids, and a change of editor focus sets a check box. The user's switches go the
 * other way, to the grid's frame and its advanced setting. An event filter on the grid's header
 * supplies the menu that shows or hides the panel.
 */
#include "controls/inspector/prop_inspector.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/properties/prop_registry.h"

namespace zn {
namespace {

const QColor kDetailsBack(0xF9, 0xF9, 0xF9);
constexpr int32_t kDetailsHeight = 32;

}  // namespace

// The labels, the options widget and the check boxes are created inside widgets made earlier in
// this list. Members are initialised in the order they are declared in the class, so details_ must
// stay declared before its labels and options_ before its check boxes.
TPropertyInspector::TPropertyInspector(const TPropRegistry& registry, QWidget* parent)
    : QFrame(parent),
      grid_(new TPropertyGrid(registry, roPosition, this)),
      details_(new QWidget(this)),
      name_(new QLabel(details_)),
      hint_(new QLabel(details_)),
      ids_(new QLabel(details_)),
      options_(new QWidget(details_)),
      focused_(new QCheckBox(QStringLiteral("Focused"), options_)),
      advanced_(new QCheckBox(QStringLiteral("Advanced"), options_)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(grid_, 1);
  column->addWidget(details_);

  details_->setAutoFillBackground(true);
  QPalette colours = details_->palette();
  colours.setColor(QPalette::Window, kDetailsBack);
  details_->setPalette(colours);
  details_->setMinimumHeight(kDetailsHeight);
  auto* lines = new QVBoxLayout(details_);
  lines->setContentsMargins(4, 2, 4, 2);
  auto* top = new QHBoxLayout;
  QFont bold = name_->font();
  bold.setBold(true);
  name_->setFont(bold);
  name_->setStyleSheet(QStringLiteral("color: navy"));
  top->addWidget(name_, 1);
  auto* border = new QToolButton(details_);
  border->setText(QStringLiteral("\u25A1"));
  border->setToolTip(QStringLiteral("Border"));
  auto* options = new QCheckBox(QStringLiteral("Options"), details_);
  auto* more = new QToolButton(details_);
  more->setText(QStringLiteral("More"));
  top->addWidget(border);
  top->addWidget(options);
  top->addWidget(more);
  lines->addLayout(top);
  hint_->setWordWrap(true);
  lines->addWidget(hint_);
  ids_->setStyleSheet(QStringLiteral("color: grey"));
  lines->addWidget(ids_);
  auto* optionRow = new QHBoxLayout(options_);
  optionRow->setContentsMargins(0, 0, 0, 0);
  // This box is an indicator: the grid's focus callback sets it, and the user cannot.
  focused_->setEnabled(false);
  optionRow->addWidget(focused_);
  optionRow->addWidget(advanced_);
  optionRow->addStretch(1);
  lines->addWidget(options_);
  options_->hide();

  connect(more, &QToolButton::clicked, this, [this] { ShowDetails(false); });
  connect(border, &QToolButton::clicked, this,
          [this] { grid_->setFrameShape(grid_->frameShape() == QFrame::NoFrame ? QFrame::Box : QFrame::NoFrame); });
  connect(options, &QCheckBox::toggled, this, [this](bool on) { ShowOptions(on); });
  connect(advanced_, &QCheckBox::toggled, this, [this](bool on) { grid_->SetAdvanced(on); });
  grid_->OnCurrentChanged = [this](TPublishedProp* row) { ShowCurrent(row); };
  grid_->OnEditorFocus = [this](bool focused) { focused_->setChecked(focused); };
  // With this policy the header receives context menu events, which the filter installed next
  // turns into the details menu.
  grid_->header()->setContextMenuPolicy(Qt::DefaultContextMenu);
  grid_->header()->installEventFilter(this);
  ShowDetails(false);
  // No row is current yet, so the labels start with the texts for none.
  ShowCurrent(nullptr);
}

void TPropertyInspector::ShowDetails(bool value) { details_->setVisible(value); }

void TPropertyInspector::ShowOptions(bool value) { options_->setVisible(value); }

QString TPropertyInspector::DetailName() const { return name_->text(); }
QString TPropertyInspector::DetailHint() const { return hint_->text(); }
QString TPropertyInspector::DetailIDs() const { return ids_->text(); }

void TPropertyInspector::ShowCurrent(TPublishedProp* row) {
  if (!row || !row->Prop) {
    name_->clear();
    hint_->clear();
    ids_->setText(QStringLiteral("nil  -  -"));
    return;
  }
  const TProperty& prop = *row->Prop;
  name_->setText(QString::fromStdString(prop.Caption).remove(u'&'));
  hint_->setText(QString::fromStdString(PropertyDescription(prop.ID)));
  // The ids line shows the caption as registered, accelerator marks included, between the property
  // id and the formatter and editor ids.
  ids_->setText(QStringLiteral("%1  %2  %3  %4")
                    .arg(prop.ID)
                    .arg(QString::fromStdString(prop.Caption))
                    .arg(prop.FormatID)
                    .arg(prop.EditorID));
}

bool TPropertyInspector::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->header() && event->type() == QEvent::ContextMenu) {
    QMenu menu;
    QAction* details = menu.addAction(QStringLiteral("Property Details"));
    details->setCheckable(true);
    details->setChecked(details_->isVisible());
    // exec blocks until the menu closes and returns null when it is dismissed, which leaves the
    // panel as it was. The new state comes from the panel's visibility, not from the check mark,
    // which the click has already flipped.
    if (menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos()) == details) ShowDetails(!details_->isVisible());
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace zn
