/*
 * Runs the whole start-up sequence on full, empty and damaged installations, and a small hand-made
 * sequence with a step that throws. They check one rule: Run carries on after a failing
 * registration and returns the failures to its caller instead of throwing. While it runs, each
 * step writes a log entry and then reports its text through OnProgress, and afterwards the servers
 * have to be in the context whatever could be read.
 */
#include "shell/startup_sequence.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "foundation/commands/property_orical.h"
#include "foundation/resources/global_server_registry.h"
#include "resources/end_cap_server.h"
#include "shell/startup_registrations.h"
#include "startup_test_support.h"

namespace zn {
namespace {

using test::TShellFixture;

class StartupSequenceTest : public testing::Test, protected TShellFixture {};

TEST_F(StartupSequenceTest, StepsShowTheirTextsInOrderEachAfterItsLogEntry) {
  InstallAll();
  auto context = MakeContext();
  std::vector<std::string> progress;
  std::vector<std::string> logBefore;
  // The callback has to be set before Run. It takes the newest log entry at the moment a text is
  // shown, which proves that the entry was written first.
  context->OnProgress = [&](const std::string& text) {
    progress.push_back(text);
    logBefore.push_back(Debugger()->Entries().back().Text);
  };
  const std::vector<TStartupFailure> failures = StandardStartupSequence().Run(*context);
  EXPECT_TRUE(failures.empty()) << FormatStartupFailures(failures);
  // The texts are compared literally, numbers included: they begin at 3, and 11 appears twice.
  const std::vector<std::string> expected = {
      "3. Registering Icons", "4. Registering LES", "5. TextState", "6. Colors",        "7. Textures",
      "8. Gradients",         "9. Page Sizes",      "10. Vector Clipart", "11. Shape Art", "11. EndCaps",
      "12. Effects",          "13. Contexts",       "14. Building Tools", "Done",
  };
  EXPECT_EQ(progress, expected);
  // Runs parallel to the texts above: "3. Registering Icons" was shown when RegIcons was the last
  // entry, and "Done" when it was "Reg done".
  const std::vector<std::string> logTexts = {
      "RegIcons",     "RegLES",    "TextState",   "RegColors",   "RegTextures", "RegGradients", "RegPageSizes",
      "RegVecPal",    "RegShapeArt", "RegEndCaps", "RegEffects", "RegContexts", "RebuildToos",  "Reg done",
  };
  EXPECT_EQ(logBefore, logTexts);
  // Run leaves the oracle marked invalid; the start from an empty installation does the same.
  EXPECT_TRUE(context->Oracle.Invalid);
  EXPECT_FALSE(context->DeveloperFunctions);
  for (const int32_t id : {100, 120, 130, 140, 200, 210, 300, 301, 400})
    EXPECT_TRUE(context->Servers.FindServer(id)) << "server " << id;
}

TEST_F(StartupSequenceTest, AFailingRegistrationIsLoggedAndTheStartGoesOn) {
  auto context = MakeContext();
  std::vector<std::string> ran;
  TStartupSequence sequence;
  sequence.Add(TStartupStep::ssTextures, "first", [&](TShellContext&) { ran.push_back("first"); });
  // Shares its step with "first", so the test covers both a neighbour that ran before the failure
  // and a later step that has to run after it.
  sequence.Add(TStartupStep::ssTextures, "broken list", [](TShellContext&) -> void {
    throw std::runtime_error("Line 3: not a texture");
  });
  sequence.Add(TStartupStep::ssCaps, "later", [&](TShellContext&) { ran.push_back("later"); });
  const std::vector<TStartupFailure> failures = sequence.Run(*context);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "later"}));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].Registration, "broken list");
  // The line is put together from the registration's name and the exception's message and ends
  // with a line break.
  EXPECT_EQ(FormatStartupFailures(failures), "Start-up: broken list failed: Line 3: not a texture\n");
  const std::vector<std::string> log = SetupLog();
  // Only the presence of the entry is checked, as the log holds others around it.
  EXPECT_NE(std::find(log.begin(), log.end(), "Failed: broken list"), log.end());
  // Names lists what was added, so a registration that failed is still in it.
  EXPECT_EQ(sequence.Names(TStartupStep::ssTextures), (std::vector<std::string>{"first", "broken list"}));
}

TEST_F(StartupSequenceTest, AnEmptyInstallationStillStartsWithEveryServer) {
  auto context = MakeContext();
  // Nothing is installed beforehand, unlike in the test of the full sequence. How many failures
  // come back is left open; each must carry a message.
  const std::vector<TStartupFailure> failures = StandardStartupSequence().Run(*context);
  // Whatever could not be read is reported, and each server is there, empty
  // or with its built-in items.
  for (const int32_t id : {100, 120, 130, 140, 200, 210, 300, 301, 400})
    EXPECT_TRUE(context->Servers.FindServer(id)) << "server " << id;
  ASSERT_TRUE(TheEndCapServer());
  EXPECT_EQ(TheEndCapServer()->GetChoiceCount(), 2);  // no cap, then the built-in arrowhead
  EXPECT_TRUE(context->Oracle.Invalid);
  for (const TStartupFailure& f : failures) EXPECT_FALSE(f.Message.empty()) << f.Registration;
}

TEST_F(StartupSequenceTest, ADamagedListFileIsReportedAndTheStartGoesOn) {
  // The cursor list is damaged before the context is made, while the end cap list is a good one.
  test::WriteTextFile(Program() + "/System/Cursors/cursors.txt", "CUR1 9\n");
  Install("Endcaps.txt", "Resources/System/Endcaps.txt");
  auto context = MakeContext();
  const std::vector<TStartupFailure> failures = StandardStartupSequence().Run(*context);
  std::vector<std::string> failed;
  for (const TStartupFailure& f : failures) failed.push_back(f.Registration);
  // One damaged file makes two registrations fail, and the exact comparison shows that no others
  // did.
  EXPECT_EQ(failed, (std::vector<std::string>{"node cursors", "cursor table"}));
  // The cursor ids are set all the same, and the steps after it ran.
  EXPECT_EQ(context->NodeCursors, kNodeCursorIds);
  ASSERT_TRUE(TheEndCapServer());
  // More than the two choices present without a list, so the end caps were read although the
  // cursor steps had failed.
  EXPECT_GT(TheEndCapServer()->GetChoiceCount(), 2);
}

}  // namespace
}  // namespace zn
