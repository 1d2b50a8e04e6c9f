// The idle pass: painting first, GUI revalidation and the document title
// only when no job waits and no mouse button drags; the developer switches
// and the delay text.
#include <gtest/gtest.h>

#include "shell/idle_loop.h"
#include "shell_fakes.h"

namespace zn {
namespace {

using test::TCallLog;
using test::TFakeField;
using test::TFakeGui;
using test::TFakeLock;
using test::TFakePainter;

// The tests drive one TIdleLoop over hand-written fakes and judge it by what those fakes recorded.
// Calls land in one shared log, so their order across window, painter and GUI can be compared,
// while the texts shown are kept in plain fields. A test sets the public members, calls RunPass,
// then reads the log and the status fields. Deferred work is held by the fake window until a test
// runs it.
class TFakeSwitches final : public IIdleSwitches {
 public:
  bool DocumentChanges() const override { return documentChanges; }
  bool BackgroundDrawing() const override { return backgroundDrawing; }
  bool AppValidation() const override { return appValidation; }
  void ClearIdleSwitches() override { documentChanges = backgroundDrawing = appValidation = false; }
  std::string DelayText() const override { return delay; }
  // All three start on, so a test names just the steps it wants off.
  bool documentChanges = true, backgroundDrawing = true, appValidation = true;
  std::string delay = "-2";
};

class TFakeWindow final : public IIdleWindow {
 public:
  explicit TFakeWindow(TCallLog& log) : log_(log) {}
  bool StartupDone() const override { return startupDone; }
  bool Destroying() const override { return destroying; }
  std::string ActiveFormName() const override { return activeForm; }
  void ShowActiveFormName(const std::string& name) override { shownForm = name; }
  void SyncViewModeButtons() override {
    log_.Add("SyncViewModes");
    // Thrown after the log entry, so the call is on record even when it fails.
    if (syncThrows) throw std::runtime_error("no view state");
  }
  void ShowPainterJobs(const std::string& text) override { jobsText = text; }
  bool LeftButtonDown() const override { return leftDown; }
  std::string ActiveChildCaption() const override { return caption; }
  // Keeps the step instead of running it: no timer is involved, and a test decides when the delay
  // is over.
  void RunLater(int32_t milliseconds, std::function<void()> step) override {
    log_.Add("RunLater " + std::to_string(milliseconds));
    later.push_back(std::move(step));
  }
  bool startupDone = true, destroying = false, leftDown = false, syncThrows = false;
  std::string activeForm = "TZnAppMainform", shownForm, jobsText, caption = "Sign 1";
  std::vector<std::function<void()>> later;

 private:
  TCallLog& log_;
};

class IdleLoopTest : public testing::Test {
 protected:
  // Indexes by the enum's value, so the pointers handed to status_ must stay in the array's order.
  const TFakeField& DocumentField() const { return fields_[static_cast<size_t>(TStatusField::sfDocument)]; }

  // Declared first because the fakes below take a reference to it; members are built in
  // declaration order and destroyed in reverse.
  TCallLog log_;
  TFakeWindow window_{log_};
  TFakeSwitches switches_;
  TFakePainter painter_{log_};
  TFakeGui gui_{log_};
  std::array<TFakeField, kStatusFieldCount> fields_;
  TFakeLock lock_;
  TStatusRouter status_{{&fields_[0], &fields_[1], &fields_[2], &fields_[3]}, lock_};
  TIdleLoop idle_{window_, switches_, painter_, status_, &gui_};
};

TEST_F(IdleLoopTest, QuietPassTakesInChangesThenRebuildsAndShowsTheTitle) {
  idle_.RunPass();
  // Comparing the whole list fixes the order and also rules out any further call.
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"ProcessIdle", "SyncViewModes", "RebuildGui"}));
  EXPECT_EQ(DocumentField().text, "Sign 1");
  EXPECT_EQ(window_.jobsText, "0");
  EXPECT_EQ(window_.shownForm, "TZnAppMainform");
}

TEST_F(IdleLoopTest, NothingHappensBeforeTheStartUpHasFinished) {
  window_.startupDone = false;
  painter_.Jobs = 3;
  idle_.RunPass();
  EXPECT_TRUE(log_.Calls.empty());
  EXPECT_EQ(window_.jobsText, "");
  EXPECT_EQ(DocumentField().textUpdates, 0);
}

TEST_F(IdleLoopTest, WaitingJobsStartTheNextJobAndEndThePassBeforeTheRebuild) {
  painter_.Jobs = 2;
  painter_.Busy = true;
  idle_.RunPass();
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"ProcessIdle", "SyncViewModes", "StartNextJob"}));
  // The star marks a busy painter, the number is its waiting jobs; an idle painter without jobs
  // shows a plain "0".
  EXPECT_EQ(window_.jobsText, "*2");
  EXPECT_EQ(DocumentField().textUpdates, 0);

  // Once the painter is done, a later pass catches up.
  painter_.Jobs = 0;
  painter_.Busy = false;
  idle_.RunPass();
  EXPECT_EQ(log_.Calls.back(), "RebuildGui");
  EXPECT_EQ(window_.jobsText, "0");
  EXPECT_EQ(DocumentField().text, "Sign 1");
}

