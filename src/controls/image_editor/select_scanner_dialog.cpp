/*
 * The constructor builds the whole dialog, a non-editable combo box filled in the given order
 * above OK and Cancel, and the choice is later read straight from that box.
 */
#include "controls/image_editor/select_scanner_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zn {

TSelectTwainFrm::TSelectTwainFrm(QWidget* parent, const std::vector<std::string>& names, int32_t preselected)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Select Scanner"));
  auto* group = new QGroupBox(QStringLiteral("Select Scanner Source"), this);
  list_ = new QComboBox(group);
  list_->setObjectName(QStringLiteral("ComboBox1"));
  list_->setEditable(false);
  for (const std::string& name : names) list_->addItem(QString::fromStdString(name));
  // Must follow the filling, as it tests against count(). With three names, 3 or -1 falls back to
  // entry 0; with no names the index stays -1.
  list_->setCurrentIndex(preselected >= 0 && preselected < list_->count() ? preselected : 0);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  setMinimumWidth(320);
}

// Matches the position in the names passed in, and reads the same after Cancel as after OK.
int32_t TSelectTwainFrm::ChosenIndex() const { return list_->currentIndex(); }

}  // namespace zn
