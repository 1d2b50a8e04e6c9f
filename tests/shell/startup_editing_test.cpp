// The edit-mode factory installed before the main form exists.
#include <gtest/gtest.h>

#include "app/api/editing_interfaces.h"
#include "shell/startup_registrations.h"
#include "startup_test_support.h"

namespace zn {
namespace {

class StartupEditingTest : public testing::Test, protected test::TShellFixture {};

TEST_F(StartupEditingTest, TheFactoryMakesTheServedModesOnly) {
  const std::unique_ptr<TShellContext> context = MakeContext();
  ASSERT_FALSE(context->EditModeFactory);
  InstallEditModes(*context);
  ASSERT_TRUE(context->EditModeFactory);
  const TRef<IAppEditMode> object = context->EditModeFactory(1);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->GetModeID(), 1);
  EXPECT_EQ(object->GetDocID(), -1);
  EXPECT_FALSE(context->EditModeFactory(41));
  const TRef<IAppEditMode> zoom = context->EditModeFactory(50);
  ASSERT_TRUE(zoom);
  EXPECT_EQ(zoom->GetModeID(), 50);
}

}  // namespace
}  // namespace zn
