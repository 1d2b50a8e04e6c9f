#pragma once
// The developer console of the GUI view form ("GuiViewFrm"), which the
// developer strip's "guiview" button shows: a page control whose buttons
// dump the program's state into the debug log (to be read in the debug log
// viewer the "debug" button opens) or into the console's memo, run the
// start-up steps again, import test files, store the current fill's texture
// in the user's or the extra texture folder and switch debugging flags. An
// installed program shows only the "Debug" page.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace zn {

class TDebugForm;
struct TShellContext;

inline constexpr char kDeveloperConsoleCaption[] = "GuiViewFrm";
inline constexpr char kDebugPageCaption[] = "Debug";
inline constexpr char kDumpLogCategory[] = "Usr";

class TDeveloperConsole final : public QWidget {
 public:
  // Context (may be null: the dumps find nothing) outlives the console;
  // DebugStateFile: where the viewer keeps its layout (empty: nowhere).
  TDeveloperConsole(TShellContext* context, std::string debugStateFile, QWidget* parent = nullptr);

  // Creates the debug log viewer on first use and shows it.
  void ShowDebugForm();
  // Null until ShowDebugForm.
  TDebugForm* DebugForm() const { return debugForm_; }
  QTabWidget* Pages() const { return pages_; }
  QPlainTextEdit* Memo() const { return memo_; }
  // The file the "imp crvs" button reads.
  QLineEdit* CurveFileEdit() const { return curveFile_; }
  // Runs the button captioned Caption (tests; false when there is none).
  bool Press(const QString& caption);

 private:
  QWidget* AddPage(const char* caption);
  void AddButton(QWidget* page, const char* caption, std::function<void()> run);
  void BuildDebugPage();
  void BuildStartUpPage();
  void BuildAdvancedPage();
  void BuildRegStatePage();
  void BuildUnimplementedPage();
  void BuildTabSheet1();
  // Logs Text as one entry of the usr category with Caption as its text.
  void LogDump(const char* caption, const std::string& text);
  void ImportCurves();
  // Stores the texture of the current texture fill in the texture server's
  // user folder, or else its extra folder.
  void StoreFillTexture(bool userFolder);
  void ValidateWindows();
  // The first end cap of the catalogue, 25 times its size and turned by 30
  // degrees, in the paint box; its width as the console's caption.
  void DrawFirstEndCap();

  TShellContext* context_;
  std::string debugStateFile_;
  QPointer<TDebugForm> debugForm_;
  QTabWidget* pages_;
  QPlainTextEdit* memo_;
  QLineEdit* curveFile_ = nullptr;
  QLabel* paintBox_ = nullptr;
};

}  // namespace zn
