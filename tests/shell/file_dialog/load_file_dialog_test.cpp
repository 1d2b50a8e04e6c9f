/*
 * Drives the open and save dialog the way a user does, with keys, clicks and navigation calls, and
 * reads the outcome from result(), ResultFile() and the shown names. Most tests use Shown, which
 * sets up a dialog and shows it without a modal loop, so the test keeps control between steps. The
 * fixture's folder and thumbnail store are shared by the dialogs of one test. Only the last test
 * goes through ExecuteLoadFileDialog, where a real modal loop runs and a timer has to end it.
 */
#include "shell/file_dialog/load_file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "drawing/thumbnails/thumbnail_store.h"
#include "shell/file_dialog/file_list_model.h"
#include "shell/file_dialog/preview_pane.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::TTempFolder;
using test::WriteTextFile;
using V = std::vector<std::string>;

// A folder with Sub/, Sign.zDoc, b.zDoc, pic.png and note.txt.
class LoadFileDialog : public ::testing::Test {
 protected:
  // Only pic.png holds a real picture. The zDoc files hold plain text and yield no thumbnail,
  // which the thumbnail test relies on when it waits for a single stored one.
  void SetUp() override {
    fs::create_directory(folder_ / "Sub");
    WriteTextFile(folder_ / "Sign.zDoc", "not really a document");
    WriteTextFile(folder_ / "b.zDoc", "b");
    WriteTextFile(folder_ / "note.txt", "n");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(QString::fromStdString(folder_ / "pic.png"));
  }

  // The dialog shown on the folder, without a modal loop.
  std::unique_ptr<TLoadFileFrm> Shown(const std::string& filter = "All files (*.*)|*.*", bool save = false) {
    auto dialog = std::make_unique<TLoadFileFrm>(store_);
    dialog->SetFilter(filter);
    dialog->SetSaveMode(save);
    dialog->SetFolders(folder_.Path(), "");
    dialog->show();
    // Lets the events raised by showing the dialog run before a test looks at it.
    QCoreApplication::processEvents();
    return dialog;
  }

  // The box is cleared first because selecting a file writes its name there, and typed keys would
  // otherwise add to it.
  static void TypeAndEnter(TLoadFileFrm& dialog, const std::string& text) {
    QLineEdit* edit = dialog.NameBox()->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, QString::fromStdString(text));
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // Without a name this ends in a slash, which is the form CurrentFolder() returns.
  std::string Folder(const std::string& name = {}) const { return folder_.Path() + "/" + name; }

  TTempFolder folder_;
  std::shared_ptr<TThumbnailStore> store_ = std::make_shared<TThumbnailStore>();
};

TEST_F(LoadFileDialog, TypingANameAndEnterChoosesTheFileInTheListedFolder) {
  auto dialog = Shown();
  EXPECT_EQ(dialog->CurrentFolder(), Folder());
  TypeAndEnter(*dialog, "b.zDoc");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->ResultFile(), Folder("b.zDoc"));
}

TEST_F(LoadFileDialog, DoubleClickOnAFileChoosesItAndOnAFolderOpensIt) {
  auto dialog = Shown();
  // The view the dialog starts in leaves folders out, so Sub could not be clicked there.
  dialog->SetView(lfvList);
  QListView* list = dialog->IconList();
  // Finds the row from the position in ShownNames(), so it relies on the model having the same
  // order. An unknown name gives a row past the end and so an invalid index.
  auto rowOf = [&](const std::string& name) {
    const V names = dialog->ShownNames();
    list->doItemsLayout();  // the view lays its items out lazily
    return list->model()->index(int(std::find(names.begin(), names.end(), name) - names.begin()), 0);
  };
  auto doubleClick = [&](const std::string& name) {
    const QPoint at = list->visualRect(rowOf(name)).center();
    // A plain click comes first, as with a real mouse, so the item is already the pressed one when
    // the double click arrives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  };
  doubleClick("Sub");
  EXPECT_EQ(dialog->CurrentFolder(), Folder("Sub/"));
  // Opening a folder by double click enters the history, so Back returns to the folder that holds
  // pic.png.
  dialog->Back();
  doubleClick("pic.png");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->ResultFile(), Folder("pic.png"));
}

