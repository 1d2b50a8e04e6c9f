#pragma once
// The developer console of the GUI view form ("GuiViewFrm"), which the
// developer strip's "guiview" button shows: a page control whose buttons
// dump the program's state into the debug log (to be read in the debug log
// viewer the "debug" button opens) or into the console's memo, run the
// start-up steps again, import test files, store the current fill's texture
// in the user's or the extra texture folder and switch debugging flags. An
// installed program shows only the "Debug" page.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "foundation/release_obj.h"
#include "shell/debug_log/debug_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zn {

class IAppDialogs;
class IznLinkObj;
class TResourceMap;
class TcmfFile;
class TZnDocument;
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
  // Columns of the pages' button grids.
  static constexpr int kConsoleColumns = 3;
  // The file the "imp crvs" button reads.
  QLineEdit* CurveFileEdit() const { return curveFile_; }
  // Runs the button captioned Caption (tests; false when there is none).
  bool Press(const QString& caption);
  // Where the dumps that are files go; the system's temporary folder unless
  // set.
  void SetScratchFolder(const QString& folder) { scratchFolder_ = folder; }

 private:
  QWidget* AddPage(const char* caption);
  // A button in the page's next grid cell running Run (none: the caller
  // connects it).
  QPushButton* AddButton(QWidget* page, const char* caption, std::function<void()> run);
  TZnDocument* ActiveDocument() const;
  // The single selected object of the active document, or null.
  TRef<IznLinkObj> SelectedObject() const;
  // The texture server's catalogue; null before the textures are registered.
  TResourceMap* TextureCatalogue() const;
  // The catalogue's headers and names as files of the scratch folder.
  void WriteTextureCatalogue();
  // The current fill reference in decimal and hex as a log entry.
  void LogFillValue();
  QString ScratchFile(const char* name) const;
  // A named edit in the page's next grid cell.
  QLineEdit* AddEdit(QWidget* page, const char* name, const char* text);
  // The current fill reference; -1 without one.
  int32_t CurrentFill() const;
  // The current fill's reference, kind, index and data in the memo.
  void DescribeCurrentFill();
  // The "~ExFillData=" line of the memo becomes the current fill.
  void SubmitFillFromMemo();
  // The selection's curves as stored curve headers and points, into the
  // file Edit3 names.
  void SaveSelectedGeometry();
  // The selection's outlines as "~dataOUT.dot" of the scratch folder.
  void DumpSelectedOutlines();
  // The selection drawn at one pixel a unit, as "test.png" of the scratch
  // folder.
  void SaveSelectionPicture();
  // Opens the document ComboBox7 names (PDF files excepted) and shows the
  // outcome in the caption.
  void LoadOlderDocument();
  // The font file Edit8 names joins the font server: installed for this
  // process (Install) or read from memory; its face and style name become
  // the caption.
  void AddFontFile(bool install);
  // The fly-out of the tool Edit2 names at the screen point 500, 500.
  void PopupToolFlyout();
  // The selection as a clip-art file the user names.
  void SaveSelectionClipArt();
  // The selection drawn on the active page's size, one pixel a millimetre,
  // as the splash picture (the one before kept with ".old" added).
  void SaveSplashPicture();
  // The first image the single selected object (or the source of a selected
  // clone) outputs, on the clipboard.
  void CopyOutputImage();
  // Writes Data to FileName; a failure is reported in a message box.
  void WriteDeveloperFile(const std::string& fileName, const std::string& data) const;
  // The colour square shows the preset background.
  void ShowPresetBackground();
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
  // The active page's output tree, fitted into the paint box.
  void RenderActivePage();
  // Tree rendered on white, fitted into the paint box.
  void ShowOutputTree(const TcmfFile& tree);
  // The plain dialogs of the program's commands; null while none run.
  IAppDialogs* Dialogs() const;

  TShellContext* context_;
  std::string debugStateFile_;
  QPointer<TDebugForm> debugForm_;
  QTabWidget* pages_;
  QPlainTextEdit* memo_;
  QLineEdit* curveFile_ = nullptr;
  QLineEdit* toolIdEdit_ = nullptr;
  QLineEdit* geometryFile_ = nullptr;
  QLineEdit* objectFile_ = nullptr;
  QLineEdit* fontFile_ = nullptr;
  QComboBox* importFile_ = nullptr;
  QLabel* paintBox_ = nullptr;
  QString scratchFolder_;
  QColor presetBackground_ = Qt::white;
};

}  // namespace zn
