/*
 * Checks the debug log: how entries are timed, limited to the newest hundred, filtered by
 * category, formatted, and passed to the debug output, the clipboard or a file. TDebugger gets its
 * counter and its output from outside, so the tests use a clock they set by hand and an output
 * that records lines. Tests on the fixture have a fresh log each. The DebugLogGlobal tests work on
 * the one global debugger instead, so they install it and remove it again themselves.
 */
#include "foundation/undo/debug_log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "foundation/resources/sys_paths.h"
#include "platform/host_clipboard.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Time stands still until a test changes now. With the default frequency of one million ticks per
// second, 1000 ticks are one millisecond.
class TManualCounter : public IPerfCounter {
 public:
  int64_t Frequency() const override { return frequency; }
  int64_t Counter() const override { return now; }
  int64_t frequency = 1'000'000;
  int64_t now = 0;
};

class TCapturedOutput : public IDebugOutput {
 public:
  // Copies the line, because a string_view does not own its characters and they may be gone after
  // the call.
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

class TCapturedClipboard : public IHostClipboard {
 public:
  // The parameter hides the member of the same name, so this-> is needed to reach the stored text.
  void SetText(std::string_view text) override { this->text = text; }
  std::string GetText() override { return text; }
  std::string text;
};

class DebugLogTest : public ::testing::Test {
 protected:
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const TLogEvent& e : log_.Entries()) texts.push_back(e.Text);
    return texts;
  }

  // The order of these members matters: log_ is built from the other two, so they must be declared
  // first, and they are then destroyed after it.
  TManualCounter counter_;
  TCapturedOutput output_;
  TDebugger log_{counter_, output_};
};

TEST_F(DebugLogTest, EntriesMeasureMillisecondsSinceThePreviousOne) {
  struct Step {
    int64_t counter;
    float ms;
  };
  // The first entry measures from counter 0; fractions of a millisecond count.
  for (const Step& s : {Step{2'500'000, 2500}, Step{2'500'999, 0.999f}, Step{2'501'999, 1},
                        Step{3'000'000, 498.001f}}) {
    // Each entry measures from the counter of the one before: 2,500,999 - 2,500,000 is 999 ticks,
    // or 0.999 ms. The check of LastCounter shows that every logged entry becomes the new base.
    counter_.now = s.counter;
    log_.Log("Cat", "t");
    EXPECT_FLOAT_EQ(log_.Entries().back().Milliseconds, s.ms) << s.counter;
    EXPECT_EQ(log_.LastCounter(), s.counter);
  }
}

TEST_F(DebugLogTest, NanosecondCounterFarFromItsOriginDoesNotOverflow) {
  // About 230 days of uptime in nanoseconds: scaling by 1000 first would overflow.
  counter_.frequency = 1'000'000'000;
  // 2e16 ticks at 1e9 per second are 2e7 seconds, or 2e10 ms. Multiplying the ticks by 1000 before
  // dividing would give 2e19, beyond the 64-bit signed limit of about 9.2e18.
  counter_.now = 20'000'000'000'000'000;
  log_.Log("Cat", "t");
  EXPECT_FLOAT_EQ(log_.Entries().back().Milliseconds, 2e10f);
}

TEST_F(DebugLogTest, KeepsOnlyTheNewestHundredEntries) {
  // One entry more than the limit: the oldest, "1", is dropped, and the rest stay in order from
  // oldest to newest.
  for (int i = 1; i <= 101; ++i) log_.Log("Cat", std::to_string(i));
  ASSERT_EQ(log_.Entries().size(), 100u);
  EXPECT_EQ(log_.Entries().front().Text, "2");
  EXPECT_EQ(log_.Entries().back().Text, "101");
}

TEST_F(DebugLogTest, DisabledLogIgnoresLogAndAddDetailWithoutMarkingChanged) {
  log_.Log("Cat", "kept", "d");
  // Cleared after the first entry, which had set it, so that a true value later could only come
  // from the calls made while the log is disabled.
  log_.Changed = false;
  log_.Enabled = false;
  log_.Log("Cat", "dropped");
  log_.AddDetail("dropped");
  EXPECT_FALSE(log_.Changed);
  ASSERT_EQ(log_.Entries().size(), 1u);
  EXPECT_EQ(log_.Entries()[0].Detail, "d");
}

TEST_F(DebugLogTest, AddDetailAppendsLinesToTheNewestEntry) {
  // With no entry to extend, the text is dropped and no entry is created, but the log still counts
  // as changed.
  log_.AddDetail("nothing to extend");
  EXPECT_TRUE(log_.Changed);
  EXPECT_TRUE(log_.Entries().empty());

  log_.Log("Cat", "a");
  log_.Log("Cat", "b");
  log_.AddDetail("first");
  log_.AddDetail("second");
  EXPECT_EQ(log_.Entries()[0].Detail, "");
  // A break is put only between details: "first" goes into an empty field without a leading one.
  EXPECT_EQ(log_.Entries()[1].Detail, "first\r\nsecond");
}