TEST_F(IdleLoopTest, HeldLeftButtonKeepsTheGuiAndTheTitle) {
  window_.leftDown = true;
  idle_.RunPass();
  EXPECT_FALSE(log_.Has("RebuildGui"));
  EXPECT_EQ(DocumentField().textUpdates, 0);
}

TEST_F(IdleLoopTest, NoActiveDocumentWindowClearsTheTitle) {
  // The first pass puts "Sign 1" in the field, so the empty text below proves a clearing and not
  // just an untouched field.
  idle_.RunPass();
  window_.caption.clear();
  idle_.RunPass();
  EXPECT_EQ(DocumentField().text, "");
  EXPECT_FALSE(DocumentField().imageVisible);
}

TEST_F(IdleLoopTest, SwitchesTurnTheirStepsOff) {
  switches_.documentChanges = false;
  switches_.appValidation = false;
  switches_.backgroundDrawing = false;
  // With background drawing off, this waiting job is not started and does not hold back the title
  // either.
  painter_.Jobs = 1;
  idle_.RunPass();
  EXPECT_TRUE(log_.Calls.empty());
  EXPECT_EQ(DocumentField().text, "Sign 1");
}

TEST_F(IdleLoopTest, DestroyingWindowSwitchesTheIdleWorkOff) {
  window_.destroying = true;
  painter_.Jobs = 1;
  idle_.RunPass();
  EXPECT_FALSE(switches_.documentChanges || switches_.backgroundDrawing || switches_.appValidation);
  EXPECT_TRUE(log_.Calls.empty());
}

TEST_F(IdleLoopTest, FailingViewModeSyncIsSwallowed) {
  window_.syncThrows = true;
  EXPECT_NO_THROW(idle_.RunPass());
  // The exception ends only the sync step; the pass still reaches the rebuild.
  EXPECT_TRUE(log_.Has("RebuildGui"));
}

TEST_F(IdleLoopTest, NoGuiApplicationStillShowsJobsAndTitle) {
  idle_.SetGui(nullptr);
  idle_.RunPass();
  EXPECT_EQ(log_.Calls, (std::vector<std::string>{"SyncViewModes"}));
  EXPECT_EQ(DocumentField().text, "Sign 1");
}

// The whole text must be a number: "12x" and " 5" fall back to -2, as does 99999999999, which
// exceeds the int32_t maximum of 2147483647. Other negatives such as -7 pass through.
TEST(IdleDelayTest, TextIsReadAsWholeNumberWithMinusTwoAsFallback) {
  const struct {
    const char* text;
    int32_t delay;
  } cases[] = {{"-2", -2}, {"0", 0}, {"15", 15}, {"-1", -1}, {"", -2},         {"abc", -2},
               {"12x", -2}, {" 5", -2}, {"1.5", -2}, {"99999999999", -2}, {"-7", -7}};
  for (const auto& c : cases) EXPECT_EQ(ParseIdleDelay(c.text), c.delay) << '"' << c.text << '"';
}

TEST_F(IdleLoopTest, DelayDefersTheRestOfThePassOnce) {
  painter_.Jobs = 1;
  switches_.delay = "20";
  idle_.RunPass();
  // A second pass while the first one's step is still pending must not queue another.
  idle_.RunPass();
  EXPECT_EQ(window_.later.size(), 1u);
  EXPECT_EQ(log_.IndexOf("RunLater 20"), log_.IndexOf("StartNextJob") + 1);
  EXPECT_FALSE(log_.Has("RebuildGui"));
  window_.later.front()();
  EXPECT_TRUE(log_.Has("RebuildGui"));
  EXPECT_EQ(DocumentField().text, "Sign 1");
}

TEST_F(IdleLoopTest, NonNumericDelayEndsThePassAfterTheJob) {
  painter_.Jobs = 1;
  // Reads as -2, the value that ends the pass without deferring anything.
  switches_.delay = "slow";
  idle_.RunPass();
  EXPECT_EQ(log_.Calls.back(), "StartNextJob");
  EXPECT_TRUE(window_.later.empty());
}

TEST_F(IdleLoopTest, OtherNegativeDelayGoesOnAtOnce) {
  painter_.Jobs = 1;
  switches_.delay = "-1";
  idle_.RunPass();
  // Adjacent entries show that no RunLater came between job and rebuild.
  EXPECT_EQ(log_.IndexOf("RebuildGui"), log_.IndexOf("StartNextJob") + 1);
}

}  // namespace
}  // namespace zn
