/*
 * Shows the process-wide debug log in a window with a table, a memo and a row of controls. The log
 * is fetched anew through Debugger() in each action and checked for null, as the form doesn't own
 * it. Refresh is the central step: it rebuilds the table from the log, and selecting a row fills
 * the memo through ShowRow. It runs from the button, the filter box, clearing the log, or a timer
 * tick that finds the log's Changed flag set. Layout state is read at the end of construction and
 * written on destruction.
 */
#include "shell/debug_log/debug_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_dialogs.h"
#include "foundation/text/float_text.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

constexpr int kTopPanelHeight = 70;
// Widths and captions are indexed by column and must match the order of the texts in Refresh.
constexpr int kColumnWidths[] = {70, 300, 80, 65};
constexpr const char* kColumnCaptions[] = {"Event Cat", "Description", "Status Dump", "Time (ms)"};
// The sub-item columns the memo shows, one a line.
constexpr int kFirstSubItem = 1;
constexpr int kColumnCount = 4;
// The list's stored height is taken between these.
constexpr int kMinPaneHeight = 20;
constexpr int kMaxListHeight = 4000;
constexpr char kAutoRefreshKey[] = "DebugForm/AutoRefresh";
constexpr char kListHeightKey[] = "DebugForm/ListHeight";

// The member pointer takes no argument, so Qt drops the bool that clicked sends. With the form as
// receiver, the connection ends when the form goes.
QPushButton* Button(const char* caption, QWidget* owner, void (TDebugForm::*run)(), TDebugForm* form) {
  auto* button = new QPushButton(caption, owner);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, form, run);
  return button;
}

}  // namespace

// The order of construction matters: the list, memo, splitter and timer must exist before
// BuildTopPanel connects to them, and LoadState comes last because it sets the auto-refresh box
// and the splitter. Widgets made without a parent here get one when they are added to the splitter
// or layout.
TDebugForm::TDebugForm(std::string stateFile, QWidget* parent)
    : QWidget(parent, Qt::Window), stateFile_(std::move(stateFile)) {
  setObjectName("DebugForm");
  setWindowTitle(kDebugFormCaption);
  resize(545, 569);
  if (!Debugger()) SetDebugger(std::make_unique<TDebugger>());

  list_ = new QTableWidget(0, kColumnCount);
  list_->setObjectName("ListView1");
  for (int i = 0; i < kColumnCount; ++i) {
    list_->setHorizontalHeaderItem(i, new QTableWidgetItem(kColumnCaptions[i]));
    list_->setColumnWidth(i, kColumnWidths[i]);
  }
  list_->verticalHeader()->hide();
  list_->setShowGrid(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The signal also reports row -1 when the table is emptied; ShowRow ignores it.
  connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) { ShowRow(row); });

  memo_ = new QPlainTextEdit;
  memo_->setObjectName("Memo1");
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setStyleSheet("QPlainTextEdit { background: black; color: lime; font-family: Courier; }");

  splitter_ = new QSplitter(Qt::Vertical);
  splitter_->setObjectName("Splitter");
  splitter_->addWidget(list_);
  splitter_->addWidget(memo_);
  // Index 1 is the memo: it takes the extra height when the window grows, while the list tends to
  // keep its own.
  splitter_->setStretchFactor(1, 1);

  timer_ = new QTimer(this);
  // Only the interval is set; the timer is started by a toggle of the auto-refresh box.
  timer_->setInterval(kDebugRefreshMilliseconds);
  connect(timer_, &QTimer::timeout, this, &TDebugForm::RefreshWhenChanged);

  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  menu->addMenu("Options");
  layout->setMenuBar(menu);
  layout->addWidget(BuildTopPanel());
  layout->addWidget(splitter_, 1);
  LoadState();
}

// The child widgets still exist in this body, because QWidget's destructor deletes them
// afterwards, so SaveState can read them.
TDebugForm::~TDebugForm() {
  SaveState();
  // The log outlives the viewer; what it holds so far is kept on disk.
  if (const TDebugger* log = Debugger()) {
    // An exception leaving a destructor would end the program, so a failed save must be caught
    // here.
    try {
      log->SaveToLogFile();
    } catch (const std::exception&) {
      // No log file in the path table, or it cannot be written: the
      // entries stay in memory only.
    }
  }
}

