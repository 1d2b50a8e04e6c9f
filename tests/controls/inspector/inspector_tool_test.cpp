// The property inspector's tool: its grid follows the unit of lengths.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <memory>

#include "controls/inspector/inspector_tools.h"
#include "controls/inspector/prop_grid.h"
#include "controls/inspector/prop_inspector.h"
#include "foundation/data/data_list.h"
#include "foundation/text/work_space.h"
#include "framework/properties/prop_constants.h"
#include "framework/properties/prop_registry.h"

namespace zn {
namespace {

// Counts the paint events of a widget.
class TPaintCounter final : public QObject {
 public:
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// A changed unit changes no published value, only the texts the grid draws
// of lengths: the grid must be drawn again all the same.
TEST(PropInspectorTool, GridIsDrawnAgainWhenTheUnitChanges) {
  TWorkSpace space;
  TPropRegistry registry;
  registry.RegisterStdFormatters(nullptr, &space);
  auto width = std::make_unique<TProperty>(10, "Width", "", "", nullptr);
  width->PropType = ptSize;
  width->FormatID = kSizeFormatterID;
  registry.RegisterProp(std::move(width));
  TDataList published;
  published.SetFloat(10, 25.4f, false);

  TInspectorServices services;
  services.Registry = &registry;
  services.PublishedList = [&]() -> const TDataList* { return &published; };
  services.WorkSpace = &space;
  auto tool = MakeRef<TPropInspectorTool>(TToolInit{}, services);
  tool->CreateControl();
  TPropertyGrid* grid = tool->Grid();
  ASSERT_NE(grid, nullptr);
  tool->Inspector()->resize(300, 200);
  tool->Inspector()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->Inspector()));

  TPaintCounter counter;
  grid->viewport()->installEventFilter(&counter);
  tool->PublishState();
  QApplication::processEvents();
  EXPECT_EQ(counter.Paints, 0) << "the same values again draw nothing";

  space.SetUnitType(kUnitInches);
  QApplication::processEvents();
  EXPECT_GT(counter.Paints, 0);

  tool->FreeControl();
  space.SetUnitType(kUnitMillimeters);  // no grid left to draw: nothing happens
}

}  // namespace
}  // namespace zn
