/*
 * Builds both pages of the find and replace window around one text finder. A button does no work
 * itself: SubmitAction passes the texts and then the action to SubmitOwnData, and SetData is the
 * side that takes such values, filling a box, setting a finder option or running the action.
 * Typing in either search box goes through SearchEdited, which updates the finder and copies the
 * text to the other page. The showing_ flag stops that copy from coming back as a new edit.
 */
#include "shell/dialogs/find_text_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "controls/core/static_check_box.h"
#include "controls/core/theme_page_control.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

// The edit mode in which starting from the first page is offered and takes effect.
constexpr int32_t kObjectMode = 1;
constexpr int kMaxHistory = 20;

// NoInsert keeps Qt from adding typed text to the list on Enter, so that Remember alone decides
// its order and length.
QComboBox* HistoryBox() {
  auto* box = new QComboBox;
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumWidth(220);
  return box;
}

std::u16string Wide(const QString& text) { return text.toStdU16String(); }

// The replace page's option boxes have control ids of their own.
constexpr int32_t kReplacePageCtrlOffset = 100;

}  // namespace

TFindTextForm::TFindTextForm(TAppState& state, QWidget* parent, const TBtnDrawerSlot* drawers)
    : TModalDlgToolForm(kFindTextOwnerID, nullptr, LiveDialogHostServices(), parent), state_(state), finder_(state) {
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setWindowTitle("Find & Replace");
  setModal(false);
  pages_ = new TThemePageControl(drawers);
  // Both pages must exist before a search text changes, because SearchEdited writes into the other
  // page's box.
  pages_->addTab(MakePage(0), "Find Text");
  pages_->addTab(MakePage(1), "Replace Text");
  status_ = new QLabel;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(status_);
  Start();
}

// Page 0 must be made before page 1, as only page 1 creates the replace box and its two buttons.
// The widget is returned without a parent; adding it as a tab gives it one.
QWidget* TFindTextForm::MakePage(int32_t page) {
  auto* widget = new QWidget;
  auto* form = new QFormLayout;
  search_[page] = HistoryBox();
  form->addRow("Find what:", search_[page]);
  if (page == 1) {
    replace_ = HistoryBox();
    form->addRow("Replace with:", replace_);
  }
  // The boxes of both pages stand for the same property but need distinct control ids: match case
  // is property 10, with control 10 on the find page and 110 on the replace page.
  const int32_t offset = page == 0 ? 0 : kReplacePageCtrlOffset;
  matchCase_[page] = CheckControl(page == 0 ? "Match &case" : "Match case", kFindPropMatchCase,
                                  kFindPropMatchCase + offset);
  wholeWords_[page] = CheckControl(page == 0 ? "F&ind whole words only" : "Find whole words only",
                                   kFindPropWholeWords, kFindPropWholeWords + offset);
  firstPage_[page] = CheckControl("Start from First Page", kFindPropFirstPage, kFindPropFirstPage + offset);
  for (QCheckBox* box : {matchCase_[page], wholeWords_[page], firstPage_[page]}) form->addRow(box);
  connect(search_[page], &QComboBox::editTextChanged, this,
          [this, page](const QString& text) { SearchEdited(page, text); });

  auto* buttons = new QVBoxLayout;
  find_[page] = new QPushButton("Find &Next");
  find_[page]->setDefault(true);
  connect(find_[page], &QPushButton::clicked, this, [this] { SubmitAction(kFindActionNext); });
  buttons->addWidget(find_[page]);
  if (page == 1) {
    replaceOne_ = new QPushButton("R&eplace");
    replaceAll_ = new QPushButton("Re&place All");
    connect(replaceOne_, &QPushButton::clicked, this, [this] { SubmitAction(kFindActionReplace); });
    connect(replaceAll_, &QPushButton::clicked, this, [this] { SubmitAction(kFindActionReplaceAll); });
    buttons->addWidget(replaceOne_);
    buttons->addWidget(replaceAll_);
  }
  auto* close = new QPushButton("Close");
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  buttons->addWidget(close);
  buttons->addStretch();
  // The search boxes start empty, so there is nothing to look for until SearchEdited enables the
  // buttons. While page 0 is being made the two replace buttons are still null.
  for (QPushButton* button : {find_[page], replaceOne_, replaceAll_})
    if (button) button->setEnabled(false);

  auto* row = new QHBoxLayout(widget);
  row->addLayout(form, 1);
  row->addLayout(buttons);
  return widget;
}

