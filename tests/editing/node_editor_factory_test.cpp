/*
 * Clears the global node editor factory, builds the edit mode factory and expects an editor, then
 * clears it again for later tests.
 */
#include <gtest/gtest.h>

#include "document/curve_object/curve_mouse_editor.h"
#include "editing/edit_mode_factory.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

TEST(NodeEditorFactoryTest, EditModeFactoryInstallsTheNodeEditor) {
  SetNodeEditorFactory(nullptr);
  GenericEditModeFactory(TEditModeServices{});
  EXPECT_NE(CreateNodeEditor(TWorkSpace{}), nullptr);
  SetNodeEditorFactory(nullptr);
}

}  // namespace
}  // namespace zn
