#pragma once
// The periodic status tick of the main window: every 5 seconds, unless a
// mouse button is held or the program is shutting down, it refreshes the
// status bar's memory field, the active document's hint in the document
// field and the lock picture of a protected document, and frees document
// windows the application state no longer knows (windows whose closing
// went wrong half way). The automatic backup runs on its own timer.
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QMdiArea;

namespace zn {

class TAppState;
class TZnDocument;

inline constexpr int32_t kStatusTickMs = 5000;

struct TStatusTickServices {
  // Whether the left or the right mouse button is down.
  std::function<bool()> MouseHeld;
  // The running application state, or null.
  std::function<TAppState*()> State;
  // The status text handler (text, channel).
  std::function<void(const std::string& text, int32_t channel)> StatusText;
  // The area of the document windows; null: none is checked.
  QMdiArea* Area = nullptr;
  // Bytes of this process in memory and of physical memory available.
  std::function<std::optional<int64_t>()> WorkingSet;
  std::function<std::optional<int64_t>()> Available;
};

// The memory field: the working set in megabytes with three decimals and
// ",  " (left out when unknown), the available megabytes as "[%.2n Mb]"
// with the locale's digit grouping, then ",  > " and the live tint caches
// and cached tints as "caches/tints".
std::string FormatMemoryText(std::optional<int64_t> workingSet, std::optional<int64_t> available,
                             int32_t tintCaches, int32_t cachedTints);
// The document field's hint: title, "|", page count, " pages ", CR, the
// time of day it was opened, CR, its file name.
std::string DocumentHint(const TZnDocument& doc);
// Frees (later) the document windows of Area that State does not know, last
// first; nothing while their numbers agree.
void ReleaseStrayDocWindows(QMdiArea& area, const TAppState& state);

class TStatusTick {
 public:
  explicit TStatusTick(TStatusTickServices services);

  void Start() { timer_.start(); }
  bool Running() const { return timer_.isActive(); }
  // One tick, as the timer runs it.
  void Tick();

 private:

  TStatusTickServices services_;
  QTimer timer_;
};

}  // namespace zn