// Any number but 1 shows the find page. The options are refreshed on each call because the edit
// mode may have changed since the last one, and raise and activateWindow bring forward a window
// that is already open.
void TFindTextForm::ShowPage(int32_t page) {
  pages_->setCurrentIndex(page == 1 ? 1 : 0);
  ShowOptions();
  status_->clear();
  show();
  raise();
  activateWindow();
  search_[pages_->currentIndex()]->setFocus();
}

// The buttons are updated before showing_ is tested, so that a copied text enables them too.
// Typing "ab" on page 0 enables its button, then sets the box of page 1; that calls this method
// again with page 1, which enables its three buttons and returns at the test.
void TFindTextForm::SearchEdited(int32_t page, const QString& text) {
  const bool any = !text.isEmpty();
  find_[page]->setEnabled(any);
  if (page == 1) {
    replaceOne_->setEnabled(any);
    replaceAll_->setEnabled(any);
  }
  // Set by this form itself (history, the other page): no new search.
  if (showing_) return;
  // The find page starts a new search; the replace page keeps the match
  // it may be about to replace.
  finder_.SetSearchText(Wide(text), page == 0);
  // setEditText emits its change signal before it returns, so the flag needs to cover just this
  // one call.
  showing_ = true;
  search_[1 - page]->setEditText(text);
  showing_ = false;
}

// Texts are read from the boxes and options from the finder. Actions and unknown ids have no value
// to give and yield null.
std::unique_ptr<TData> TFindTextForm::GetData(int32_t id) {
  switch (id) {
    case kFindPropSearchText:
      return std::make_unique<TDataString>(id, Wide(search_[pages_->currentIndex()]->currentText()));
    case kFindPropReplaceText:
      return std::make_unique<TDataString>(id, Wide(replace_->currentText()));
    case kFindPropMatchCase:
      return std::make_unique<TDataBool>(id, finder_.MatchCase);
    case kFindPropWholeWords:
      return std::make_unique<TDataBool>(id, finder_.WholeWords);
    case kFindPropFirstPage:
      // Starting from the first page is an option of the object mode only.
      if (state_.GetActiveEditModeID() != kObjectMode) return nullptr;
      return std::make_unique<TDataBool>(id, finder_.FromFirstPage);
    default:
      return nullptr;
  }
}

// False means that the value was null, had an unknown id or held the wrong type; nothing is
// changed then.
bool TFindTextForm::SetData(const TData* value) {
  if (!value) return false;
  std::u16string text;
  bool on = false;
  int32_t action = 0;
  switch (value->ID) {
    case kFindPropSearchText:
      if (!value->GetString(text)) return false;
      // A different text reaches the finder and the other page through SearchEdited. An equal one
      // is skipped, which leaves the cursor and the current search alone.
      if (search_[pages_->currentIndex()]->currentText() != QString::fromStdU16String(text))
        search_[pages_->currentIndex()]->setEditText(QString::fromStdU16String(text));
      return true;
    case kFindPropReplaceText:
      if (!value->GetString(text)) return false;
      replace_->setEditText(QString::fromStdU16String(text));
      return true;
    case kFindPropMatchCase:
    case kFindPropWholeWords:
    case kFindPropFirstPage:
      if (!value->GetBool(on)) return false;
      OptionOf(value->ID) = on;
      ShowOptions();
      return true;
    case kFindPropAction:
      if (!value->GetInt(action)) return false;
      // The result tells only that the value held an integer, not that a match was found;
      // RunAction ignores unknown numbers.
      RunAction(action);
      return true;
    default:
      return false;
  }
}

