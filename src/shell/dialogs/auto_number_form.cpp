/*
 * Builds a dialog around one text memo, which is the only store of the list: numbering, loading,
 * pasting and typing all change it, and Lines splits it into strings when they are needed. On
 * Apply, AcceptList settles the spacing edits, writes prefix and suffix into the memo and closes
 * the dialog; Execute then collects memo, columns and gaps through Result. The enabled state of
 * the Apply button follows the memo, whichever way its text changes.
 */
#include "shell/dialogs/auto_number_form.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStringDecoder>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "app/app_dialogs.h"
#include "app/text_commands/number_list.h"
#include "controls/core/form_buttons.h"
#include "controls/core/help_buttons.h"
#include "controls/themed/edits/mm_num_edit.h"
#include "platform/code_page.h"

namespace zn {
namespace {

constexpr char kTextFilter[] = "Text Files (*.txt)|*.txt";
// Lists are a few thousand lines at most; anything far larger is no list.
constexpr qint64 kMaxListFileBytes = 16 * 1024 * 1024;

// A spin edit whose arrow clicks (not typing) are reported: the numbering
// follows the start and end arrows at once.
class TStepSpin final : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // Runs after the value has moved; may be left unset.
  std::function<void(int steps)> OnStep;
  void stepBy(int steps) override {
    // The base class steps first, so the hook already reads the new number: at 10, one step up
    // calls OnStep(1) while value() is 11. The arrow keys and the mouse wheel come through here as
    // well.
    QSpinBox::stepBy(steps);
    if (OnStep) OnStep(steps);
  }
};

// The range goes first because setValue clamps to it, and a new spin box allows only 0 to 99.
TStepSpin* Spin(int minimum, int maximum, int value) {
  auto* spin = new TStepSpin;
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  return spin;
}

// UTF-8 when the bytes are valid UTF-8, else the program's 8-bit code page.
QString DecodeListText(const QByteArray& bytes) {
  // Stateless makes a character cut off at the end of the bytes count as an error, instead of
  // being held back for a further call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  // For example, a lone byte 0xE9 between ASCII letters is not valid UTF-8 and becomes "é" here.
  const std::u16string wide = Cp1252ToUtf16(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return QString::fromStdU16String(wide);
}

}  // namespace

TAutoNumFrm::TAutoNumFrm(IHelpDesk* help, IAppDialogs* dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
  setWindowTitle("Auto Numbering and Serialization");
  resize(578, 492);
  memo_ = new QPlainTextEdit;
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  accept_ = AddCloseButtons(*this, *buttons,
                            {.AcceptCaption = "Apply",
                             .OnAccept = [this] { AcceptList(); },
                             .HelpLink = kAutoNumberHelpLink,
                             .Help = help})
                .Accept;
  accept_->setDefault(true);
  // The memo starts empty, and textChanged fires only from the first change on, so the starting
  // state is set by hand.
  accept_->setEnabled(false);
  connect(memo_, &QPlainTextEdit::textChanged, this, [this] { accept_->setEnabled(!memo_->toPlainText().isEmpty()); });

  auto* middle = new QHBoxLayout;
  middle->addWidget(memo_, 1);
  middle->addWidget(MakeSettings(help));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeToolStrip());
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  // Must follow MakeSettings, which creates the two gap edits. Execute sets the unit again for
  // each use.
  SetMetric(true);
}

QWidget* TAutoNumFrm::MakeToolStrip() {
  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  // One row for each button, from left to right; a new tool needs a row here and a member function
  // without parameters.
  const struct {
    const char* Caption;
    const char* Hint;
    void (TAutoNumFrm::*Run)();
  } tools[] = {
      {"Load", "Loads a list of items from a Text File", &TAutoNumFrm::LoadList},
      {"Save", "Saves the current data as a text file", &TAutoNumFrm::SaveList},
      {"Cut", "Saves the current data as text to the clipboard and deletes the text", &TAutoNumFrm::CutList},
      {"Copy", "Saves the current data as text to the clipboard", &TAutoNumFrm::CopyList},
      {"Paste", "Pastes the current text from the clipboard", &TAutoNumFrm::PasteList},
  };
  for (const auto& tool : tools) {
    QToolButton* button = HintedToolButton(tool.Caption, tool.Hint);
    connect(button, &QToolButton::clicked, this, tool.Run);
    row->addWidget(button);
  }
  row->addStretch();
  return strip;
}

