/*
 * Keeps a bounded in-memory log of timed entries, renders it as text for the clipboard or a file,
 * and gives the process one shared instance. DebugLog and DebugAddDetail reach that instance
 * directly on its own thread; calls from elsewhere are copied into a locked queue. The owning
 * thread replays the queue before adding its own entry, so queued entries land ahead of it and are
 * timed at replay, not at the moment they were logged.
 */
#include "foundation/undo/debug_log.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "foundation/resources/sys_paths.h"
#include "platform/atomic_file.h"
#include "platform/host_clipboard.h"

namespace zn {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Path ID of "DebugTextLog".
constexpr int32_t kDebugTextLogPath = 43;
constexpr std::string_view kDetailFrame = "\t- - - - - - - - - - - - - - - -\r\n";

std::unique_ptr<TDebugger> gDebugger;
// The thread that set gDebugger, the only one that touches it, and whether
// it is set, for the other threads to read.
std::atomic<std::thread::id> gDebuggerThread;
std::atomic<bool> gDebuggerSet{false};

// Entries and detail lines logged on other threads, waiting for the
// debugger's thread.
struct TWaitingEntry {
  // True for text from DebugAddDetail; Text then holds the detail line, and Category and Detail
  // stay empty.
  bool IsDetail = false;
  std::string Category, Text, Detail;
};
std::mutex gWaitingLock;
std::vector<TWaitingEntry> gWaiting;

// Before the first SetDebugger the stored ID is the default one, which equals no running thread,
// so this is false everywhere.
bool OnDebuggerThread() { return std::this_thread::get_id() == gDebuggerThread; }

void Wait(TWaitingEntry entry) {
  const std::lock_guard lock(gWaitingLock);
  gWaiting.push_back(std::move(entry));
}

// Elapsed milliseconds between two counter values, fractions included. The
// whole seconds and the rest are scaled apart, so that a nanosecond counter
// far from its origin cannot overflow when multiplied by 1000.
double ElapsedMilliseconds(int64_t from, int64_t to, int64_t frequency) {
  const int64_t delta = to - from;
  // With a frequency of 1000000000 and a delta of 2500000000, the quotient 2 gives 2000.0 and the
  // remainder 500000000 adds 500.0, making 2500 ms.
  return static_cast<double>(delta / frequency) * 1000.0 +
         static_cast<double>(delta % frequency * 1000) / static_cast<double>(frequency);
}

// Lines separated by CR LF, LF or CR; a break at the very end opens no
// further line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // "a\r\n\nb" yields "a", an empty line and "b": the CR LF pair is skipped as one break, the lone
  // LF as another. Empty text yields no lines.
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, kLineEnd) == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace

TDebugger::TDebugger(const IPerfCounter& counter, IDebugOutput& output)
    : counter_(counter), output_(output) {}

void TDebugger::Log(std::string_view category, std::string_view text, std::string_view detail) {
  if (!Enabled) return;
  const int64_t frequency = counter_.Frequency();
  const int64_t now = counter_.Counter();
  Changed = true;

  TLogEvent& entry = entries_.emplace_back();
  entry.Category = category;
  entry.Text = text;
  entry.Detail = detail;
  entry.Milliseconds = static_cast<float>(ElapsedMilliseconds(lastCounter_, now, frequency));
  // Clear and DeleteCategory leave this value alone, so the next entry is timed from the last one
  // logged even if that one has been removed.
  lastCounter_ = now;
  while (entries_.size() > static_cast<size_t>(kMaxEntries)) entries_.pop_front();

  if (OutputEnabled) {
    std::string line;
    // The 5 covers the tab and four spaces between category and text.
    line.reserve(category.size() + 5 + text.size());
    line.append(category).append("\t    ").append(text);
    output_.WriteLine(line);
  }
}

void TDebugger::AddDetail(std::string_view text) {
  if (!Enabled) return;
  Changed = true;
  // Calling back() on an empty deque is undefined, so a detail with no entry to join is dropped.
  if (entries_.empty()) return;
  std::string& detail = entries_.back().Detail;
  if (!detail.empty()) detail += kLineEnd;
  detail += text;
}

