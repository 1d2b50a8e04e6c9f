/*
 * Tests the playback steps that act out typing into an edit and choosing from a combo box. Nothing
 * really waits: the fake clock records each wait and calls OnWait, where the tests note what the
 * control shows at that moment. Recorded waits and sounds then give the whole course of a step in
 * order.
 */
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "controls/core/control_fakes.h"
#include "controls/core/playback_steps.h"

namespace zn {
namespace {

TEST(PlaybackStepsTest, TypingShowsFourCharactersThenTheWholeText) {
  struct TCase {
    QString text;
    std::vector<QString> steps;
  };
  // Five letters look like plain typing because the whole text is just one letter longer than the
  // fourth step; seven letters show the jump from "abcd" to the end. Empty text has no steps but
  // still ends with the closing sound.
  const std::vector<TCase> cases{
      {"", {}},
      {"abc", {"a", "ab", "abc"}},
      {"abcde", {"a", "ab", "abc", "abcd", "abcde"}},
      {"abcdefg", {"a", "ab", "abc", "abcd", "abcdefg"}},
  };
  for (const TCase& c : cases) {
    test::TFakeControlServices fakes;
    QLineEdit edit("old");
    std::vector<QString> shown;
    fakes.Clock.OnWait = [&](int32_t) { shown.push_back(edit.text()); };
    SimulateTyping(c.text, &edit, fakes.Services());
    EXPECT_EQ(shown, c.steps) << c.text.toStdString();
    EXPECT_EQ(fakes.Clock.Waits, std::vector<int32_t>(c.steps.size(), 180));
    std::vector<std::string> sounds(c.steps.size(), "TYPE~");
    sounds.push_back("WHOOSH");
    EXPECT_EQ(fakes.Sounds.Played, sounds);
  }
}

class ComboSelectTest : public testing::Test {
 protected:
  // Items 0 to 9 with 5 selected, so a selection of 5 at the end means the box was left alone.
  void SetUp() override {
    for (int i = 0; i < 10; ++i) combo_.addItem(QString::number(i));
    combo_.setCurrentIndex(5);
    fakes_.Clock.OnWait = [this](int32_t) { visited_.push_back(combo_.currentIndex()); };
  }
  test::TFakeControlServices fakes_;
  QComboBox combo_;
  std::vector<int> visited_;
};

TEST_F(ComboSelectTest, IndexOutsideTheItemsDoesNothing) {
  // With ten items, 10 is the first index past the end.
  for (int32_t index : {-1, 10}) SimulateComboSelect(index, &combo_, fakes_.Services());
  SimulateComboSelect(0, nullptr, fakes_.Services());
  EXPECT_EQ(combo_.currentIndex(), 5);
  EXPECT_TRUE(fakes_.Sounds.Played.empty());
  EXPECT_TRUE(fakes_.Clock.Waits.empty());
}

TEST_F(ComboSelectTest, NearItemIsReachedByWalkingEveryItem) {
  SimulateComboSelect(3, &combo_, fakes_.Services());
  EXPECT_EQ(fakes_.Clock.Waits, (std::vector<int32_t>{60, 150, 60, 60, 60, 60, 450}));
  // The selection is cleared before the first wait, hence -1 twice; then items 0 to 3 are visited
  // with a click each, and the last wait already stands on the target.
  EXPECT_EQ(visited_, (std::vector<int>{-1, -1, 0, 1, 2, 3, 3}));
  EXPECT_EQ(fakes_.Sounds.Played,
            (std::vector<std::string>{"ROLLUP~", "CLICK", "CLICK", "CLICK", "CLICK", "WHOOSH~"}));
  EXPECT_EQ(combo_.currentIndex(), 3);
}

TEST_F(ComboSelectTest, FarItemIsReachedAtOnce) {
  SimulateComboSelect(8, &combo_, fakes_.Services());
  EXPECT_EQ(fakes_.Clock.Waits, (std::vector<int32_t>{60, 150, 450}));
  // Item 8 follows the cleared selection directly, with one click and none of the walking waits.
  EXPECT_EQ(visited_, (std::vector<int>{-1, -1, 8}));
  EXPECT_EQ(fakes_.Sounds.Played, (std::vector<std::string>{"ROLLUP~", "CLICK", "WHOOSH"}));
  EXPECT_EQ(combo_.currentIndex(), 8);
}

}  // namespace
}  // namespace zn
