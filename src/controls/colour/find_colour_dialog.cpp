/*
 * Collects a colour, a tolerance and a name, runs one search over the library and lists the
 * result. Changing the picker, releasing the tolerance bar, pressing Enter in the name field and
 * the find button all lead to Search. It fills matches_ and the rows in the same order, so a row's
 * number is also its index in matches_. AcceptFocused relies on this to copy the chosen match into
 * accepted_ before it closes the dialog.
 */
#include "controls/colour/find_colour_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/themed/pickers/colour_picker_button.h"
#include "controls/core/form_buttons.h"
#include "resources/colour/colour_library.h"
#include "resources/colour/colour_name_paths.h"

namespace zn {

TFindColourDialog::TFindColourDialog(const TColorLib& lib, const TStandardColorConverter& converter,
                                     std::function<bool(uint32_t&)> editRgb, IHelpDesk* help, QWidget* parent)
    : QDialog(parent), lib_(lib), converter_(converter) {
  setWindowTitle("Find Color");
  resize(638, 432);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Color to Match", this));
  picker_ = new TColourPickerButton("More Colors", this);
  // The colour passed in is ignored because Search asks the picker for its current one.
  picker_->OnChange = [this](uint32_t) { Search(); };
  picker_->OnCustom = [this, editRgb] {
    uint32_t color = picker_->Color();
    // editRgb changes the colour in place and returns whether to take it. On false, or without a
    // function, the picker keeps its colour, and the search runs in either case.
    if (editRgb && editRgb(color)) picker_->SetColor(color);
    Search();
  };
  top->addWidget(picker_);
  top->addWidget(new QLabel("Matching Tolerance", this));
  tolerance_ = new QScrollBar(Qt::Horizontal, this);
  tolerance_->setRange(0, 100);
  tolerance_->setValue(20);
  tolerance_->setMinimumWidth(120);
  toleranceLabel_ = new QLabel("20", this);
  // The label follows each step of the bar, while the search waits for the release, so a drag does
  // not scan the library at every step.
  connect(tolerance_, &QScrollBar::valueChanged, this, [this](int value) { toleranceLabel_->setNum(value); });
  connect(tolerance_, &QScrollBar::sliderReleased, this, [this] { Search(); });
  top->addWidget(tolerance_);
  top->addWidget(toleranceLabel_);
  top->addWidget(new QLabel("Name", this));
  name_ = new QLineEdit(this);
  name_->setPlaceholderText("name or code");
  connect(name_, &QLineEdit::returnPressed, this, [this] { Search(); });
  top->addWidget(name_);

  rows_ = new QTreeWidget(this);
  rows_->setHeaderLabels({"Color Swatch", "Color Palette", "Difference"});
  rows_->setRootIsDecorated(false);
  rows_->setAllColumnsShowFocus(true);
  rows_->setColumnWidth(0, 200);
  rows_->setColumnWidth(1, 346);
  rows_->setColumnWidth(2, 80);
  // The item is null when no row is current, which disables the button. The lambda reads accept_
  // only when the signal arrives, so accept_ may be assigned further down.
  connect(rows_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { accept_->setEnabled(item); });
  connect(rows_, &QTreeWidget::itemDoubleClicked, this, [this] { AcceptFocused(); });

  auto* bottom = new QHBoxLayout;
  auto* find = new QPushButton("Find Color", this);
  connect(find, &QPushButton::clicked, this, [this] { Search(); });
  progress_ = new QProgressBar(this);
  progress_->hide();
  bottom->addWidget(find);
  bottom->addWidget(progress_, 1);
  bottom->addStretch();
  accept_ = AddCloseButtons(*this, *bottom,
                            {.OnAccept = [this] { AcceptFocused(); },
                             .HelpLink = kFindColourHelpLink,
                             .Help = help,
                             .Parent = this})
                .Accept;
  accept_->setEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(rows_);
  layout->addLayout(bottom);
}

void TFindColourDialog::SetMatchColor(uint32_t color) { picker_->SetColor(color); }
// Updates the label through valueChanged but starts no search, as sliderReleased comes only from
// the user. The bar holds the value to 0..100.
void TFindColourDialog::SetTolerance(int tolerance) { tolerance_->setValue(tolerance); }
void TFindColourDialog::SetNameText(const QString& text) { name_->setText(text); }

void TFindColourDialog::Search() {
  // The old rows go before matches_ is replaced, so no row is left that points at a match of the
  // earlier search.
  rows_->clear();
  accept_->setEnabled(false);
  progress_->setRange(0, lib_.GetPaletteCount());
  progress_->setValue(0);
  progress_->show();
  // Override cursors stack up, so this call needs its matching restoreOverrideCursor once the
  // search is done.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Text made of blanks alone counts as no name and leads to a search by colour.
  const QString name = name_->text().trimmed();
  const bool byName = !name.isEmpty();
  matches_ = byName ? FindColoursByName(lib_, converter_, name.toStdU16String())
                    : FindMatchingColours(lib_, converter_, picker_->Color(), tolerance_->value());
  progress_->setValue(lib_.GetPaletteCount());
  QApplication::restoreOverrideCursor();
  progress_->hide();
  for (const TColMatch& match : matches_) {
    std::u16string display;
    ColorDisplayName(*match.Color, display);
    // Passing rows_ as parent appends the row and gives the tree ownership. Sorting the tree would
    // break the link between row number and matches_.
    auto* row = new QTreeWidgetItem(rows_);
    row->setIcon(0, ColourSwatchIcon(match.DisplayColor));
    row->setText(0, QString::fromStdU16String(display));
    row->setText(1, QString::fromStdU16String(MatchPaletteText(*match.Palette)));
    // A search by name measures no distance to a colour, so the difference column stays empty.
    if (!byName) row->setText(2, QString::number(MatchDifference(match)));
  }
}

void TFindColourDialog::AcceptFocused() {
  // Without a current item this gives -1, and the range test below then leaves accepted_ empty.
  const int row = rows_->indexOfTopLevelItem(rows_->currentItem());
  // Clears the result of an earlier accept, so that a stale match cannot be returned when no row
  // is focused.
  accepted_.reset();
  if (row >= 0 && row < static_cast<int>(matches_.size())) accepted_ = matches_[row];
  accept();
}

}  // namespace zn
