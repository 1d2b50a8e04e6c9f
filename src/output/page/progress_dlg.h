#pragma once
// The small progress form shown while a page is turned into output: caption
// "Processing..", the label "Please wait..." and a bar. At most one exists;
// while it does, a second Show only sets the busy cursor again.
//
// The form itself belongs to the GUI, which installs a view that shows it;
// without one the state is only kept (headless runs and tests read it).
#include <cstdint>
#include <memory>

namespace zn {

inline constexpr const char* kProgressDlgCaption = "Processing..";
inline constexpr const char* kProgressDlgLabel = "Please wait...";
// The bar's range until Show sets it.
inline constexpr int32_t kProgressDlgDefaultMax = 100;

struct TProgressDlg {
  int32_t Max = kProgressDlgDefaultMax;
  int32_t Position = 0;
};

// What shows the form on screen; called on the GUI thread.
class IProgressView {
 public:
  virtual ~IProgressView() = default;
  // Shows the stay-on-top form, centred on the screen, and paints it at once.
  virtual void Open(const char* caption, const char* label, int32_t max) = 0;
  virtual void SetPosition(int32_t position) = 0;
  virtual void Close() = 0;
  // The hour-glass while Busy, else the default cursor.
  virtual void SetBusyCursor(bool busy) = 0;
};

// Installs View (null: keep state only); the previous one goes.
void SetProgressView(std::unique_ptr<IProgressView> view);

// Creates and shows the form with the bar's maximum Max unless one exists;
// in every case the busy cursor.
void ShowProgressDlg(int32_t max);
// Sets the bar when the form exists; a position outside 0..Max sets 0.
void SetProgressDlgPos(int32_t position);
// Closes and forgets the form when it exists; in every case the default
// cursor again.
void HideProgressDlg();
// The form while it exists, else null.
const TProgressDlg* CurrentProgressDlg();

// Shows the form for the span of a scope and hides it however the scope
// ends.
class TProgressDlgScope {
 public:
  explicit TProgressDlgScope(int32_t max) { ShowProgressDlg(max); }
  ~TProgressDlgScope() { HideProgressDlg(); }
  TProgressDlgScope(const TProgressDlgScope&) = delete;
  TProgressDlgScope& operator=(const TProgressDlgScope&) = delete;
};

}  // namespace zn