TEST_F(DebugLogTest, ChangesMarkTheLogChanged) {
  struct Case {
    const char* name;
    void (*change)(TDebugger&);
  };
  // The order matters for the last check: Log adds an entry and Clear removes it. DeleteCategory
  // then matches nothing and still has to mark the log changed.
  for (const Case& c : {Case{"Log", [](TDebugger& d) { d.Log("C", "t"); }},
                        Case{"Clear", [](TDebugger& d) { d.Clear(); }},
                        Case{"DeleteCategory", [](TDebugger& d) { d.DeleteCategory("none"); }}}) {
    log_.Changed = false;
    c.change(log_);
    EXPECT_TRUE(log_.Changed) << c.name;
  }
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(DebugLogTest, FilterAndDeleteMatchCategoriesExactly) {
  // Each entry's text repeats its category, so Texts() shows later which categories survived the
  // deletion.
  for (const char* cat : {"UndoAction", "UserCmd", "undoaction", "UndoAction"}) log_.Log(cat, cat);
  auto categories = [](const std::vector<const TLogEvent*>& list) {
    std::vector<std::string> out;
    for (const TLogEvent* e : list) out.push_back(e->Category);
    return out;
  };
  EXPECT_EQ(categories(log_.FilterByCategory("ALL")),
            (std::vector<std::string>{"UndoAction", "UserCmd", "undoaction", "UndoAction"}));
  EXPECT_EQ(categories(log_.FilterByCategory("UndoAction")),
            (std::vector<std::string>{"UndoAction", "UndoAction"}));
  // Only the exact name "ALL" selects everything; in lower case it is an ordinary category name,
  // which no entry here has.
  EXPECT_TRUE(log_.FilterByCategory("all").empty());

  log_.DeleteCategory("UndoAction");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"UserCmd", "undoaction"}));
}

TEST_F(DebugLogTest, OutputSendsCategoryTabFourBlanksAndText) {
  // Output is off until OutputEnabled is set, so this entry is kept in the log but sent nowhere,
  // and turning output on does not send it later.
  log_.Log("UserCmd", "silent");
  log_.OutputEnabled = true;
  log_.Log("UndoAction", "BeginUndoEvent : Doc: 1 Undo: -1 ", "detail not sent");
  EXPECT_EQ(output_.lines, (std::vector<std::string>{"UndoAction\t    BeginUndoEvent : Doc: 1 Undo: -1 "}));
}

TEST(DebugLogFormat, IndentDetailTextFramesEachLine) {
  const std::string frame = "\t- - - - - - - - - - - - - - - -\r\n";
  struct Case {
    const char* text;
    std::string framed;
  };
  // CR LF, a lone LF and a lone CR each end one line and all come out as CR LF. An empty line in
  // the middle is kept as a bare tab, a break at the very end adds no extra line, and empty text
  // leaves just the two frame lines.
  for (const Case& c : {Case{"one", frame + "\tone\r\n" + frame},
                        Case{"a\r\nb\nc\rd", frame + "\ta\r\n\tb\r\n\tc\r\n\td\r\n" + frame},
                        Case{"a\r\n\r\nb\r\n", frame + "\ta\r\n\t\r\n\tb\r\n" + frame},
                        Case{"", frame + frame}})
    EXPECT_EQ(TDebugger::IndentDetailText(c.text), c.framed) << c.text;
}

TEST_F(DebugLogTest, FormatEntriesGivesOneLineEachAndFramedDetailsOnRequest) {
  log_.Log("UndoAction", "Begin", "Doc 1\r\nPage 2");
  log_.Log("UserCmd", "Weld");
  log_.Log("UserCmd", "Group", "x");
  const auto all = log_.FilterByCategory("ALL");
  EXPECT_EQ(TDebugger::FormatEntries(all, false), "UndoAction\tBegin\r\nUserCmd\tWeld\r\nUserCmd\tGroup\r\n");

  const std::string frame = "\t- - - - - - - - - - - - - - - -\r\n";
  // An entry without detail, like "Weld", gets no frame even when details are requested. Each
  // framed detail is followed by one empty line.
  EXPECT_EQ(TDebugger::FormatEntries(all, true),
            "UndoAction\tBegin\r\n" + frame + "\tDoc 1\r\n\tPage 2\r\n" + frame + "\r\n" +
                "UserCmd\tWeld\r\n" +
                "UserCmd\tGroup\r\n" + frame + "\tx\r\n" + frame + "\r\n");
}