TEST_F(LoadFileDialog, ViewsSwitchAndOnlyThumbnailsLeaveFoldersOut) {
  auto dialog = Shown();
  // Names sort without regard to case, which puts Sign.zDoc after pic.png.
  struct Case {
    int32_t View;
    V Names;
    bool Details;
  } cases[] = {
      {lfvIcons, {"Sub", "b.zDoc", "note.txt", "pic.png", "Sign.zDoc"}, false},
      {lfvDetails, {"Sub", "b.zDoc", "note.txt", "pic.png", "Sign.zDoc"}, true},
      {lfvThumbnails, {"b.zDoc", "note.txt", "pic.png", "Sign.zDoc"}, false},
      {lfvList, {"Sub", "b.zDoc", "note.txt", "pic.png", "Sign.zDoc"}, false},
  };
  for (const Case& c : cases) {
    dialog->SetView(c.View);
    EXPECT_EQ(dialog->ShownNames(), c.Names) << c.View;
    EXPECT_EQ(dialog->DetailsList()->isVisibleTo(dialog.get()), c.Details) << c.View;
    EXPECT_EQ(dialog->IconList()->viewMode(), c.View == lfvList || c.View == lfvDetails ? QListView::ListMode : QListView::IconMode);
    EXPECT_EQ(dialog->CountLabel()->text().toStdString(), "File Count: " + std::to_string(c.Names.size()));
  }
  // A column click sorts by it, a second one reverses.
  dialog->SortByColumn(fscSize);
  // The first call sorts by size with the folder on top, and the second turns the whole list
  // round, which leaves Sub at the end.
  dialog->SortByColumn(fscSize);
  EXPECT_EQ(dialog->ShownNames().back(), "Sub");
}

TEST_F(LoadFileDialog, TheFilterBoxNarrowsTheList) {
  auto dialog = Shown(kLoadFileDefaultFilter);
  EXPECT_EQ(dialog->ShownNames(), (V{"b.zDoc", "Sign.zDoc"}));
  const int images = dialog->FilterBox()->findText("Images");
  ASSERT_GE(images, 0);
  dialog->SetFilterIndex(images);
  EXPECT_EQ(dialog->ShownNames(), V{"pic.png"});
  dialog->SetFilterIndex(dialog->FilterBox()->findText("All files (*.*)"));
  // Four and not five, since the starting view does not show Sub.
  EXPECT_EQ(dialog->ShownNames().size(), 4u);
}

TEST_F(LoadFileDialog, HistoryGoesBackAndForwardAndANewFolderEndsTheForwardList) {
  for (const char* name : {"A", "B", "C", "D"}) fs::create_directory(folder_ / name);
  auto dialog = Shown();
  // From C, Back gives B and Next gives C again. After a second Back, C is waiting in the forward
  // list, and going to D has to drop it.
  for (const char* name : {"A", "B", "C"}) dialog->NavigateTo(Folder(name));
  dialog->Back();
  EXPECT_EQ(dialog->CurrentFolder(), Folder("B/"));
  EXPECT_TRUE(dialog->NextButton()->isEnabled());
  dialog->Next();
  EXPECT_EQ(dialog->CurrentFolder(), Folder("C/"));
  dialog->Back();
  dialog->NavigateTo(Folder("D"));
  EXPECT_TRUE(dialog->ForwardList().empty());
  EXPECT_FALSE(dialog->NextButton()->isEnabled());
  dialog->UpOneLevel();
  EXPECT_EQ(dialog->CurrentFolder(), Folder());
  // The tree must follow the navigation and stand on the folder now listed.
  EXPECT_EQ(dialog->FolderTree()->currentIndex().data().toString(), QString::fromStdString(fs::path(folder_.Path()).filename().string()));
}

TEST_F(LoadFileDialog, TypedFolderNamesOpenTheFolderWithoutChangingTheHistory) {
  auto dialog = Shown();
  // This is a copy, so it keeps the state from before the folder was typed.
  const V history = dialog->BackList();
  TypeAndEnter(*dialog, "Sub");
  EXPECT_EQ(dialog->CurrentFolder(), Folder("Sub/"));
  EXPECT_EQ(dialog->BackList(), history);
  // 0 means the dialog was not accepted: Enter on a folder name only changes the listing.
  EXPECT_EQ(dialog->result(), 0);
}

TEST_F(LoadFileDialog, OpenTakesTypedPathsOnlyWhenTheFileExistsAndTheFilterNamesItsExtension) {
  auto dialog = Shown("ZNX Files|*.zDoc;*.zLogo");
  // note.txt exists but the filter does not name its extension, while missing.zDoc has a fitting
  // extension but no file. Either one leaves the dialog open.
  TypeAndEnter(*dialog, "note.txt");
  TypeAndEnter(*dialog, "missing.zDoc");
  EXPECT_EQ(dialog->result(), 0);
  dialog->NavigateTo(Folder("Sub"));
  // The full path is taken as it stands, although the dialog is listing Sub at that moment.
  TypeAndEnter(*dialog, Folder("Sign.zDoc"));
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->ResultFile(), Folder("Sign.zDoc"));
}

