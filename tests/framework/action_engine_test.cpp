/*
 * Checks how an engine list passes publishing and change requests on to the engines registered in
 * it. The fake engines write what reaches them into one string log, so a single comparison shows
 * the order of the calls as well as who was called. The list takes over the raw pointers given to
 * RegisterActionEngine and releases the engines when it ends.
 */
#include "framework/engines/action_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/data_values.h"

namespace zn {
namespace {

// An engine owning one property; it records what it is asked and when it
// is released.
class TFakeEngine : public TActionEngine {
 public:
  TFakeEngine(std::string name, int32_t ownedProp, std::vector<std::string>& log)
      : name_(std::move(name)), ownedProp_(ownedProp), log_(log) {}
  void PublishActions(TDataList& list, int32_t flags) override {
    log_.push_back(name_ + " actions " + std::to_string(flags));
    list.Add(std::make_unique<TDataInt>(ownedProp_, 0));
  }
  std::vector<int32_t> ActionIDs() const override { return {}; }
  void PublishSettings(TDataList& list, int32_t flags) override {
    log_.push_back(name_ + " settings " + std::to_string(flags));
    list.Add(std::make_unique<TDataInt>(ownedProp_, 1));
  }
  bool HandleChange(const TData& value) override {
    if (value.ID != ownedProp_) return false;
    log_.push_back(name_ + " took " + std::to_string(value.ID));
    return true;
  }

 protected:
  // Protected, so a test cannot put the engine on the stack or delete it through this type: the
  // release has to come from the list.
  ~TFakeEngine() override { log_.push_back(name_ + " released"); }

 private:
  std::string name_;
  int32_t ownedProp_;
  std::vector<std::string>& log_;
};

// An engine that keeps the base's answers for settings and changes.
class TActionsOnlyEngine : public TActionEngine {
 public:
  void PublishActions(TDataList&, int32_t) override {}
  std::vector<int32_t> ActionIDs() const override { return {}; }
};

TEST(ActionEngineList, NoEnginesPublishNothingAndTakeNothing) {
  TActionEngineList engines;
  TDataList list;
  engines.PublishEngineActions(list, kPublishEngineActionFlags);
  engines.PublishEngineSettings(list, 0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(engines.EngineHandleChange(TDataInt(5, 1)));
}

TEST(ActionEngineList, EnginesAnswerInRegistrationOrderFirstOwnerWins) {
  // Declared outside the inner block because the engines' destructors still write to it when the
  // list ends.
  std::vector<std::string> log;
  {
    TActionEngineList engines;
    EXPECT_EQ(engines.RegisterActionEngine(new TFakeEngine("curves", 40, log)), 1);
    // Stands between the two fakes without logging, so the log below also shows that a silent
    // engine does not stop the passing on.
    EXPECT_EQ(engines.RegisterActionEngine(new TActionsOnlyEngine), 2);
    EXPECT_EQ(engines.RegisterActionEngine(new TFakeEngine("images", 40, log)), 3);
    EXPECT_EQ(engines.Count(), 3);

    TDataList list;
    engines.PublishEngineActions(list, kPublishEngineActionFlags);
    engines.PublishEngineSettings(list, 6);
    EXPECT_TRUE(engines.EngineHandleChange(TDataInt(40, 2)));
    EXPECT_FALSE(engines.EngineHandleChange(TDataInt(41, 2)));
  }
  // Both fakes own 40, yet curves, registered first, took the change and images was not asked.
  // Release runs backwards: images before curves.
  EXPECT_EQ(log, (std::vector<std::string>{"curves actions 1", "images actions 1", "curves settings 6",
                                           "images settings 6", "curves took 40", "images released",
                                           "curves released"}));
}

}  // namespace
}  // namespace zn
