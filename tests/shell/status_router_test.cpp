// The status text channels: which field each channel reaches, and that an
// unchanged text touches nothing.
#include <gtest/gtest.h>

#include "shell/status_router.h"
#include "shell_fakes.h"

namespace zn {
namespace {

using test::TFakeField;
using test::TFakeLock;

// Sends texts on numbered channels through a TStatusRouter and reads back what four fake fields
// and a fake lock recorded. The router is declared last because it is built from the fakes'
// addresses, and members are constructed in declaration order. gtest builds a new fixture for each
// test, so update counts and texts never carry over.
class StatusRouterTest : public testing::Test {
 protected:
  TFakeField& Field(TStatusField f) { return fields_[static_cast<size_t>(f)]; }

  std::array<TFakeField, kStatusFieldCount> fields_;
  TFakeLock lock_;
  TStatusRouter router_{{&fields_[0], &fields_[1], &fields_[2], &fields_[3]}, lock_};
};

TEST_F(StatusRouterTest, TextChannelsReachTheirFieldAndShowItsPicture) {
  const struct {
    int32_t channel;
    TStatusField field;
  } cases[] = {{0, TStatusField::sfInfo},
               {1, TStatusField::sfMouse},
               {3, TStatusField::sfDocument},
               {4, TStatusField::sfMemory}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    router_.ShowText("text " + std::to_string(c.channel), c.channel);
    EXPECT_EQ(Field(c.field).text, "text " + std::to_string(c.channel));
    EXPECT_TRUE(Field(c.field).imageVisible);
  }
  // One update per field after four calls proves that no text also reached a second field, which
  // would then count 2.
  for (const TFakeField& f : fields_) EXPECT_EQ(f.textUpdates, 1);
}

TEST_F(StatusRouterTest, SameTextTwiceUpdatesTheFieldOnce) {
  router_.ShowText("12.5, 40.0 mm", kStatusMouse);
  router_.ShowText("12.5, 40.0 mm", kStatusMouse);
  // Counts are compared because the text itself would look the same after a second write.
  EXPECT_EQ(Field(TStatusField::sfMouse).textUpdates, 1);
  EXPECT_EQ(Field(TStatusField::sfMouse).imageUpdates, 1);
}

TEST_F(StatusRouterTest, EmptyDocumentTitleClearsTheFieldAndHidesItsPicture) {
  router_.ShowText("Sign.znx", kStatusDocument);
  // The title goes in first so that the empty text is a real change and not a repeat.
  router_.ShowText("", kStatusDocument);
  EXPECT_EQ(Field(TStatusField::sfDocument).text, "");
  EXPECT_FALSE(Field(TStatusField::sfDocument).imageVisible);
}

TEST_F(StatusRouterTest, HintChannelsSetOnlyTheHint) {
  const struct {
    int32_t channel;
    TStatusField field;
  } cases[] = {{10, TStatusField::sfInfo},
               {11, TStatusField::sfMouse},
               {13, TStatusField::sfDocument},
               {14, TStatusField::sfMemory}};
  for (const auto& c : cases) {
    router_.ShowText("short|long", c.channel);
    // The whole string arrives, bar included: the router does not split it.
    EXPECT_EQ(Field(c.field).hint, "short|long");
    EXPECT_EQ(Field(c.field).text, "initial");
    EXPECT_EQ(Field(c.field).imageUpdates, 0);
  }
}

TEST_F(StatusRouterTest, LockChannelShowsThePictureWhileTextIsNotEmpty) {
  router_.ShowText("protected", kStatusLock);
  EXPECT_TRUE(lock_.visible);
  router_.ShowText("", kStatusLock);
  EXPECT_FALSE(lock_.visible);
}

TEST_F(StatusRouterTest, OtherChannelsAreIgnored) {
  // The values include gaps and edges of the ranges above: 2 lies between 1 and 3, 12 between 11
  // and 13, and 5, 9 and 15 just outside.
  for (int32_t channel : {-1, 2, 5, 9, 12, 15, 22, 24, 1000}) router_.ShowText("x", channel);
  for (const TFakeField& f : fields_) {
    EXPECT_EQ(f.text, "initial");
    EXPECT_EQ(f.hint, "");
  }
  EXPECT_FALSE(lock_.visible);
}

}  // namespace
}  // namespace zn