void TDebugger::Clear() {
  entries_.clear();
  Changed = true;
}

void TDebugger::DeleteCategory(std::string_view category) {
  std::erase_if(entries_, [category](const TLogEvent& e) { return e.Category == category; });
  Changed = true;
}

std::vector<const TLogEvent*> TDebugger::FilterByCategory(std::string_view category) const {
  const bool all = category == kAllCategories;
  std::vector<const TLogEvent*> list;
  for (const TLogEvent& e : entries_)
    if (all || e.Category == category) list.push_back(&e);
  return list;
}

std::string TDebugger::IndentDetailText(std::string_view text) {
  std::string framed(kDetailFrame);
  // An empty line still gets its tab, and empty text leaves just the two frame lines.
  for (std::string_view line : SplitLines(text)) framed.append("\t").append(line).append(kLineEnd);
  framed += kDetailFrame;
  return framed;
}

std::string TDebugger::FormatEntries(const std::vector<const TLogEvent*>& list, bool details) {
  std::string text;
  for (const TLogEvent* e : list) {
    text.append(e->Category).append("\t").append(e->Text).append(kLineEnd);
    if (details && !e->Detail.empty()) text.append(IndentDetailText(e->Detail)).append(kLineEnd);
  }
  return text;
}

std::string TDebugger::FormatAll() const { return FormatEntries(FilterByCategory(kAllCategories), true); }

bool TDebugger::CopyToClipboard() const {
  IHostClipboard* clipboard = HostClipboard();
  if (!clipboard) return false;
  clipboard->SetText(FormatAll());
  return true;
}

void TDebugger::SaveToFile(const std::string& fileName) const { WriteFileAtomic(fileName, FormatAll()); }

void TDebugger::SaveToLogFile() const {
  const std::string fileName = GetSysPath(kDebugTextLogPath);
  if (fileName.empty()) throw std::runtime_error(SysPaths().GetSysPathError(kDebugTextLogPath));
  SaveToFile(fileName);
}

TDebugger* Debugger() { return gDebugger.get(); }

std::unique_ptr<TDebugger> SetDebugger(std::unique_ptr<TDebugger> debugger) {
  // The calling thread becomes the owner even when it passes null, so later calls must come from
  // this thread to reach the log directly.
  gDebuggerThread = std::this_thread::get_id();
  gDebuggerSet = debugger != nullptr;
  {
    const std::lock_guard lock(gWaitingLock);
    // Entries still waiting were logged for the previous debugger and must not turn up in the new
    // one.
    gWaiting.clear();
  }
  return std::exchange(gDebugger, std::move(debugger));
}

void DebugLog(std::string_view category, std::string_view text, std::string_view detail) {
  if (!OnDebuggerThread()) {
    // The text is copied into owned strings because the caller's views may be gone by the time the
    // queue is replayed.
    if (gDebuggerSet) Wait({false, std::string(category), std::string(text), std::string(detail)});
    return;
  }
  if (!gDebugger) return;
  DebugTakeOtherThreads();
  gDebugger->Log(category, text, detail);
}

void DebugAddDetail(std::string_view text) {
  if (!OnDebuggerThread()) {
    if (gDebuggerSet) Wait({true, {}, std::string(text), {}});
    return;
  }
  if (!gDebugger) return;
  DebugTakeOtherThreads();
  gDebugger->AddDetail(text);
}

void DebugTakeOtherThreads() {
  if (!gDebugger || !OnDebuggerThread()) return;
  // Swapping the queue out keeps the lock short: replay runs without it, so other threads can go
  // on logging while entries are added and written to the output. What they queue meanwhile waits
  // for the next call.
  std::vector<TWaitingEntry> waiting;
  {
    const std::lock_guard lock(gWaitingLock);
    waiting.swap(gWaiting);
  }
  for (const TWaitingEntry& e : waiting) {
    if (e.IsDetail)
      gDebugger->AddDetail(e.Text);
    else
      gDebugger->Log(e.Category, e.Text, e.Detail);
  }
}

}  // namespace zn
