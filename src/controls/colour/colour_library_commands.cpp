// The menu and tool-bar commands of the colour library dialog.
#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/colour/colour_channels_panel.h"
#include "controls/colour/colour_library_dialog.h"
#include "controls/colour/find_colour_dialog.h"
#include "controls/core/help_buttons.h"
#include "framework/builder/main_form_messages.h"
#include "platform/profile_file.h"
#include "resources/colour/colour_library.h"
#include "resources/colour/colour_library_choice.h"
#include "resources/colour/colour_palette_tree.h"
#include "resources/colour/uni_color_server.h"

namespace zn {
namespace {

const QString kLibraryFilter = "Color Library (*.ColLib)";

}  // namespace

// Must run after BuildLayout, whose vertical layout takes the menu bar and, at position 0, the
// tool bar. The actions gathered in editActions_ are the ones ShowDetails switches off together
// with the details page.
void TColourLibraryDialog::BuildMenus() {
  auto* menuBar = new QMenuBar(this);
  auto* toolBar = new QToolBar(this);
  auto add = [&](QMenu* menu, const QString& text, auto handler, bool onToolBar = false, const QString& tip = {},
                 QKeySequence key = {}) {
    QAction* action = menu->addAction(text);
    action->setShortcut(key);
    action->setToolTip(tip.isEmpty() ? text : tip);
    connect(action, &QAction::triggered, this, handler);
    // Menu and tool bar share one QAction, so disabling it greys both.
    if (onToolBar) toolBar->addAction(action);
    return action;
  };
  QMenu* file = menuBar->addMenu("File");
  add(
      file, "Open Color Library",
      [this] {
        const QString name = QFileDialog::getOpenFileName(this, "Open Color Library", {}, kLibraryFilter);
        if (!name.isEmpty()) OpenLibrary(name.toStdString());
      },
      true, "Load a color library from file.", QKeySequence::Open);
  add(
      file, "Save Color Library", [this] { SaveLibrary(); }, true, "Save a copy of the current color library to file.",
      QKeySequence::Save);
  add(file, "Save Color Library As", [this] {
    const std::string name = AskSaveName ? AskSaveName(ProposedSaveName(files_.Current, files_.DefaultLibrary)) : "";
    if (!name.empty()) SaveLibraryAs(name);
  });
  file->addSeparator();
  add(file, "Exit", [this] { reject(); });
  QMenu* palettes = menuBar->addMenu("Palettes");
  editActions_.push_back(add(
      palettes, "New Color Palette",
      [this] {
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, "New Color Palette", "Enter the Name", QLineEdit::Normal, {}, &ok);
        if (ok) NewPalette(name);
      },
      true));
  editActions_.push_back(add(
      palettes, "Delete Color Palette",
      [this] {
        const bool yes = QMessageBox::question(this, windowTitle(), "Delete this Color Palette?") == QMessageBox::Yes;
        DeletePalette(yes);
      },
      true));
  QMenu* colour = menuBar->addMenu("Color");
  editActions_.push_back(add(
      colour, "New Color", [this] { NewColour(); }, true,
      "Create a new color swatch and add it to the current user palette."));
  editActions_.push_back(add(
      colour, "Delete Color", [this] { DeleteColour(); }, true, "Delete the current color swatch."));
  add(colour, "Update Color", [this] { UpdateColour(); });
  add(
      colour, "Find Color", [this] { FindColour(); }, true,
      "Open the Find Color window to search for similar colors in the current color library.");
  ConnectHelpLink(*menuBar->addMenu("Help")->addAction("Help Topics"), help_, kColourLibraryHelpLink);
  qobject_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar);
  qobject_cast<QVBoxLayout*>(layout())->insertWidget(0, toolBar);
  // The handlers above read AskSaveName only when triggered, so it may be set last. An empty
  // answer means the user cancelled.
  AskSaveName = [this](const std::string& proposed) {
    QFileDialog dialog(this, "Save Color Library As", QString::fromStdString(proposed), kLibraryFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("ColLib");
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0).toStdString() : std::string();
  };
}

void TColourLibraryDialog::NewPalette(const QString& name) {
  // A negative result means no palette was added, and the tree stays as it is.
  if (editor_.NewPalette(name.toStdU16String()) < 0) return;
  BuildTree();
}

void TColourLibraryDialog::DeletePalette(bool confirmed) {
  const TPalNode* node = nullptr;
  QTreeWidgetItem* item = paletteTree_->currentItem();
  if (item) node = reinterpret_cast<TPalNode*>(item->data(0, Qt::UserRole).value<quintptr>());
  // A vendor node can be selected while lib_.CurrentIndex still names the palette chosen before
  // it; nothing is deleted then. The selected node must be a palette and the library's current
  // one.
  if (!confirmed || !node || node->Kind != pnPalette || !node->Palette ||
      node->Palette.get() != lib_.GetCurrentPalette())
    return;
  editor_.DeletePalette(node->Palette->GetID());
  // Replaces root_ and its nodes, so node must not be used after this call.
  BuildTree();
}

// The new swatch starts from the colour now in the channel panel. Refilling the list loses the
// selection, so the returned row is selected afterwards, which loads it into the details page.
void TColourLibraryDialog::NewColour() {
  const int32_t index = editor_.NewColour(lib_.CurrentIndex, channels_->Colour());
  if (index < 0) return;
  FillColours();
  colourList_->setCurrentItem(colourList_->topLevelItem(index));
}