QWidget* TAutoNumFrm::MakeSettings(IHelpDesk* help) {
  // Kept as TStepSpin pointers until the hooks are set, since the QSpinBox members give no access
  // to OnStep.
  auto* first = Spin(-999999999, 999999999, 1);
  auto* last = Spin(-999999999, 999999999, 10);
  auto* step = Spin(1, 100000, 1);
  first_ = first;
  last_ = last;
  step_ = step;
  digits_ = Spin(1, 9, 1);
  digits_->setToolTip("Numbers shorter than this get zeros in front");
  first->OnStep = [this](int) { MakeNumbers(); };
  last->OnStep = [this](int) { MakeNumbers(); };
  // The increment renumbers at once only on a step up. After a step down the list stays until the
  // button or another arrow renumbers it.
  step->OnStep = [this](int steps) {
    if (steps > 0) MakeNumbers();
  };
  auto* make = new QPushButton("Apply");
  connect(make, &QPushButton::clicked, this, &TAutoNumFrm::MakeNumbers);
  auto* numbering = new QGroupBox("Numbering Options");
  auto* numberForm = new QFormLayout(numbering);
  numberForm->addRow("Start number", first_);
  numberForm->addRow("End number", last_);
  numberForm->addRow("Increment by", step_);
  numberForm->addRow("Digits", digits_);
  QToolButton* numberingHelp = HelpPopupButton(numbering);
  ConnectHelpPopup(*numberingHelp, help, kNumberingOptionsHelpPage);
  numberForm->addRow(make, numberingHelp);

  auto* text = new QGroupBox("Text Options");
  auto* textForm = new QFormLayout(text);
  prefixCheck_ = new QCheckBox("Prefix");
  suffixCheck_ = new QCheckBox("Suffix");
  prefix_ = new QLineEdit;
  suffix_ = new QLineEdit;
  prefix_->setEnabled(false);
  suffix_->setEnabled(false);
  // Unticking only disables the edit. Its text stays for the next tick, and AcceptList ignores it
  // meanwhile.
  connect(prefixCheck_, &QCheckBox::toggled, prefix_, &QWidget::setEnabled);
  connect(suffixCheck_, &QCheckBox::toggled, suffix_, &QWidget::setEnabled);
  textForm->addRow(prefixCheck_, prefix_);
  textForm->addRow(suffixCheck_, suffix_);

  auto* spacing = new QGroupBox("Spacing");
  auto* spacingForm = new QFormLayout(spacing);
  columns_ = Spin(1, 99, 1);
  gapX_ = new TmmNumEdit;
  gapY_ = new TmmNumEdit;
  gapX_->SetValue(5);
  gapY_->SetValue(5);
  spacingForm->addRow("Columns", columns_);
  spacingForm->addRow("Space Columns by", gapX_);
  spacingForm->addRow("Space Rows by", gapY_);
  QToolButton* spacingHelp = HelpPopupButton(spacing);
  ConnectHelpPopup(*spacingHelp, help, kSpacingHelpPage);
  spacingForm->addRow(spacingHelp);

  auto* settings = new QGroupBox("Settings");
  auto* column = new QVBoxLayout(settings);
  column->addWidget(numbering);
  column->addWidget(text);
  column->addWidget(spacing);
  column->addStretch();
  return settings;
}

// Both edits change together, so that the two gaps are entered in the same unit.
void TAutoNumFrm::SetMetric(bool metric) {
  gapX_->SetNumberFormat(metric ? umm : uin);
  gapY_->SetNumberFormat(metric ? umm : uin);
}

// Blocks until the dialog closes. Cancelling gives nullopt, but the memo keeps what was changed in
// it.
std::optional<TSerialNumbers> TAutoNumFrm::Execute(bool metric) {
  SetMetric(metric);
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Result();
}

// Reads the widgets as they stand, so AcceptList has to have committed the gaps and wrapped the
// lines before. The column count of 1 to 99 is exact as a float.
TSerialNumbers TAutoNumFrm::Result() const {
  TSerialNumbers numbers;
  numbers.Lines = Lines();
  numbers.Columns = static_cast<float>(columns_->value());
  numbers.GapX = static_cast<float>(gapX_->Value());
  numbers.GapY = static_cast<float>(gapY_->Value());
  return numbers;
}