TEST_F(LoadFileDialog, SaveGivesTheFilterExtensionAndAsksBeforeReplacing) {
  auto dialog = Shown("ZDocs (*.zDoc)|*.zDoc", true);
  std::vector<std::string> asked;
  bool answer = false;
  // Both variables are captured by reference, so setting answer later changes the reply without
  // installing a new function.
  dialog->SetConfirmOverwrite([&](const std::string& name) {
    asked.push_back(name);
    return answer;
  });
  TypeAndEnter(*dialog, "Sign");
  // The typed name had no extension, and the question already carries the completed path. The
  // refusal keeps the dialog open for another try.
  EXPECT_EQ(asked, V{Folder("Sign.zDoc")});
  EXPECT_EQ(dialog->result(), 0);
  answer = true;
  TypeAndEnter(*dialog, "Sign");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->ResultFile(), Folder("Sign.zDoc"));

  auto fresh = Shown("ZDocs (*.zDoc)|*.zDoc", true);
  fresh->SetConfirmOverwrite([&](const std::string& name) { return asked.push_back(name), false; });
  TypeAndEnter(*fresh, "New.txt");
  // The filter's extension replaces .txt. New.zDoc does not exist, so no question is asked and the
  // count stays at the two from the first dialog.
  EXPECT_EQ(fresh->ResultFile(), Folder("New.zDoc"));
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(LoadFileDialog, RecentFilesOpenWithoutTheTreeInTheirOwnOrder) {
  TLoadFileFrm dialog(store_);
  dialog.SetFilter("zDoc Files|*.zDoc");
  dialog.SetRecentFiles({Folder("Sign.zDoc"), Folder("gone.zDoc"), Folder("b.zDoc")});
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.RootBox()->currentText(), "Recent Files");
  EXPECT_FALSE(dialog.FolderTree()->isVisible());
  // Sign.zDoc comes before b.zDoc as in the given list, where sorting by name would swap them. The
  // file that no longer exists is left out.
  EXPECT_EQ(dialog.ShownNames(), (V{"Sign.zDoc", "b.zDoc"}));
}

TEST_F(LoadFileDialog, ThumbnailsArriveFromTheWorkersAndTheImagePreviewDescribesThePicture) {
  auto dialog = Shown();
  ASSERT_TRUE(dialog->SetMode(lfmImages));
  dialog->ShowPreview(true);
  // Forces the list to paint now, so that the visible items ask for their thumbnails.
  dialog->IconList()->viewport()->repaint();
  // The workers deliver later, so this check keeps running the event loop until the count fits or
  // the wait times out.
  QTRY_COMPARE(store_->Count(), size_t(1));
  const V names = dialog->ShownNames();
  const int row = int(std::find(names.begin(), names.end(), "pic.png") - names.begin());
  dialog->IconList()->setCurrentIndex(dialog->IconList()->model()->index(row, 0));
  EXPECT_EQ(dialog->NameBox()->currentText(), "pic.png");
  EXPECT_EQ(dialog->ImagePreview()->SizeText(), "40 x 20 pixels");
  EXPECT_EQ(dialog->ImagePreview()->TypeText(), "PNG Image");
  auto* entry = static_cast<TFileCache*>(dialog->IconList()->model()->index(row, 0).data(TFileListModel::kEntryRole).value<void*>());
  QTRY_VERIFY(entry->HasThumbnail());
}

TEST(ExecuteLoadFileDialog, CancelAndUnknownModesGiveNoFile) {
  TTempFolder cache;
  test::TScopedEnv env;
  // Points the cache at a temporary folder, so the test neither reads nor fills the user's own.
  env.Set("XDG_CACHE_HOME", cache.Path());
  std::string fileName = "kept";
  // Mode 7 is refused before a dialog opens, and the caller's file name stays untouched.
  EXPECT_FALSE(ExecuteLoadFileDialog(cache.Path(), "", "", fileName, nullptr, 0, 7, false, false));
  EXPECT_EQ(fileName, "kept");
  // The next call blocks in its modal loop, so the Escape key has to be queued beforehand and is
  // sent from inside that loop.
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) QTest::keyClick(modal, Qt::Key_Escape);
  });
  EXPECT_FALSE(ExecuteLoadFileDialog(cache.Path(), "", "", fileName, nullptr, 0, lfmDocuments, false, false));
  // Cancelling clears the file name, unlike an unknown mode, which leaves it alone.
  EXPECT_EQ(fileName, "");
}

}  // namespace
}  // namespace zn
