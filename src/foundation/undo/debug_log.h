#pragma once
// The developer's debug log: the last entries of what the program did, each
// with a category, a text, an optional multi-line detail and the time since
// the previous entry. The process-wide log exists only once the developer
// console's debug window has created it; until then DebugLog costs one test.
// The log belongs to the thread that set it (the GUI thread) and has no
// lock: what other threads log through DebugLog waits in a locked queue
// until that thread logs next or takes it over (DebugTakeOtherThreads).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/debug_output.h"
#include "platform/perf_counter.h"

namespace zn {

struct TLogEvent {
  std::string Category;
  std::string Text;
  std::string Detail;       // lines separated by CR LF
  float Milliseconds = 0;   // time since the previous entry
};

class TDebugger {
 public:
  // Entries kept in memory; older ones are dropped.
  static constexpr int32_t kMaxEntries = 100;
  // The category that FilterByCategory reads as "every entry".
  static constexpr std::string_view kAllCategories = "ALL";

  explicit TDebugger(const IPerfCounter& counter = SystemPerfCounter(),
                     IDebugOutput& output = SystemDebugOutput());
  TDebugger(const TDebugger&) = delete;
  TDebugger& operator=(const TDebugger&) = delete;

  // Also send each new entry to the debug output.
  bool OutputEnabled = false;
  // Logging on; a disabled log ignores Log and AddDetail entirely.
  bool Enabled = true;
  // Set whenever entries are added, extended or removed; the debug window
  // clears it after showing them.
  bool Changed = false;

  // Oldest first.
  const std::deque<TLogEvent>& Entries() const { return entries_; }
  // Counter value at the previous entry; 0 before the first.
  int64_t LastCounter() const { return lastCounter_; }

  void Log(std::string_view category, std::string_view text, std::string_view detail = {});
  // Appends Text as a further detail line of the newest entry.
  void AddDetail(std::string_view text);
  void Clear();
  // Drops every entry whose category equals Category exactly.
  void DeleteCategory(std::string_view category);
  // The entries of Category in order, or all of them for kAllCategories. The
  // pointers stay valid until the log next changes.
  std::vector<const TLogEvent*> FilterByCategory(std::string_view category) const;

  // One line "Category<TAB>Text" per entry; with Details an entry's detail
  // follows framed (IndentDetailText) and an empty line separates it from the
  // next entry. Every line ends with CR LF.
  static std::string FormatEntries(const std::vector<const TLogEvent*>& list, bool details);
  // The lines of Text, each after a tab, between two frame lines; every line
  // ends with CR LF.
  static std::string IndentDetailText(std::string_view text);

  // Puts all entries with details on the system clipboard as text; false when
  // no clipboard is available.
  bool CopyToClipboard() const;
  // Writes all entries with details to FileName, replacing the old file
  // whole. Throws std::system_error on failure.
  void SaveToFile(const std::string& fileName) const;
  // SaveToFile into the log file of the path table, in the user's cache
  // folder. Throws std::runtime_error when the path table has no such file.
  void SaveToLogFile() const;

 private:
  std::string FormatAll() const;

  const IPerfCounter& counter_;
  IDebugOutput& output_;
  std::deque<TLogEvent> entries_;
  int64_t lastCounter_ = 0;
};

// The process-wide debugger, or null until one is set.
TDebugger* Debugger();
// Makes Debugger the process-wide one (null removes it) and returns the one
// it replaces.
std::unique_ptr<TDebugger> SetDebugger(std::unique_ptr<TDebugger> debugger);

// Log of the process-wide debugger when one exists; otherwise nothing.
void DebugLog(std::string_view category, std::string_view text, std::string_view detail = {});
// AddDetail of the process-wide debugger when one exists.
void DebugAddDetail(std::string_view text);
// On the thread that set the process-wide debugger: adds what other
// threads logged meanwhile, in their order. Elsewhere nothing.
void DebugTakeOtherThreads();

}  // namespace zn