QWidget* TDebugForm::BuildTopPanel() {
  auto* panel = new QWidget;
  panel->setFixedHeight(kTopPanelHeight);
  recordEvents_ = new QCheckBox("Record Events");
  recordEvents_->setObjectName("cActive");
  recordEvents_->setChecked(true);
  autoRefresh_ = new QCheckBox("Auto Refresh");
  autoRefresh_->setObjectName("cAutoRefresh");
  filterEvents_ = new QCheckBox("Filter");
  filterEvents_->setObjectName("cFilterEvents");
  category_ = new QComboBox;
  category_->setObjectName("ComboBox1");
  category_->setEditable(true);
  // Uses clicked, which setChecked doesn't send, so only the user's click changes the log's
  // Enabled flag.
  connect(recordEvents_, &QCheckBox::clicked, this, [](bool on) {
    if (TDebugger* log = Debugger()) log->Enabled = on;
  });
  // Either way the box goes, the timer runs from then on.
  connect(autoRefresh_, &QCheckBox::toggled, timer_, [this] { timer_->start(); });
  connect(filterEvents_, &QCheckBox::toggled, this, &TDebugForm::Refresh);

  auto* rows = new QVBoxLayout(panel);
  auto* boxes = new QHBoxLayout;
  // The casts give the braced list one common element type, which the loop needs to deduce it.
  for (QWidget* box : {static_cast<QWidget*>(recordEvents_), static_cast<QWidget*>(autoRefresh_),
                       static_cast<QWidget*>(filterEvents_), static_cast<QWidget*>(category_)})
    boxes->addWidget(box);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button("Refresh", panel, &TDebugForm::Refresh, this));
  buttons->addWidget(Button("remove", panel, &TDebugForm::RemoveCategory, this));
  buttons->addWidget(Button("Add ..", panel, &TDebugForm::AddComment, this));
  buttons->addWidget(Button("Clear", panel, &TDebugForm::ClearLog, this));
  buttons->addWidget(Button("Copy", panel, &TDebugForm::CopyLog, this));
  rows->addLayout(boxes);
  rows->addLayout(buttons);
  return panel;
}

// Rebuilds the whole table and moves the selection to the newest entry. Without a log, or with no
// matching entries, the table stays empty and the memo is cleared.
void TDebugForm::Refresh() {
  DebugTakeOtherThreads();
  list_->setRowCount(0);
  const TDebugger* log = Debugger();
  if (log) {
    const std::string category = filterEvents_->isChecked() ? category_->currentText().toStdString()
                                                            : std::string(TDebugger::kAllCategories);
    const std::vector<const TLogEvent*> entries = log->FilterByCategory(category);
    // The rows must exist before setItem can fill them; the table then owns the items.
    list_->setRowCount(static_cast<int>(entries.size()));
    int row = 0;
    // Walks backwards, so with three entries the last one lands in row 0 and the first in row 2.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it, ++row) {
      const TLogEvent& e = **it;
      // The texts are copied into the items, so the table doesn't depend on the log's entries
      // afterwards. The time has one decimal.
      const std::string texts[kColumnCount] = {e.Category, e.Text, e.Detail, FloatToFixedText(e.Milliseconds, 1)};
      for (int column = 0; column < kColumnCount; ++column)
        list_->setItem(row, column, new QTableWidgetItem(QString::fromStdString(texts[column])));
    }
  }
  if (list_->rowCount() == 0) {
    memo_->clear();
    return;
  }
  list_->setCurrentCell(0, 0);
  list_->setFocus();
  // Fills the memo directly, without relying on the selection signal.
  ShowRow(0);
}

// Safe to call with a row outside the table, which changes nothing; a cell without an item becomes
// an empty line.
void TDebugForm::ShowRow(int row) {
  if (row < 0 || row >= list_->rowCount()) return;
  QStringList lines;
  for (int column = kFirstSubItem; column < kColumnCount; ++column)
    lines << (list_->item(row, column) ? list_->item(row, column)->text() : QString());
  memo_->setPlainText(lines.join('\n'));
}

// Doesn't rebuild the table: the rows shown stay until the next Refresh.
void TDebugForm::RemoveCategory() {
  if (TDebugger* log = Debugger()) log->DeleteCategory(category_->currentText().toStdString());
}

void TDebugForm::AddComment() {
  if (!dialogs_) return;
  const std::optional<std::string> comment = dialogs_->InputBox(kAddDebugCommentCaption, "", "");
  // No result and an empty text are both dropped, so no blank entry is logged.
  if (comment && !comment->empty()) DebugLog(kDebugCommentCategory, *comment);
}

void TDebugForm::ClearLog() {
  if (TDebugger* log = Debugger()) log->Clear();
  // Refreshing at once empties the table and the memo along with the log.
  Refresh();
}

void TDebugForm::CopyLog() {
  if (const TDebugger* log = Debugger()) log->CopyToClipboard();
}

void TDebugForm::RefreshWhenChanged() {
  TDebugger* log = Debugger();
  if (!log || !log->Changed) return;
  // Cleared before Refresh, so a change flagged while the table is being rebuilt is kept for the
  // next tick.
  log->Changed = false;
  Refresh();
}

void TDebugForm::LoadState() {
  if (stateFile_.empty()) return;
  const QSettings state(QString::fromStdString(stateFile_), QSettings::IniFormat);
  // The box starts unticked, so only a stored true toggles it, and that signal starts the timer. A
  // missing or false value leaves the timer stopped.
  autoRefresh_->setChecked(state.value(kAutoRefreshKey, false).toBool());
  bool valid = false;
  // A missing or non-numeric value leaves valid false, and the splitter keeps its default sizes.
  const int height = state.value(kListHeightKey).toInt(&valid);
  // A damaged value must not hide the list or the memo.
  if (valid && height >= kMinPaneHeight && height <= kMaxListHeight)
    splitter_->setSizes({height, kMaxListHeight});
}

// QSettings writes its pending values to the file when the local object is destroyed at the end.
void TDebugForm::SaveState() const {
  if (stateFile_.empty()) return;
  QSettings state(QString::fromStdString(stateFile_), QSettings::IniFormat);
  state.setValue(kAutoRefreshKey, autoRefresh_->isChecked());
  state.setValue(kListHeightKey, list_->height());
}

}  // namespace zn