// Any other id ends up at FromFirstPage, so callers must pass one of the three option ids, as
// SetData does.
bool& TFindTextForm::OptionOf(int32_t id) {
  if (id == kFindPropMatchCase) return finder_.MatchCase;
  return id == kFindPropWholeWords ? finder_.WholeWords : finder_.FromFirstPage;
}

// The action must go last, since it works on the texts sent before it. Replace All sends property
// 20, then 21, then 22 with the value 3; the find page leaves out 21.
void TFindTextForm::SubmitAction(int32_t action) {
  const int32_t page = pages_->currentIndex();
  SubmitOwnData(std::make_unique<TDataString>(kFindPropSearchText, Wide(search_[page]->currentText())));
  if (page == 1) SubmitOwnData(std::make_unique<TDataString>(kFindPropReplaceText, Wide(replace_->currentText())));
  SubmitOwnData(std::make_unique<TDataInt>(kFindPropAction, action));
}

void TFindTextForm::RunAction(int32_t action) {
  switch (action) {
    case kFindActionNext:
      FindNext();
      break;
    case kFindActionReplace:
      Replace();
      break;
    case kFindActionReplaceAll:
      ReplaceAll();
      break;
    default:
      break;
  }
}

void TFindTextForm::ShowOptions() { UpdateControls(); }

// Changing the list also changes the edit text, and without the blocker that would reach
// SearchEdited as a new search. Callers pass a copy of the text, not a reference into the box.
void TFindTextForm::Remember(QComboBox* box, const QString& text) {
  if (text.isEmpty()) return;
  const QSignalBlocker quiet(box);
  const int old = box->findText(text);
  // A known text moves to the front instead of appearing twice: with a, b, c in the list, b gives
  // b, a, c. The lookup is case-sensitive, so "Cat" and "cat" are separate entries.
  if (old >= 0) box->removeItem(old);
  box->insertItem(0, text);
  while (box->count() > kMaxHistory) box->removeItem(box->count() - 1);
  // Removing an entry may have altered the edit text; selecting the first one puts the text back.
  box->setCurrentIndex(0);
}

void TFindTextForm::FindNext() {
  const int32_t page = pages_->currentIndex();
  const QString text = search_[page]->currentText();
  Remember(search_[page], text);
  const bool saved = finder_.FromFirstPage;
  // Outside the object mode the option is switched off for this one search and then restored, so
  // the user's choice is still there on return to that mode.
  if (state_.GetActiveEditModeID() != kObjectMode) finder_.FromFirstPage = false;
  const bool found = finder_.FindNext();
  finder_.FromFirstPage = saved;
  status_->setText(found ? QString() : QStringLiteral("\"%1\" was not found after this point.").arg(text));
}

// The search goes on whatever ReplaceCurrent did, and the status line shows the outcome of that
// search.
void TFindTextForm::Replace() {
  const QString with = replace_->currentText();
  Remember(replace_, with);
  finder_.ReplaceCurrent(Wide(with));
  FindNext();
}

void TFindTextForm::ReplaceAll() {
  const QString with = replace_->currentText();
  Remember(replace_, with);
  const int32_t count = finder_.ReplaceAll(Wide(with));
  status_->setText(QStringLiteral("%1 replaced.").arg(count));
}

// The pointer clears itself if the parent window deletes the form, and the next call then makes a
// new one. The form keeps the state it was made with; later calls pass on only the page.
void TShellFindText::ShowPage(TAppState& state, int32_t page) {
  if (!form_) form_ = new TFindTextForm(state, parent_ ? parent_->window() : nullptr, drawers_);
  form_->ShowPage(page);
}

}  // namespace zn