std::vector<std::string> TAutoNumFrm::Lines() const {
  std::vector<std::string> lines;
  const QString text = memo_->toPlainText();
  // Splitting an empty string gives one empty string, so without this test an empty memo would
  // count as one line. Blank lines inside the text are kept: "a", a blank line and "b" give three
  // entries.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

// The reverse of Lines. An empty vector empties the memo, which also disables the Apply button
// through textChanged.
void TAutoNumFrm::SetLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  memo_->setPlainText(text.join('\n'));
}

// Replaces the whole memo, including lines that were typed, loaded or pasted.
void TAutoNumFrm::MakeNumbers() {
  SetLines(NumberSequence(first_->value(), last_->value(), step_->value(), digits_->value()));
}

void TAutoNumFrm::AcceptList() {
  // Typed but unconfirmed spacing counts.
  gapX_->Commit(false);
  gapY_->Commit(false);
  // An unticked box counts as an empty text, whatever its edit holds.
  const std::string prefix = prefixCheck_->isChecked() ? prefix_->text().toStdString() : std::string();
  const std::string suffix = suffixCheck_->isChecked() ? suffix_->text().toStdString() : std::string();
  // The wrapped lines go back into the memo because Result reads them from there. With nothing to
  // add, the memo is left alone.
  if (!prefix.empty() || !suffix.empty()) SetLines(WithPrefixAndSuffix(Lines(), prefix, suffix));
  // Comes last: it ends the exec call in Execute, which reads the result right after.
  accept();
}

void TAutoNumFrm::LoadList() {
  TFileDialogRequest request;
  request.Title = "Load Text File";
  request.Filter = kTextFilter;
  request.DefaultExtension = ".txt";
  // Having no dialogs object and cancelling the file dialog end the same way, with nothing
  // changed.
  const std::optional<std::string> name = dialogs_ ? dialogs_->OpenFileName(request) : std::nullopt;
  if (!name) return;
  QFile file(QString::fromStdString(*name));
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessage(dialogs_, "Cannot open \"" + *name + "\".", TMsgKind::Error);
    return;
  }
  // Checked before reading, so an oversized file is never brought into memory. A file of exactly
  // 16777216 bytes still passes.
  if (file.size() > kMaxListFileBytes) {
    ShowMessage(dialogs_, "\"" + *name + "\" is too large for a list.", TMsgKind::Error);
    return;
  }
  // Set only once the file has passed the checks; SaveList offers this name next time.
  fileName_ = *name;
  QString text = DecodeListText(file.readAll());
  // The pairs must go first. Replacing single "\r" first would turn "a\r\nb" into "a\n\nb", with a
  // blank line too many.
  text.replace("\r\n", "\n").replace('\r', '\n');
  // A final line break ends the last line and doesn't start another one. SaveList adds one such
  // break, so a saved list loads again with the same number of lines.
  if (text.endsWith('\n')) text.chop(1);
  memo_->setPlainText(text);
}

void TAutoNumFrm::SaveList() {
  if (memo_->toPlainText().isEmpty()) return;
  TFileDialogRequest request;
  request.Title = "Save Text File";
  request.Filter = kTextFilter;
  request.DefaultExtension = ".txt";
  request.FileName = fileName_;
  const std::optional<std::string> name = dialogs_ ? dialogs_->SaveFileName(request) : std::nullopt;
  if (!name) return;
  // Written beside the target and renamed over it, so a failed write
  // leaves the old file.
  QSaveFile file(QString::fromStdString(*name));
  // Written as UTF-8, which DecodeListText tries first on loading.
  const QByteArray bytes = (memo_->toPlainText() + '\n').toUtf8();
  // The tests run in this order and stop at the first failure. A short write counts as one, and
  // without a successful commit the target file is not replaced.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    ShowMessage(dialogs_, "Cannot write \"" + *name + "\".", TMsgKind::Error);
    return;
  }
  fileName_ = *name;
}

void TAutoNumFrm::CopyList() { QGuiApplication::clipboard()->setText(memo_->toPlainText()); }

// Copying has to come first, since clear leaves nothing to copy.
void TAutoNumFrm::CutList() {
  CopyList();
  memo_->clear();
}

// The clipboard text replaces the list instead of going in at the cursor; if the clipboard has no
// text, the memo ends up empty.
void TAutoNumFrm::PasteList() {
  memo_->clear();
  memo_->insertPlainText(QGuiApplication::clipboard()->text());
}

}  // namespace zn
