// The edit-mode factory installed before the main form exists.
#include <gtest/gtest.h>

#include "app/api/editing_interfaces.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "shell/shape_template_builder.h"
#include "shell/startup_registrations.h"
#include "startup_test_support.h"
#include "text/object/text_box.h"
#include "text/object/text_param.h"

namespace zn {
namespace {

class StartupEditingTest : public testing::Test, protected test::TShellFixture {};

// Asks the factory for ids it serves and for one it does not. The factory is empty until
// InstallEditModes sets it, so nothing may ask for a mode before that step.
TEST_F(StartupEditingTest, TheFactoryMakesTheServedModesOnly) {
  const std::unique_ptr<TShellContext> context = MakeContext();
  ASSERT_FALSE(context->EditModeFactory);
  InstallEditModes(*context);
  ASSERT_TRUE(context->EditModeFactory);
  const TRef<IAppEditMode> object = context->EditModeFactory(1);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->GetModeID(), 1);
  // The factory was given only a mode id, so the new mode reports -1 as its document.
  EXPECT_EQ(object->GetDocID(), -1);
  // An id that is not served gives an empty reference, which callers have to check for; 50 is
  // served, 51 is not.
  EXPECT_FALSE(context->EditModeFactory(51));
  for (int32_t id : {41, 50}) {
    const TRef<IAppEditMode> mode = context->EditModeFactory(id);
    ASSERT_TRUE(mode) << id;
    EXPECT_EQ(mode->GetModeID(), id);
  }
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

// The shape tools' templates are simple shapes of the recipe's class with
// its parameter slots; tools of other kinds get none.
TEST(ShapeTemplateBuilder, ShapesOfTheRecipeAndNothingElse) {
  TShapeTemplateBuilder builder;
  struct TCase {
    int32_t ToolID;
    int32_t ObjKind;
  };
  // Each pair is a tool id and the object kind its template must have: tool 1201, for example, has
  // to give kind 30.
  for (const TCase c : {TCase{1000, 10}, TCase{1100, 20}, TCase{1201, 30}, TCase{1210, 40}, TCase{1300, 60}, TCase{1400, 70}}) {
    SCOPED_TRACE(c.ToolID);
    const TTemplateRecipe* recipe = FindTemplate(TTemplateKind::Shape, c.ToolID);
    ASSERT_TRUE(recipe);
    const TRef<IznLinkObj> object = builder.BuildTemplate(*recipe, {});
    // The cast checks the class, and the assertion after it keeps a wrong object from being
    // dereferenced.
    auto* shape = dynamic_cast<TznSimpleShape*>(object.get());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetObjKind(), c.ObjKind);
  }
  const TTemplateRecipe* box = FindTemplate(TTemplateKind::Shape, 1000);
  const TRef<IznLinkObj> object = builder.BuildTemplate(*box, {});
  // Parameter slot 0 of the template for tool 1000 starts at 100.
  EXPECT_FLOAT_EQ(dynamic_cast<TznSimpleShape*>(object.get())->GetStateData().GetShape().GetParams()->GetFloat(0),
                  100.0f);
  // Each text tool makes a text of its own kind.
  for (const auto& [toolID, kind] : {std::pair{500, tkArtistic}, {501, tkVertical}, {502, tkArc}, {504, tkFrame}}) {
    const TTemplateRecipe* recipe = FindTemplate(TTemplateKind::Text, toolID);
    ASSERT_TRUE(recipe) << toolID;
    const TRef<IznLinkObj> text = builder.BuildTemplate(*recipe, {});
    // Text recipes go through the same builder but yield a text box instead of a simple shape.
    auto* textBox = dynamic_cast<TznTextBox*>(text.get());
    ASSERT_TRUE(textBox) << toolID;
    EXPECT_EQ(textBox->GetKind(false), kind) << toolID;
  }
}

}  // namespace
}  // namespace zn
