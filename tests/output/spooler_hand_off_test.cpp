// Handing written jobs to the spooler programs: the job files as the
// program's arguments; a spooler that is not set up or does not start
// keeps the job and tells the user where it is and which setting to fill.
#include "output/output_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "cut_maker_fixture.h"
#include "platform/program_spawn.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

using test::TFakeChild;
using test::TFakeCutPage;

const std::string kFakeSpooler = zn::test::TestDataDir() + "/../output/fake_cut_spooler.sh";

// The lines of a file that a started program writes; empty when it does
// not appear within a few seconds.
std::vector<std::string> AwaitLines(const std::string& name) {
  for (int32_t k = 0; k < 500 && !std::filesystem::exists(name); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<std::string> lines;
  std::ifstream file(name);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

class SpoolerHandOffTest : public test::CutMakerTest {
 protected:
  // Folder names with a blank, as install paths often have.
  SpoolerHandOffTest() { SpoolFolderName = "spool folder/"; }

  TOutputServices Services(const std::string& cutSpooler) {
    TOutputServices services = Output.Services(SpoolFolder(), cutSpooler);
    services.StartProgram = &SpawnProgram;
    return services;
  }

  TRef<TCutMaker> Job() {
    auto maker = Maker(TFakeCutPage::Make({TFakeChild{{{{0, 0, 10, 10}, 0x10FF0000}}},
                                           TFakeChild{{{{20, 0, 30, 10}, 0x100000FF}}}}));
    EXPECT_TRUE(maker->WriteCutSpoolFiles());
    return maker;
  }

  test::TRecordedOutput Output;
};

TEST_F(SpoolerHandOffTest, TheSpoolerGetsTheJobFilesAsArguments) {
  auto maker = Job();
  ASSERT_TRUE(HandToSpooler(Services(std::filesystem::canonical(kFakeSpooler).string()), TSpoolerKind::Cut,
                            maker->WrittenFiles, maker->SpoolFolder()));
  ASSERT_EQ(maker->WrittenFiles.size(), 2u);
  EXPECT_EQ(AwaitLines(SpoolFolder() + "spooler-args.txt"), maker->WrittenFiles);
  EXPECT_TRUE(Output.Shown.empty());
}

TEST_F(SpoolerHandOffTest, ASpoolerThatDoesNotStartKeepsTheJobAndNamesTheSetting) {
  // "<temp>/cut" exists and is runnable; a command line split at the blank
  // of "<temp>/cut spooler" would start it.
  const std::string decoy = Temp / "cut";
  test::WriteTextFile(decoy, "#!/bin/sh\ntouch \"" + Temp / "decoy-ran" + "\"\n");
  std::filesystem::permissions(decoy, std::filesystem::perms::owner_all);
  test::WriteTextFile(Temp / "plain.txt", "text");
  struct Case {
    const char* what;
    std::string program;
    const char* mentions;
    TOutputMessageKind kind;
  };
  const Case cases[] = {
      {"none set", "", "No cut spooler program is set up", TOutputMessageKind::Information},
      {"missing", Temp / "cut spooler", "cut spooler: No such file", TOutputMessageKind::Error},
      {"relative", "bin/CutSpooler", "Not an absolute program path", TOutputMessageKind::Error},
      {"not runnable", Temp / "plain.txt", "Permission denied", TOutputMessageKind::Error},
  };
  for (const Case& c : cases) {
    Output.Shown.clear();
    std::filesystem::remove_all(SpoolFolder());
    auto maker = Job();
    EXPECT_FALSE(HandToSpooler(Services(c.program), TSpoolerKind::Cut, maker->WrittenFiles, maker->SpoolFolder()))
        << c.what;
    ASSERT_EQ(Output.Shown.size(), 1u) << c.what;
    const auto& [message, kind] = Output.Shown[0];
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    EXPECT_NE(message.find("saved in " + SpoolFolder()), std::string::npos) << message;
    EXPECT_NE(message.find("\"Cut Spooler Program\" under Edit User Settings > Output"), std::string::npos) << message;
    EXPECT_EQ(SpoolFiles().size(), 2u) << c.what;  // the job stays for the spooler
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(Temp / "decoy-ran"));
}

TEST_F(SpoolerHandOffTest, StartingASpoolerThatIsNotSetUpSaysWhichSettingStartsIt) {
  TOutputServices services = Services("");
  services.RipSpooler.clear();
  EXPECT_FALSE(StartSpooler(services, TSpoolerKind::Rip));
  ASSERT_EQ(Output.Shown.size(), 1u);
  EXPECT_NE(Output.Shown[0].first.find("\"RIP Spooler Program\""), std::string::npos) << Output.Shown[0].first;
  EXPECT_EQ(Output.Shown[0].second, TOutputMessageKind::Information);
}

}  // namespace
}  // namespace zn
