// The output commands: what the dialogs receive, the cut's hand-over to the
// cut spooler (only after spool files were written, the maker released
// however the cut ends), the RIP dialog only for artwork, and where the
// spooler programs are looked for.
#include "app/output_commands/output_commands.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/doc_editor/doc_action_table.h"
#include "app/page_commands/page_command_fixture.h"
#include "document/output_tree/cmf_file.h"
#include "foundation/data/data_list.h"
#include "platform/settings_store.h"
#include "output/cut_maker_fixture.h"

namespace zn::test {
namespace {

class TRecordingLauncher final : public IProgramLauncher {
 public:
  bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string& error) override {
    Programs.push_back(program);
    Arguments = arguments;
    if (!Works) error = "no such file";
    return Works;
  }
  std::vector<std::string> Programs;
  std::vector<std::string> Arguments;
  bool Works = true;
};

class TRecordingOutputDialogs final : public IOutputDialogs {
 public:
  void ShowPrintDialog(int32_t dialogID, TznPageObj* page, TZnDocument* doc) override {
    Calls.push_back("print " + std::to_string(dialogID) + Ids(page, doc));
  }
  void ShowCutFileManager(int32_t dialogID, int32_t mode, TznPageObj* page, TZnDocument* doc) override {
    Calls.push_back("cut " + std::to_string(dialogID) + " " + std::to_string(mode) + Ids(page, doc));
  }
  void ShowRipTileDialog(TcmfFile&) override { Calls.push_back("rip"); }
  static std::string Ids(TznPageObj* page, TZnDocument* doc) {
    return std::string(page ? " page" : " -") + (doc ? " doc" : " -");
  }
  std::vector<std::string> Calls;
};

// A page source whose curves cannot be read.
class TFailingCutPage final : public TInterfacedObj, public ICutPageSource {
 public:
  TPoint2D GetPageSize() const override { return {210, 297}; }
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

class OutputCommands : public PageCommandFixture {
 protected:
  void SetUp() override {
    PageCommandFixture::SetUp();
    SetCutMessages(&cutMessages);
  }
  void TearDown() override {
    SetCutMessages(nullptr);
    PageCommandFixture::TearDown();
  }

  TOutputCommands Commands(TRef<ICutPageSource> cutPage = nullptr) {
    TOutputCommandServices services;
    services.ActiveDocument = [this] { return host.Doc; };
    services.ActivePage = [this] { return host.Page; };
    services.Dialogs = &outputDialogs;
    services.Launcher = &launcher;
    services.SettingsFile = temp.Path() + "/settings.ini";
    services.ProgramFolder = "/opt/zantrel/bin";
    services.MakeCutMaker = [this, cutPage](TZnDocument*, int32_t mode, TznPageObj*) {
      modes.push_back(mode);
      TRef<TCutMaker> maker = TCutMaker::Create(cutPage ? cutPage : TFakeCutPage::Make({}), mode);
      maker->SpoolFolderOverride = temp.Path() + "/spool/";
      maker->Clock = &FixedCutClock;
      return maker;
    };
    return TOutputCommands(services);
  }
  static TRef<ICutPageSource> SquarePage() {
    return TFakeCutPage::Make({TFakeChild{{TFakeShape{{10, 10, 60, 60}, 0x000000FF}}}});
  }

  TTempFolder temp;
  TRecordingLauncher launcher;
  TRecordingOutputDialogs outputDialogs;
  TRecordedMessages cutMessages;
  std::vector<int32_t> modes;
};

TEST_F(OutputCommands, CuttingAnEmptyPageWritesNothingAndStartsNoSpooler) {
  EXPECT_FALSE(Commands().CutPage());
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path() + "/spool", error))
    EXPECT_NE(entry.path().extension(), ".Cut") << entry.path();
  EXPECT_TRUE(launcher.Programs.empty());
}

