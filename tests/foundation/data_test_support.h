#pragma once
// Shared set-up of the typed-value tests: a pinned decimal separator, and a
// check that every test frees the values it made.
#include <gtest/gtest.h>

#include "foundation/data/data.h"
#include "platform/locale_format.h"

namespace zn {

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSeparator_ = SetLocaleDecimalSeparator(u'.');
    liveAtStart_ = LiveDataCount();
  }
  void TearDown() override {
    SetLocaleDecimalSeparator(savedSeparator_);
    EXPECT_EQ(LiveDataCount(), liveAtStart_) << "typed values leaked";
  }

 private:
  char16_t savedSeparator_ = u'.';
  int32_t liveAtStart_ = 0;
};

}  // namespace zn