TEST_F(DebugLogTest, CopyToClipboardPutsAllEntriesWithDetails) {
  log_.Log("A", "one", "d");
  EXPECT_FALSE(log_.CopyToClipboard());  // no clipboard installed

  TCapturedClipboard clipboard;
  // The installed pointer refers to a local object, so it has to be taken out before the test
  // returns. EXPECT_TRUE lets the test go on after a failure, so the line that removes it is still
  // reached.
  InstallHostClipboard(&clipboard);
  EXPECT_TRUE(log_.CopyToClipboard());
  InstallHostClipboard(nullptr);
  EXPECT_EQ(clipboard.text, TDebugger::FormatEntries(log_.FilterByCategory("ALL"), true));
}

TEST_F(DebugLogTest, SavesTheWholeLogToTheCacheFolderOfThePathTable) {
  test::TTempFolder temp;
  test::TScopedEnv env;
  env.Set("HOME", temp / "home");
  env.Set("XDG_CACHE_HOME", temp / "cache");
  env.Set("XDG_DATA_HOME", temp / "data");
  env.Set("XDG_CONFIG_HOME", temp / "config");
  // Must come after the variables are set: the path table loaded here has to lead into the
  // temporary folder, where the file is looked for below.
  LoadSysPaths();
  log_.Log("A", "one", "detail");
  log_.Log("B", "two");
  log_.SaveToLogFile();
  // The table is global, so it is emptied here to keep later tests from using paths inside this
  // test's folder.
  ClearSysPaths();

  const std::string file = temp / "cache/CorvaneCorp/ZantrelDemo/~debug.txt";
  EXPECT_EQ(test::ReadTextFile(file), TDebugger::FormatEntries(log_.FilterByCategory("ALL"), true));
}

TEST_F(DebugLogTest, SavingWithoutALogFileInThePathTableFails) {
  // An empty path table gives SaveToLogFile no target, and it throws instead of skipping the save
  // quietly.
  ClearSysPaths();
  EXPECT_THROW(log_.SaveToLogFile(), std::runtime_error);
  test::TTempFolder temp;
  // The parent folder does not exist and is not created, so opening the file fails with a system
  // error.
  EXPECT_THROW(log_.SaveToFile(temp / "missing/log.txt"), std::system_error);
}

TEST(DebugLogGlobal, GlobalEntriesReachTheDebuggerOnlyWhileOneExists) {
  DebugLog("Cat", "before");  // no debugger: nothing happens
  DebugAddDetail("before");
  // The calls above must not create a debugger on demand.
  ASSERT_EQ(Debugger(), nullptr);

  TManualCounter counter;
  TCapturedOutput output;
  SetDebugger(std::make_unique<TDebugger>(counter, output));
  DebugLog("Cat", "text", "d1");
  DebugAddDetail("d2");
  ASSERT_NE(Debugger(), nullptr);
  ASSERT_EQ(Debugger()->Entries().size(), 1u);
  EXPECT_EQ(Debugger()->Entries()[0].Detail, "d1\r\nd2");
  // SetDebugger hands back the debugger it replaces. Removing it here matters because it was built
  // on counter and output, which are local to this test.
  EXPECT_NE(SetDebugger(nullptr), nullptr);
  EXPECT_EQ(Debugger(), nullptr);
}

// Other threads' entries wait, in their order, until the log's own thread
// logs next or takes them over.
TEST(DebugLogGlobal, OtherThreadsEntriesWaitForTheLogsThread) {
  TManualCounter counter;
  TCapturedOutput output;
  SetDebugger(std::make_unique<TDebugger>(counter, output));
  std::thread other([] {
    DebugLog("Weld", "first", "d1");
    DebugAddDetail("d2");
    DebugLog("Weld", "second");
    DebugTakeOtherThreads();  // not the log's thread: nothing
  });
  // Joining first makes sure that all of the thread's calls are done, so the empty log below shows
  // that they are held back, not merely late.
  other.join();
  EXPECT_TRUE(Debugger()->Entries().empty());
  // The waiting entries are taken over before the new one is added, so "own" comes last. The other
  // thread's added detail has stayed with its entry "first".
  DebugLog("Gui", "own");
  ASSERT_EQ(Debugger()->Entries().size(), 3u);
  EXPECT_EQ(Debugger()->Entries()[0].Text, "first");
  EXPECT_EQ(Debugger()->Entries()[0].Detail, "d1\r\nd2");
  EXPECT_EQ(Debugger()->Entries()[1].Text, "second");
  EXPECT_EQ(Debugger()->Entries()[2].Text, "own");
  std::thread([] { DebugLog("Weld", "third"); }).join();
  // Takes the waiting entries over without logging anything, so "third" becomes the newest entry.
  DebugTakeOtherThreads();
  EXPECT_EQ(Debugger()->Entries().back().Text, "third");
  SetDebugger(nullptr);
}

}  // namespace
}  // namespace zn
