/*
 * Shows a list of named, counted rows with check boxes and writes the user's choice back into the
 * caller's rows. An Execute call fills the list through its Show method, runs the dialog modally
 * and, on acceptance only, copies the check states back by position. List order is the only link
 * between an item and its row, so the list must keep the order in which it was filled.
 */
#include "shell/dialogs/select_objects_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/core/form_buttons.h"


namespace zn {
namespace {

// An 18 x 12 swatch of an ARGB display colour, framed.
QIcon SwatchIcon(uint32_t argb) {
  QPixmap pixmap(18, 12);
  // The alpha is forced to opaque, so a colour stored with zero alpha still shows.
  pixmap.fill(QColor::fromRgb(argb | 0xFF000000u));
  QPainter painter(&pixmap);
  painter.setPen(Qt::darkGray);
  // A one-pixel outline reaches one pixel past the given width and height, so 17 x 11 frames the
  // whole 18 x 12 pixmap.
  painter.drawRect(0, 0, 17, 11);
  return QIcon(pixmap);
}

template <class TRow>
void TakeChecks(std::vector<TRow>& rows, const std::vector<bool>& checked) {
  // Stops at the shorter of the two; rows beyond the check list keep their old state.
  for (size_t i = 0; i < rows.size() && i < checked.size(); ++i) rows[i].Checked = checked[i];
}

}  // namespace

TSelectObjFrm::TSelectObjFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Select Objects");
  resize(360, 380);
  list_ = new QTreeWidget;
  list_->setColumnCount(2);
  list_->setHeaderLabels({"Name", "Count"});
  list_->setRootIsDecorated(false);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list_->header()->setStretchLastSection(false);
  auto* all = new QPushButton("Select All");
  auto* invert = new QPushButton("Invert");
  connect(all, &QPushButton::clicked, this, &TSelectObjFrm::SelectAll);
  connect(invert, &QPushButton::clicked, this, &TSelectObjFrm::Invert);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(all);
  buttons->addWidget(invert);
  buttons->addStretch();
  AddCloseButtons(*this, *buttons, {.AcceptCaption = "OK"}).Accept->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
}

void TSelectObjFrm::AddRow(const QString& name, int32_t count, const QIcon& icon) {
  auto* item = new QTreeWidgetItem(list_, {name, QString::number(count)});
  item->setIcon(0, icon);
  // Rows start unchecked whatever their Checked field held, so accepting an untouched list clears
  // that field in each of them.
  item->setCheckState(0, Qt::Unchecked);
  item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

void TSelectObjFrm::ShowFillRows(const std::vector<TFillItem>& rows) {
  setWindowTitle("Select by Color");
  list_->clear();
  for (const TFillItem& row : rows) AddRow(QString::fromStdString(row.Name), row.Count, SwatchIcon(row.Colour));
}

void TSelectObjFrm::ShowTypeRows(const std::vector<TObjTypeItem>& rows) {
  setWindowTitle("Select by Type");
  list_->clear();
  for (const TObjTypeItem& row : rows) AddRow(QString::fromStdString(row.Name), row.Count, QIcon());
}

std::vector<bool> TSelectObjFrm::CheckedRows() const {
  std::vector<bool> checked;
  for (int i = 0; i < list_->topLevelItemCount(); ++i)
    checked.push_back(list_->topLevelItem(i)->checkState(0) == Qt::Checked);
  return checked;
}

void TSelectObjFrm::SelectAll() {
  for (int i = 0; i < list_->topLevelItemCount(); ++i) list_->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TSelectObjFrm::Invert() {
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

bool TSelectObjFrm::ExecuteByFill(std::vector<TFillItem>& rows) {
  ShowFillRows(rows);
  // Cancelling leaves the caller's rows as they were.
  if (exec() != QDialog::Accepted) return false;
  TakeChecks(rows, CheckedRows());
  return true;
}

bool TSelectObjFrm::ExecuteByType(std::vector<TObjTypeItem>& rows) {
  ShowTypeRows(rows);
  if (exec() != QDialog::Accepted) return false;
  TakeChecks(rows, CheckedRows());
  return true;
}

}  // namespace zn