TEST_F(OutputCommands, CutStartsTheSpoolerOnTheWrittenFiles) {
  EXPECT_TRUE(Commands(SquarePage()).CutPage());
  ASSERT_EQ(launcher.Programs, std::vector<std::string>{"/opt/zantrel/bin/CutSpoolerZn3"});
  ASSERT_FALSE(launcher.Arguments.empty());
  EXPECT_TRUE(std::filesystem::exists(launcher.Arguments[0]));
  EXPECT_EQ(modes, std::vector<int32_t>{cmCut});
}

TEST_F(OutputCommands, ContourCutPassesModeOne) {
  Commands().ContourCutPage();
  EXPECT_EQ(modes, std::vector<int32_t>{cmContourCut});
  EXPECT_TRUE(launcher.Programs.empty());
}

TEST_F(OutputCommands, TheCutMakerIsReleasedWhenCuttingThrows) {
  auto failing = MakeRef<TFailingCutPage>();
  const int32_t before = failing->RefCount();
  {
    TOutputCommands commands = Commands(TRef<ICutPageSource>(failing));
    EXPECT_THROW(commands.CutPage(), std::runtime_error);
  }
  EXPECT_EQ(failing->RefCount(), before);
  EXPECT_TRUE(launcher.Programs.empty());
}

TEST_F(OutputCommands, AFailedSpoolerStartIsReported) {
  launcher.Works = false;
  EXPECT_FALSE(Commands(SquarePage()).CutPage());
  ASSERT_EQ(appDialogs.Messages.size(), 1u);
  EXPECT_NE(appDialogs.Messages[0].find("CutSpooler"), std::string::npos);
}

TEST_F(OutputCommands, SpoolerActionsStartTheirProgramsWithoutWritingAnything) {
  TOutputCommands commands = Commands();
  commands.OutputActionHandler(kActionStartCutSpooler)(nullptr);
  commands.OutputActionHandler(kActionStartRipSpooler)(nullptr);
  EXPECT_EQ(launcher.Programs,
            (std::vector<std::string>{"/opt/zantrel/bin/CutSpoolerZn3", "/opt/zantrel/bin/RipSpoolerZn3"}));
  EXPECT_TRUE(launcher.Arguments.empty());
  EXPECT_TRUE(modes.empty());
}

TEST_F(OutputCommands, DialogsGetTheirIdsModeAndThePage) {
  TOutputCommands commands = Commands();
  commands.ShowPrintDialog();
  commands.ShowCutFileManager();
  host.Page = nullptr;
  commands.ShowPrintDialog();
  EXPECT_EQ(outputDialogs.Calls,
            (std::vector<std::string>{"print 260 page doc", "cut 270 0 page doc", "print 260 - doc"}));
  EXPECT_EQ(appDialogs.FlyoutCloses, 3);
}

TEST_F(OutputCommands, AnEmptyPageSentToTheRipShowsNoDialog) {
  Commands().SendToRip();
  EXPECT_TRUE(outputDialogs.Calls.empty());
}

TEST_F(OutputCommands, ArtworkGoesToTheRipDialog) {
  TOutputCommandServices services;
  services.ActiveDocument = [this] { return host.Doc; };
  services.ActivePage = [this] { return host.Page; };
  services.Dialogs = &outputDialogs;
  services.Launcher = &launcher;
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

struct TPathCase {
  const char* Setting;  // empty: unset
  const char* Expected;
};

class SpoolerPath : public ::testing::TestWithParam<TPathCase> {};

TEST_P(SpoolerPath, ComesFromTheSettingOrTheProgramFolder) {
  TTempFolder temp;
  const std::string file = temp.Path() + "/settings.ini";
  if (*GetParam().Setting) TSettingsStore(file).WriteString(kSpoolerSettingsKey, kCutSpoolerValue, GetParam().Setting);
  EXPECT_EQ(SpoolerProgramPath(file, kCutSpoolerValue, kDefaultCutSpooler, "/prog"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, SpoolerPath,
                         ::testing::Values(TPathCase{"", "/prog/CutSpoolerZn3"},
                                           TPathCase{"plotter-spool", "/prog/plotter-spool"},
                                           TPathCase{"/usr/bin/spool d", "/usr/bin/spool d"}));

}  // namespace
}  // namespace zn::test
