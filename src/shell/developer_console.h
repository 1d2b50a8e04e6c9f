#pragma once
// The developer console of the GUI view form ("GuiViewFrm"), which the
// developer strip's "guiview" button shows: a page control whose "Debug"
// page opens the debug log viewer, and whose "Tracer" page reads curves of
// the tracer's test text into the document ("imp crvs").
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

namespace zn {

class TDebugForm;

inline constexpr char kDeveloperConsoleCaption[] = "GuiViewFrm";
inline constexpr char kDebugPageCaption[] = "Debug";
inline constexpr char kTracerPageCaption[] = "Tracer";

class TDeveloperConsole final : public QWidget {
 public:
  // DebugStateFile: where the viewer keeps its layout (empty: nowhere).
  explicit TDeveloperConsole(std::string debugStateFile, QWidget* parent = nullptr);

  // Creates the debug log viewer on first use and shows it.
  void ShowDebugForm();
  // Null until ShowDebugForm.
  TDebugForm* DebugForm() const { return debugForm_; }
  // "imp crvs": reads a tracer test text into the active document; unset:
  // the button does nothing.
  std::function<void()> ImportCurves;

 private:
  std::string debugStateFile_;
  QPointer<TDebugForm> debugForm_;
};

}  // namespace zn
