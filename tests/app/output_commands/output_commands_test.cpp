// The output commands: what the dialogs receive, the cut's hand-over to the
// cut spooler (only after spool files were written, the maker released
// however the cut ends), the RIP dialog only for artwork, and a message for
// every road that ends without output.
#include "app/output_commands/output_commands.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/doc_editor/doc_action_table.h"
#include "app/page_commands/page_command_fixture.h"
#include "document/output_tree/cmf_file.h"
#include "foundation/data/data_list.h"
#include "output/cut_maker_fixture.h"

namespace zn::test {
namespace {

// Turns each dialog call into one line of text, so a single comparison of Calls checks the order
// of the calls together with their arguments.
class TRecordingOutputDialogs final : public IOutputDialogs {
 public:
  void ShowPrintDialog(int32_t dialogID, TznPageObj* page, TZnDocument* doc) override {
    Calls.push_back("print " + std::to_string(dialogID) + Ids(page, doc));
  }
  void ShowCutFileManager(int32_t dialogID, int32_t mode, TznPageObj* page, TZnDocument* doc) override {
    Calls.push_back("cut " + std::to_string(dialogID) + " " + std::to_string(mode) + Ids(page, doc));
  }
  void ShowRipTileDialog(TcmfFile&) override { Calls.push_back("rip"); }
  // Tells only whether each pointer was set: a page with a document gives " page doc", a null page
  // with a document gives " - doc".
  static std::string Ids(TznPageObj* page, TZnDocument* doc) {
    return std::string(page ? " page" : " -") + (doc ? " doc" : " -");
  }
  std::vector<std::string> Calls;
};

// A page source whose curves cannot be read.
class TFailingCutPage final : public TInterfacedObj, public ICutPageSource {
 public:
  TPoint2D GetPageSize() const override { return {210, 297}; }
  // One child is reported so that the cut maker has something to read and arrives at the curves
  // that throw.
  int32_t GetChildCount() const override { return 1; }
  std::vector<TGeoCurvePtr> GetChildCurves(int32_t) override { throw std::runtime_error("unreadable"); }
  int32_t ResolveChildFill(int32_t, int32_t fill) override { return fill; }
  bool HasDocument() const override { return true; }
  bool HasSelection() const override { return false; }
  bool IsChildSelected(int32_t) const override { return false; }
  int32_t GetChildTag(int32_t) const override { return 0; }
  void SetChildTag(int32_t, int32_t) override {}
  void DrawPage(TDrawSurface&) override {}
  void DrawChild(int32_t, TDrawSurface&) override {}
  bool FillToColor(int32_t, uint32_t&) const override { return false; }
  bool FillToName(int32_t, std::string&) const override { return false; }
};

// Builds the output commands on recorders: output keeps started programs and shown messages,
// outputDialogs the dialog calls, and modes the mode of each cut maker asked for.
class OutputCommands : public PageCommandFixture {
 protected:
  // Without a cutPage the cut maker sees a page with no children. The services capture this, so
  // the commands must not outlive the fixture. They read host.Doc and host.Page when called, which
  // lets a test change either between two commands.
  TOutputCommands Commands(TRef<ICutPageSource> cutPage = nullptr) {
    TOutputCommandServices services;
    services.ActiveDocument = [this] { return host.Doc; };
    services.ActivePage = [this] { return host.Page; };
    services.Dialogs = &outputDialogs;
    services.AppDialogs = &appDialogs;
    services.Output = [this] { return output.Services(temp.Path() + "/spool/"); };
    // The lambda holds its own reference to cutPage, so the page source lives at least as long as
    // the services do. The release test depends on this when it counts references.
    services.MakeCutMaker = [this, cutPage](TZnDocument*, int32_t mode, TznPageObj*) {
      modes.push_back(mode);
      TRef<TCutMaker> maker = TCutMaker::Create(cutPage ? cutPage : TFakeCutPage::Make({}), mode);
      maker->Clock = &FixedCutClock;
      return maker;
    };
    return TOutputCommands(services);
  }
  std::vector<std::string> Started() const {
    std::vector<std::string> programs;
    for (const auto& start : output.Starts) programs.push_back(start.Program);
    return programs;
  }
  // One child with one square of 50 by 50, enough for a cut to write a file. It is static so that
  // a lambda without captures can call it too.
  static TRef<ICutPageSource> SquarePage() {
    return TFakeCutPage::Make({TFakeChild{{TFakeShape{{10, 10, 60, 60}, 0x000000FF}}}});
  }

