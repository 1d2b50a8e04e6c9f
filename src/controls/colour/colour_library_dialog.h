#pragma once
// TColourLibraryDialog ("Color Libraries"): shows and edits the colour
// library of the global colour server: palettes grouped by category and
// vendor, the colours of the chosen palette with their codes, names and
// channel values. The user picks the current palette, makes, renames and
// deletes palettes, makes, edits, reorders, copies and deletes colours,
// searches for colours, and opens and saves library files. Edits act on
// the library in memory at once and reach disk only by "Save".
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/colour/colour_library_editor.h"
#include "foundation/release_obj.h"

class QCheckBox;
class QLineEdit;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zn {

class IHelpDesk;
class IUniColorServer;
class TColorLib;
class TColourChannelsPanel;
class TColourPickerButton;
class TPalNode;
class TStandardColorConverter;

// Where libraries live: the choice file that names the current library,
// the default library (never overwritten) and the current library file.
struct TColourLibraryFiles {
  std::string ChoiceFile;
  std::string DefaultLibrary;
  std::string Current;
};

inline constexpr char kColourLibraryHelpLink[] = "znColoLibDlg";

class TColourLibraryDialog final : public QDialog {
 public:
  // Server (borrowed) outlives the dialog; EditRgb serves "More Colors";
  // Help (may be null) opens the help pages of this dialog and of Find
  // Color.
  TColourLibraryDialog(IUniColorServer& server, TColourLibraryFiles files, std::function<bool(uint32_t&)> editRgb,
                       IHelpDesk* help, QWidget* parent = nullptr);
  ~TColourLibraryDialog() override;

  // Shows the dialog; true when it ended with Accept on a palette other
  // than PaletteIndex, which then becomes that palette's index.
  bool Execute(int32_t& paletteIndex);

  // Fills the palette tree from the library (Execute does this first).
  void ShowLibrary();
  // Shows palette PaletteID with colour ColorIndex focused.
  void SelectPaletteAndColor(int32_t paletteID, int32_t colorIndex);
  // The menu commands.
  void NewPalette(const QString& name);
  void DeletePalette(bool confirmed);
  void NewColour();
  void DeleteColour();
  void UpdateColour();
  void FindColour();
  // False with a message shown when the file is refused.
  bool OpenLibrary(const std::string& fileName);
  // Saves to the current file; asks for a name when it is the default
  // library. False when nothing was written.
  bool SaveLibrary();
  bool SaveLibraryAs(const std::string& fileName);
  void ShowDetails(bool shown);
  void MoveColour(int from, int to);
  void CopyColourTo(int32_t paletteID);

  const TColourLibraryFiles& Files() const { return files_; }
  bool Modified() const { return editor_.Modified(); }
  int CurrentColour() const;
  QTreeWidget& PaletteTree() const { return *paletteTree_; }
  QTreeWidget& ColourList() const { return *colourList_; }
  TColourChannelsPanel& Channels() const { return *channels_; }
  QLineEdit& DetailEdit(int index) const { return *details_[index]; }
  // Where messages go (a message box unless replaced, as tests do).
  std::function<void(const QString& message)> OnMessage;
  std::function<std::string(const std::string& proposed)> AskSaveName;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout(std::function<bool(uint32_t&)> editRgb);
  void BuildMenus();
  void BuildTree();
  void AddNodes(QTreeWidgetItem* parent, TPalNode& node);
  void PaletteChosen(QTreeWidgetItem* item);
  void FillColours();
  void LoadColour();
  void NodeRenamed(QTreeWidgetItem* item);
  QTreeWidgetItem* PaletteItem(int32_t paletteID) const;
  void Message(const QString& text);
  void RememberLibrary(const std::string& fileName);
  void AcceptClicked();
  bool DropColour(QObject* target, QEvent* event);

  IUniColorServer& server_;
  TColorLib& lib_;
  const TStandardColorConverter& converter_;
  TColourLibraryFiles files_;
  TColourLibraryEditor editor_;
  std::function<bool(uint32_t&)> editRgb_;
  IHelpDesk* help_;
  TRef<TPalNode> root_;
  int updating_ = 0;
  QTreeWidget* paletteTree_ = nullptr;
  QTreeWidget* colourList_ = nullptr;
  QWidget* pages_ = nullptr;
  TColourChannelsPanel* channels_ = nullptr;
  TColourPickerButton* picker_ = nullptr;
  QLineEdit* details_[4] = {};
  QCheckBox* showDetails_ = nullptr;
  QStatusBar* status_ = nullptr;
  std::vector<QAction*> editActions_;
};

}  // namespace zn
