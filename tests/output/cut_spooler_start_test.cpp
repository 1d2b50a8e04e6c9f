/*
 * Checks that SendCutJob writes the job's spool files and then starts the program named in the
 * settings with those files as arguments. A shell script stands for the spooler and records its
 * arguments in the spool folder, where the test waits for them. The failure cases expect one
 * message that names the setting, with the written files still in place.
 */
#include "output/cutting/cut_spooler_start.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "cut_maker_fixture.h"
#include "platform/settings_store.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

using test::TFakeChild;
using test::TFakeCutPage;

// Contains a parent step, so the tests resolve it to a canonical absolute path; a relative program
// path is refused.
const std::string kFakeSpooler = zn::test::TestDataDir() + "/../output/fake_cut_spooler.sh";

// The lines of a file that a started program writes; empty when it does
// not appear within a few seconds.
std::vector<std::string> AwaitLines(const std::string& name) {
  // Up to 500 waits of 10 ms, about five seconds, since the program runs on its own after
  // SendCutJob returns.
  for (int32_t k = 0; k < 500 && !std::filesystem::exists(name); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<std::string> lines;
  std::ifstream file(name);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

class CutSpoolerStartTest : public test::CutMakerTest {
 protected:
  // Folder names with a blank, as install paths often have.
  CutSpoolerStartTest() { SpoolFolderName = "spool folder/"; }

  std::string Settings(const std::string& program) {
    const std::string file = Temp / "settings.conf";
    // With no program the key is not written at all, which gives the case of a missing setting
    // instead of an empty one.
    if (!program.empty()) TSettingsStore(file).WriteString(kProgramsSettingsKey, kCutSpoolerSetting, program);
    return file;
  }

  TRef<TCutMaker> Job() {
    return Maker(TFakeCutPage::Make({TFakeChild{{{{0, 0, 10, 10}, 0x10FF0000}}},
                                     TFakeChild{{{{20, 0, 30, 10}, 0x100000FF}}}}));
  }
};

TEST_F(CutSpoolerStartTest, TheSpoolerGetsTheJobFilesAsArguments) {
  auto maker = Job();
  ASSERT_TRUE(SendCutJob(*maker, Settings(std::filesystem::canonical(kFakeSpooler).string())));
  ASSERT_EQ(maker->WrittenFiles.size(), 2u);
  // One line per argument, in writing order. The blank in the folder name would break a path into
  // two lines if arguments were split.
  EXPECT_EQ(AwaitLines(SpoolFolder() + "spooler-args.txt"), maker->WrittenFiles);
  EXPECT_TRUE(Messages.Errors.empty());
}

TEST_F(CutSpoolerStartTest, ASpoolerThatDoesNotStartKeepsTheJobAndNamesTheSetting) {
  // "<temp>/cut" exists and is runnable; a command line split at the blank
  // of "<temp>/cut spooler" would start it.
  const std::string decoy = Temp / "cut";
  test::WriteTextFile(decoy, "#!/bin/sh\ntouch \"" + Temp / "decoy-ran" + "\"\n");
  std::filesystem::permissions(decoy, std::filesystem::perms::owner_all);
  struct Case {
    const char* what;
    std::string program;
    const char* mentions;
  };
  const Case cases[] = {
      {"none set", "", "No cut spooler program is set"},
      {"missing", Temp / "cut spooler", "cut spooler: No such file"},
      {"relative", "bin/CutSpooler", "Not an absolute program path"},
      {"not runnable", Temp / "settings.conf", "Permission denied"},
  };
  for (const Case& c : cases) {
    Messages.Errors.clear();
    // Emptied for each case, so that the two files counted below belong to this job.
    std::filesystem::remove_all(SpoolFolder());
    auto maker = Job();
    EXPECT_FALSE(SendCutJob(*maker, Settings(c.program))) << c.what;
    ASSERT_EQ(Messages.Errors.size(), 1u) << c.what;
    const std::string& message = Messages.Errors[0];
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    EXPECT_NE(message.find("\"CutSpooler\" of section [Programs]"), std::string::npos) << message;
    EXPECT_EQ(SpoolFiles().size(), 2u) << c.what;  // the job stays for the spooler
  }
  // Gives a wrongly started decoy time to leave its mark before its absence is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(Temp / "decoy-ran"));
}

TEST_F(CutSpoolerStartTest, NothingWrittenStartsNothing) {
  auto maker = Maker(TFakeCutPage::Make({}));
  EXPECT_FALSE(SendCutJob(*maker, Settings(std::filesystem::canonical(kFakeSpooler).string())));
  // The script would have created this file, so its absence shows that nothing was started.
  EXPECT_FALSE(std::filesystem::exists(SpoolFolder() + "spooler-args.txt"));
}

}  // namespace
}  // namespace zn