void TColourLibraryDialog::DeleteColour() {
  if (!editor_.DeleteColour(lib_.CurrentIndex, CurrentColour())) return;
  FillColours();
  // Selecting the first row loads it through LoadColour; a palette that is now empty has no row to
  // select.
  if (colourList_->topLevelItemCount() > 0) colourList_->setCurrentItem(colourList_->topLevelItem(0));
}

void TColourLibraryDialog::UpdateColour() {
  // Read before FillColours clears the list, because the same row is selected again at the end.
  const int row = CurrentColour();
  // The boxes run Code, Name, Vendor, Palette Name, while the struct takes the name first; hence
  // box 1 comes before box 0.
  const TColourDetails details{details_[1]->text().toStdU16String(), details_[0]->text().toStdU16String(),
                               details_[2]->text().toStdU16String(), details_[3]->text().toStdU16String()};
  if (!editor_.UpdateColour(lib_.CurrentIndex, row, details, channels_->Colour())) return;
  FillColours();
  colourList_->setCurrentItem(colourList_->topLevelItem(row));
}

// The target index counts the rows as they stand once the colour has been taken out, so it is also
// the row to select afterwards. DropColour makes that adjustment.
void TColourLibraryDialog::MoveColour(int from, int to) {
  if (!editor_.MoveColour(lib_.CurrentIndex, from, to)) return;
  FillColours();
  colourList_->setCurrentItem(colourList_->topLevelItem(to));
}

// The list needs no refill: DropColour refuses the current palette as a target, so the copy lands
// in a palette that is not on show.
void TColourLibraryDialog::CopyColourTo(int32_t paletteID) {
  editor_.CopyColour(lib_.CurrentIndex, CurrentColour(), paletteID);
}

void TColourLibraryDialog::SelectPaletteAndColor(int32_t paletteID, int32_t colorIndex) {
  if (QTreeWidgetItem* item = PaletteItem(paletteID)) {
    paletteTree_->setCurrentItem(item);
    paletteTree_->scrollToItem(item);
  }
  // Selecting the tree item normally does this already through PaletteChosen, but no signal comes
  // when the item was current before or the palette has no item. Setting the index and filling
  // here covers those cases.
  lib_.CurrentIndex = paletteID;
  FillColours();
  // topLevelItem gives null for an index outside the list, and then no colour is selected.
  if (QTreeWidgetItem* row = colourList_->topLevelItem(colorIndex)) colourList_->setCurrentItem(row);
}

void TColourLibraryDialog::FindColour() {
  TFindColourDialog find(lib_, converter_, editRgb_, help_, this);
  // Only the 24 colour bits are handed over, 0xFF336699 as 0x336699.
  find.SetMatchColor(ScreenColour(converter_, channels_->Colour()) & 0xFFFFFF);
  TMainFormMessages::BeforeModal(this);
  if (find.exec() == QDialog::Accepted && find.Accepted())
    SelectPaletteAndColor(find.Accepted()->PaletteIndex, find.Accepted()->ColorIndex);
}

// Reads the file straight into lib_, then passes the palette index it brought to the server before
// the tree is rebuilt around that palette. When reading fails, the reason is shown and the
// remembered file name, the server's index and the tree are left alone.
bool TColourLibraryDialog::OpenLibrary(const std::string& fileName) {
  std::string message;
  if (!ReadLibraryFile(fileName, lib_, message)) {
    Message(QString::fromStdString(message));
    return false;
  }
  server_.SetCurrentPaletteIndex(lib_.CurrentIndex);
  RememberLibrary(fileName);
  BuildTree();
  return true;
}

bool TColourLibraryDialog::SaveLibrary() {
  // An empty target means the current file may not be written over, as with the default library,
  // so a name is asked for instead. The result is false when the user cancels or the write fails.
  const std::string target = SaveTarget(files_.Current, files_.DefaultLibrary);
  if (!target.empty()) return SaveLibraryAs(target);
  const std::string name = AskSaveName ? AskSaveName(ProposedSaveName(files_.Current, files_.DefaultLibrary)) : "";
  return !name.empty() && SaveLibraryAs(name);
}

bool TColourLibraryDialog::SaveLibraryAs(const std::string& fileName) {
  // Checked here too, because a name typed or picked in the file dialog can again be the default
  // library.
  if (SaveTarget(fileName, files_.DefaultLibrary).empty()) {
    Message("The default color library cannot be replaced; choose another file name.");
    return false;
  }
  try {
    lib_.SaveToFile(fileName);
  } catch (const std::exception& e) {
    Message(QString::fromStdString(std::string("The color library was not saved: ") + e.what()));
    return false;
  }
  // Reached only after a successful write, so a failed save keeps the former current file.
  RememberLibrary(fileName);
  BuildTree();
  return true;
}

// The name counts for this dialog before it is written to the choice file. If that write fails the
// user is told, but the open or save itself still succeeds. With no choice file the name is kept
// in files_ alone.
void TColourLibraryDialog::RememberLibrary(const std::string& fileName) {
  files_.Current = fileName;
  status_->showMessage(QString::fromStdString(fileName));
  if (files_.ChoiceFile.empty()) return;
  try {
    WriteProfileString(files_.ChoiceFile, kColorLibIniSection, kColorLibIniKey, fileName);
  } catch (const std::exception& e) {
    Message(QString::fromStdString(std::string("The library choice was not saved: ") + e.what()));
  }
}

void TColourLibraryDialog::AcceptClicked() {
  // The question comes only when there are changes; answering No still closes the dialog as
  // accepted.
  if (Modified() && QMessageBox::question(this, windowTitle(), "Save changes to Library?") == QMessageBox::Yes)
    SaveLibrary();
  accept();
}

}  // namespace zn
