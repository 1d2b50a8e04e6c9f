// File > Import in the document editor: the action chooses a file through
// the application's dialog, and the filter's objects wait in the paste mode
// as one group named after the file; a damaged file warns and leaves the
// document and the paste list alone.
#include "app/import_commands/import_command_group.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/api/edit_ids.h"
#include "app/app_dialogs.h"
#include "app/clipboard/clipboard_fixture.h"
#include "app/doc_editor/doc_editor.h"
#include "app/import_commands/app_import_host.h"
#include "document/group/zn_group_obj.h"
#include "foundation/data/data_action.h"
#include "foundation/text/utf_text.h"
#include "geometry/fill/fill_kinds.h"
#include "import/filters/generic_clip_filter.h"
#include "import/filters/standard_filters.h"

namespace zn::test {
namespace {

namespace fs = std::filesystem;

// Answers the open dialog with the queued names and records messages.
class TImportDialogs final : public IAppDialogs {
 public:
  TMsgResult MessageBox(const std::string& text, const std::string&, TMsgKind kind, TMsgButtons) override {
    Messages.push_back(text);
    Kinds.push_back(kind);
    return TMsgResult::Ok;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  // Each call takes the name at the front of the queue, and an empty queue answers nullopt, as a
  // cancelled dialog would. The request is recorded before that check, so its title and filter can
  // be examined in both cases.
  std::optional<std::string> OpenFileName(const TFileDialogRequest& request) override {
    Requests.push_back(request);
    if (FileNames.empty()) return std::nullopt;
    std::string name = FileNames.front();
    FileNames.erase(FileNames.begin());
    return name;
  }
  std::optional<std::string> SaveFileName(const TFileDialogRequest&) override { return std::nullopt; }
  void CloseFlyouts() override {}

  std::vector<std::string> FileNames, Messages;
  std::vector<TMsgKind> Kinds;
  std::vector<TFileDialogRequest> Requests;
};

// Runs the import through a real document editor and the standard filters; only the dialogs are
// replaced. The files to import are written into a folder of their own, and what the import leaves
// behind is read from state.
class ImportCommands : public ClipboardFixture {
 protected:
  void SetUp() override {
    // The base fixture has to go first, because state is dereferenced right below.
    ClipboardFixture::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("zn_import_cmd_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    state->Dialogs = &dialogs;
    RegisterStandardFilters(registry, &host);
    TDocEditorServices services;
    services.Imports = &registry;
    editor = MakeRef<TDocEditor>(*state, services);
  }
  void TearDown() override {
    // The editor was built on state and holds the registry's address, so it is let go before the
    // base fixture's own teardown.
    editor.Reset();
    fs::remove_all(folder);
    ClipboardFixture::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before its path is handed out. Binary mode keeps line ends and control bytes
    // exactly as given.
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  }
  // Looks the import up among the actions the editor publishes and runs it from there. A failed
  // assertion leaves only this helper, and the calling test goes on with its own checks.
  void RunImport() {
    TActionDatalist list;
    editor->PublishActions(list);
    auto* action = dynamic_cast<TDataAction*>(list.Find(kActImportFile));
    ASSERT_TRUE(action);
    action->Action(nullptr);
  }

  fs::path folder;
  TImportDialogs dialogs;
  // The lambda asks for state at each call, so the host can be built with the fixture, before
  // SetUp has run.
  TAppImportHost host{[this] { return state.get(); }, nullptr};
  TImportFilterReg registry{&host, {}};
  TRef<TDocEditor> editor;
};

TEST_F(ImportCommands, ImportedObjectsWaitInThePasteModeAsOneNamedGroup) {
  TZnDocument* doc = state->GetActiveDocument();
  ASSERT_TRUE(doc);
  const int32_t before = PageOf(doc)->GetChildCount();
  // In DXF, codes 10 and 20 give a line's start and 11 and 21 its end: one line runs from (0,0) to
  // (4,0), the other from (0,1) to (4,3).
  dialogs.FileNames = {Write("Two Lines.dxf",
                             "0\nSECTION\n2\nENTITIES\n"
                             "0\nLINE\n10\n0\n20\n0\n11\n4\n21\n0\n"
                             "0\nLINE\n10\n0\n20\n1\n11\n4\n21\n3\n"
                             "0\nENDSEC\n0\nEOF\n")};
  RunImport();
  ASSERT_EQ(dialogs.Requests.size(), 1u);
  EXPECT_EQ(dialogs.Requests[0].Title, kImportFileTitle);
  EXPECT_NE(dialogs.Requests[0].Filter.find("DXF - AutoCad|*.dxf"), std::string::npos);
  EXPECT_TRUE(dialogs.Messages.empty());

  ASSERT_EQ(state->PasteList.size(), 1u);
  auto* group = dynamic_cast<TZnGroupObj*>(state->PasteList[0].get());
  ASSERT_TRUE(group);
  EXPECT_EQ(Utf16ToUtf8(group->GetState(false).Name.GetText()), "Two Lines.dxf");
  ASSERT_EQ(group->GetChildCount(), 2);
  auto* line = dynamic_cast<TznCurveObj*>(group->GetChildObj(0));
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->GetCurve()->Closed);
  EXPECT_EQ(line->GetFillData().FillStyle->GetFillRef(), kBuiltInColorFillRef) << "black hairline";
  // 4 drawing units wide and 3 high: 40 by 30 mm (the bounds of a line take
  // in a little of its hairline).
  const TRect2D r = RectUnion(line->GetBounds(nullptr),
                              dynamic_cast<TznCurveObj*>(group->GetChildObj(1))->GetBounds(nullptr));
  // The flat first line adds no height and the second spans only y 1 to 3, so it takes both to
  // reach 3 units. At 10 mm a unit that makes 40 by 30.
  EXPECT_NEAR(RectWidth(r), 40, 0.2);
  EXPECT_NEAR(RectHeight(r), 30, 0.2);
  EXPECT_EQ(state->GetActiveEditModeID(), kModePaste);
  EXPECT_EQ(PageOf(doc)->GetChildCount(), before) << "nothing lands before it is put down";
}

TEST_F(ImportCommands, ADamagedFileWarnsAndChangesNothing) {
  TZnDocument* doc = state->GetActiveDocument();
  ASSERT_TRUE(doc);
  const int32_t before = PageOf(doc)->GetChildCount();
  // The file exists and can be opened, so the warning must come from its content and not from a
  // missing path.
  const std::string file = Write("bad.plt", "IN;SP1;PA10.5,3;\x01\x02");
  dialogs.FileNames = {file};
  RunImport();
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0], FileNotRecognizedText(file));
  // MessageBox fills Messages and Kinds together, so the size check above covers this index too.
  EXPECT_EQ(dialogs.Kinds[0], TMsgKind::Warning);
  EXPECT_TRUE(state->PasteList.empty());
  EXPECT_EQ(PageOf(doc)->GetChildCount(), before);
}

}  // namespace
}  // namespace zn::test
