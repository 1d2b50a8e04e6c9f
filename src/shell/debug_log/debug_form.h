#pragma once
// TDebugForm: the developer's debug log viewer. Creating it brings the
// process-wide debug log into existence (until then nothing is recorded);
// it lists the log's entries newest first, shows the chosen entry's texts in
// a memo, and can filter by category, drop a category, add a comment, clear
// the log and copy it. When it goes it writes the whole log to the debug
// log file of the path table.
#include <QWidget>
#include <string>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;
class QTimer;

namespace zn {

class IAppDialogs;

inline constexpr char kDebugFormCaption[] = "Debug Log";
inline constexpr char kAddDebugCommentCaption[] = "Add Debug Comment";
inline constexpr char kDebugCommentCategory[] = "Info";
inline constexpr int kDebugRefreshMilliseconds = 1000;
// The file name the program keeps the viewer's layout under, in the folder
// of the user settings.
inline constexpr char kDebugFormStateFile[] = "debug form.ini";

class TDebugForm final : public QWidget {
 public:
  // StateFile keeps the auto-refresh box and the list's height between
  // runs; empty keeps nothing.
  explicit TDebugForm(std::string stateFile = {}, QWidget* parent = nullptr);
  ~TDebugForm() override;

  // Lists the entries of the category typed in the box while "filter" is
  // ticked, else all of them, newest first; selects the first row.
  void Refresh();
  void RemoveCategory();
  // Asks for a comment in the input box of Dialogs (SetDialogs; none: no
  // comment) and logs it.
  void AddComment();
  void SetDialogs(IAppDialogs* dialogs) { dialogs_ = dialogs; }
  void ClearLog();
  void CopyLog();
  // A timer tick: refreshes when the log changed since the last one.
  void RefreshWhenChanged();

  QCheckBox& RecordEvents() const { return *recordEvents_; }
  QCheckBox& AutoRefresh() const { return *autoRefresh_; }
  QCheckBox& FilterEvents() const { return *filterEvents_; }
  QComboBox& Category() const { return *category_; }
  QTableWidget& List() const { return *list_; }
  QSplitter& Splitter() const { return *splitter_; }
  QPlainTextEdit& Memo() const { return *memo_; }
  QTimer& Timer() const { return *timer_; }

 private:
  QWidget* BuildTopPanel();
  void ShowRow(int row);
  void LoadState();
  void SaveState() const;

  std::string stateFile_;
  QCheckBox* recordEvents_ = nullptr;
  QCheckBox* autoRefresh_ = nullptr;
  QCheckBox* filterEvents_ = nullptr;
  QComboBox* category_ = nullptr;
  QTableWidget* list_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QTimer* timer_ = nullptr;
  IAppDialogs* dialogs_ = nullptr;
};

}  // namespace zn