  TTempFolder temp;
  TRecordedOutput output;
  TRecordingOutputDialogs outputDialogs;
  std::vector<int32_t> modes;
};

TEST_F(OutputCommands, CuttingAnEmptyPageWritesNothingStartsNoSpoolerAndSaysSo) {
  EXPECT_FALSE(Commands().CutPage());
  EXPECT_FALSE(Commands().ContourCutPage());
  // With an error code the iterator becomes the end iterator when the folder is missing instead of
  // throwing, so the loop passes whether or not the spool folder was ever made.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path() + "/spool", error))
    EXPECT_NE(entry.path().extension(), ".Cut") << entry.path();
  EXPECT_TRUE(output.Starts.empty());
  EXPECT_EQ(output.Texts(), (std::vector<std::string>{kNothingOnPageToCut, kNoContourOnPage}));
  // A maker was asked for in both runs, so the page is found empty only after the maker exists,
  // and each command passes its own mode.
  EXPECT_EQ(modes, (std::vector<int32_t>{cmCut, cmContourCut}));
}

TEST_F(OutputCommands, CutWritesIntoTheServicesSpoolFolderAndStartsTheSpoolerOnTheFiles) {
  EXPECT_TRUE(Commands(SquarePage()).CutPage());
  ASSERT_EQ(Started(), std::vector<std::string>{"/opt/cut-spooler"});
  const std::vector<std::string>& files = output.Starts[0].Arguments;
  ASSERT_EQ(files.size(), 1u);
  // The folder was given with a slash at its end, but parent_path returns it without one, so the
  // expected path is written without it.
  EXPECT_EQ(std::filesystem::path(files[0]).parent_path(), std::filesystem::path(temp.Path() + "/spool"));
  EXPECT_TRUE(std::filesystem::exists(files[0]));
  EXPECT_TRUE(output.Shown.empty());
}

TEST_F(OutputCommands, TheCutMakerIsReleasedWhenCuttingThrows) {
  auto failing = MakeRef<TFailingCutPage>();
  // Counted while only the test's own handle exists; any reference left over after the cut shows
  // up as a higher number.
  const int32_t before = failing->RefCount();
  {
    // The block ends the life of the commands, and with them the reference their MakeCutMaker
    // lambda holds. Without it the count below would still include that one and say nothing about
    // the maker.
    TOutputCommands commands = Commands(TRef<ICutPageSource>(failing));
    EXPECT_THROW(commands.CutPage(), std::runtime_error);
  }
  EXPECT_EQ(failing->RefCount(), before);
  EXPECT_TRUE(output.Starts.empty());
}

TEST_F(OutputCommands, EveryCutFailureIsShown) {
  // The spooler does not start: the job stays and the user is told.
  output.StartWorks = false;
  EXPECT_FALSE(Commands(SquarePage()).CutPage());
  ASSERT_EQ(output.Shown.size(), 1u);
  EXPECT_NE(output.Shown[0].first.find("Cut Spooler Program"), std::string::npos);
  EXPECT_EQ(output.Shown[0].second, TOutputMessageKind::Error);
  // The spool folder cannot be made: the cut maker's message is shown.
  output.Shown.clear();
  // A plain file now stands where a parent folder is needed, so nothing can be created beneath it.
  test::WriteTextFile(temp.Path() + "/file", "x");
  TOutputCommandServices services;
  services.ActiveDocument = [this] { return host.Doc; };
  services.Output = [this] { return output.Services(temp.Path() + "/file/spool/"); };
  services.MakeCutMaker = [](TZnDocument*, int32_t mode, TznPageObj*) {
    return TCutMaker::Create(SquarePage(), mode);
  };
  EXPECT_FALSE(TOutputCommands(services).CutPage());
  ASSERT_EQ(output.Shown.size(), 1u);
  // StartWorks is still false here, so a failed start would be reported as well. The words "job
  // counter" show that the cut ended earlier, while preparing the spool folder.
  EXPECT_NE(output.Shown[0].first.find("job counter"), std::string::npos) << output.Shown[0].first;
}

TEST_F(OutputCommands, SpoolerActionsStartTheirProgramsWithoutWritingAnything) {
  TOutputCommands commands = Commands();
  commands.OutputActionHandler(kActionStartCutSpooler)(nullptr);
  commands.OutputActionHandler(kActionStartRipSpooler)(nullptr);
  EXPECT_EQ(Started(), (std::vector<std::string>{"/opt/cut-spooler", "/opt/rip-spooler"}));
  EXPECT_TRUE(output.Starts[0].Arguments.empty());
  // No mode was recorded, so no cut maker was created for either action.
  EXPECT_TRUE(modes.empty());
}

TEST_F(OutputCommands, DialogsGetTheirIdsModeAndThePage) {
  TOutputCommands commands = Commands();
  commands.ShowPrintDialog();
  commands.ShowCutFileManager();
  // The same commands object is used again: the page is asked for at each call, so the third line
  // of Calls shows " -" in its place.
  host.Page = nullptr;
  commands.ShowPrintDialog();
  EXPECT_EQ(outputDialogs.Calls,
            (std::vector<std::string>{"print 260 page doc", "cut 270 0 page doc", "print 260 - doc"}));
  // One close for each of the three dialog calls, the one without a page included.
  EXPECT_EQ(appDialogs.FlyoutCloses, 3);
}

TEST_F(OutputCommands, AnEmptyPageSentToTheRipShowsNoDialogButSaysSo) {
  Commands().SendToRip();
  EXPECT_TRUE(outputDialogs.Calls.empty());
  EXPECT_EQ(output.Texts(), std::vector<std::string>{kNothingForTheRip});
}

TEST_F(OutputCommands, ArtworkGoesToTheRipDialog) {
  TOutputCommandServices services;
  services.ActiveDocument = [this] { return host.Doc; };
  services.ActivePage = [this] { return host.Page; };
  services.Dialogs = &outputDialogs;
  // An empty file is enough, because the recording dialog never looks inside it; what counts is
  // that the builder returned something. The test before this one sets no builder and gets a
  // message instead.
  services.BuildArtwork = [](TznPageObj*) { return MakeRef<TcmfFile>(); };
  TOutputCommands(services).SendToRip();
  EXPECT_EQ(outputDialogs.Calls, std::vector<std::string>{"rip"});
}

TEST_F(OutputCommands, RipSelectedOnlySaysSo) {
  Commands().RipSelected();
  EXPECT_EQ(appDialogs.Messages, std::vector<std::string>{kRipSelectedPlaceholder});
}

TEST_F(OutputCommands, OutputActionsNeedADocumentExceptTheSpoolers) {
  TDataList list;
  // The document is taken away before the first registration and put back before the second, so
  // both go through the same list and the cut action can only have come from the second.
  host.Doc = nullptr;
  Commands().RegisterOutputActions(list, true);
  EXPECT_TRUE(list.Contains(kActionStartCutSpooler));
  EXPECT_TRUE(list.Contains(kActionStartRipSpooler));
  EXPECT_FALSE(list.Contains(kActionCutPage));
  host.Doc = doc.get();
  Commands().RegisterOutputActions(list, true);
  EXPECT_TRUE(list.Contains(kActionCutPage));
  EXPECT_TRUE(list.Contains(kActionSendToRip));
}

}  // namespace
}  // namespace zn::test
