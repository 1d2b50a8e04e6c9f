// Pick-list painters: layout, position maps, change checks, texts and the
// placeholder drawing.
#include "drawing/dynamic_painter.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

#include "drawing/stored_dynamic_painter.h"
#include "foundation/resource_server_fakes.h"

namespace zn {
namespace {

using test::NewItem;
using test::TTestGlobalServer;

// Lets tests install category maps as the painters of a resource kind do.
class TMappedPainter : public TBaseDynamicPainter {
 public:
  using TBaseDynamicPainter::TBaseDynamicPainter;
  // Writes both directions straight into the painter's fields. Nothing checks them against each
  // other, so the caller must pass vectors that are inverses, with -1 for a server item that is
  // not shown.
  void SetChoiceMaps(std::vector<int32_t> listToServer, std::vector<int32_t> serverToList) {
    ChoiceListToServer = std::move(listToServer);
    ChoiceServerToList = std::move(serverToList);
  }
  void SetActiveMaps(std::vector<int32_t> listToServer, std::vector<int32_t> serverToList) {
    ActiveListToServer = std::move(listToServer);
    ActiveServerToList = std::move(serverToList);
  }
};

// A server with six catalogue items (IDs 600..605) and a current document
// whose three active items have usage counts 0, 3 and 1.
class DynamicPainterTest : public ::testing::Test {
 protected:
  // Fills the catalogue before the local server is created. Usage is set through the index AddItem
  // returns, so active position 0 is unused, 1 has three uses and 2 has one.
  DynamicPainterTest() {
    for (int32_t i = 0; i < 6; ++i) server_->AddChoice(NewItem(i, 600 + i));
    local_ = server_->CreateLocalServer();
    local_->Activate();
    for (int32_t usage : {0, 3, 1}) {
      const int32_t index = local_->GetActiveList()->AddItem(NewItem(100 + usage));
      local_->GetItem(index)->UsageCount = usage;
    }
  }
  // Runs before the members are destroyed, so the server is cleared while local_ still refers to
  // the document.
  ~DynamicPainterTest() override { server_->ClearServer(); }

  template <class T>
  TRef<T> NewPainter() {
    return MakeRef<T>(TRef<IDynamicServer>(server_.get()));
  }
  // Reads the ID from the item, so the expectations don't depend on how active items get theirs.
  int32_t ActiveID(int32_t index) const { return local_->GetItem(index)->GetID(); }

  TRef<TTestGlobalServer> server_ = MakeRef<TTestGlobalServer>(kColorServerID, true);
  TRef<TLocalServer> local_;
};

TEST_F(DynamicPainterTest, NewPainterHasTheDefaultLayout) {
  TRef<IDynamicPainter> painter = NewPainter<TBaseDynamicPainter>();
  EXPECT_EQ(painter->GetItemWidth(), 260);
  EXPECT_EQ(painter->GetItemHeight(), 22);
  EXPECT_EQ(painter->GetPreviewWidth(), 289);
  EXPECT_EQ(painter->GetPreviewHeight(), 90);
  EXPECT_EQ(painter->GetColumns(), 1);
  EXPECT_EQ(painter->GetChoiceRows(), 20);
  EXPECT_EQ(painter->GetActiveRows(), 4);
  EXPECT_EQ(painter->GetMoreItemsText(), "More Items...");
}

TEST_F(DynamicPainterTest, WithoutMapsEveryItemIsShownInServerOrder) {
  TRef<IDynamicPainter> painter = NewPainter<TBaseDynamicPainter>();
  EXPECT_EQ(painter->GetActiveCount(), 3);
  EXPECT_EQ(painter->GetChoiceCount(), 6);
  // A reference made by MakeChoiceRef means a catalogue position; a plain number means a position
  // in the active list.
  EXPECT_EQ(painter->ListToServerIndex(MakeChoiceRef(3)), MakeChoiceRef(3));
  EXPECT_EQ(painter->ServerToListIndex(2), 2);
  EXPECT_EQ(painter->GetItemName(MakeChoiceRef(3)), "Item: 603");
  EXPECT_EQ(painter->GetItemName(0), "Item: " + std::to_string(ActiveID(0)));
  // Position 7 is past the three active items, which gives an empty name and not an error.
  EXPECT_EQ(painter->GetItemName(7), "");
  EXPECT_EQ(painter->GetItemName(kNotFoundRef), "");
  EXPECT_EQ(painter->GetItemHint(MakeChoiceRef(5)), "Choice: 5\rItem: 605");
  EXPECT_EQ(painter->GetItemHint(1), "Active: 1\rItem: " + std::to_string(ActiveID(1)));
  EXPECT_EQ(painter->GetItemID(MakeChoiceRef(2)), 602);
  EXPECT_EQ(painter->GetItemID(1), ActiveID(1));
  // No item is called "x": the base painter answers with the position it was given.
  EXPECT_EQ(painter->FindActiveByName(2, "x"), 2);
  EXPECT_EQ(painter->FindChoiceByName(4, "x"), 4);
}

TEST_F(DynamicPainterTest, StoredPainterShowsOnlyItemsInUse) {
  TRef<TStoredDynamicPainter> painter = NewPainter<TStoredDynamicPainter>();
  // This painter works through maps, and they are empty until the first Refresh.
  EXPECT_EQ(painter->GetActiveCount(), 0);
  painter->Refresh(-1);
  EXPECT_EQ(painter->GetActiveCount(), 2);
  struct Case {
    int32_t got, expected;
  };
  // Active items 1 and 2 are in use and move up to list positions 0 and 1; item 0 has no position.
  // Positions outside the list, such as 3 or -2, are not found either.
  for (const Case& c :
       {Case{painter->ListToServerIndex(0), 1}, Case{painter->ListToServerIndex(1), 2},
        Case{painter->ListToServerIndex(2), kNotFoundRef}, Case{painter->ServerToListIndex(0), kNotFoundRef},
        Case{painter->ServerToListIndex(1), 0}, Case{painter->ServerToListIndex(2), 1},
        Case{painter->ServerToListIndex(3), kNotFoundRef}, Case{painter->ServerToListIndex(-2), kNotFoundRef},
        Case{local_->GetItem(1)->ListIndex, 0}, Case{local_->GetItem(2)->ListIndex, 1},
        Case{painter->IndexOfItemID(ActiveID(2)), 1}, Case{painter->IndexOfItemID(ActiveID(0)), kNotFoundRef},
        Case{painter->IndexOfItemID(604), MakeChoiceRef(4)}, Case{painter->IndexOfItemID(999), kNotFoundRef}})
    EXPECT_EQ(c.got, c.expected);
  EXPECT_EQ(painter->GetItemHint(0), "Active: 1\rItem: " + std::to_string(ActiveID(1)));
  painter->ClearMaps();
  EXPECT_EQ(painter->GetActiveCount(), 0);
}

TEST_F(DynamicPainterTest, UnusedActiveItemFoundInTheCatalogueGivesItsCataloguePosition) {
  server_->ActivateChoice(3);  // usage 0: not shown in the active grid
  TRef<TStoredDynamicPainter> painter = NewPainter<TStoredDynamicPainter>();
  painter->Refresh(-1);
  EXPECT_EQ(painter->IndexOfItemID(603), MakeChoiceRef(3));
  // Here the answer is a server position: the fixture's items take 0 to 2, so the activated one is
  // at 3. An ID found only in the catalogue, 605, gives a choice reference.
  EXPECT_EQ(painter->IndexOfServerID(603, true), 3);
  EXPECT_EQ(painter->IndexOfServerID(603, false), 3);
  EXPECT_EQ(painter->IndexOfServerID(605, true), MakeChoiceRef(5));
}

TEST_F(DynamicPainterTest, CheckServerChangedAnswersTrueOnceAfterAListChanged) {
  TRef<TStoredDynamicPainter> painter = NewPainter<TStoredDynamicPainter>();
  painter->Refresh(-1);
  EXPECT_FALSE(painter->CheckServerChanged());

  server_->ChoiceChanged();
  // Changing the usage count raises no notice by itself. The rebuild caused by ChoiceChanged picks
  // it up, which is why three items are shown below.
  local_->GetItem(0)->UsageCount = 2;
  EXPECT_EQ(painter->GetChoiceChangeCount(), 1);
  EXPECT_TRUE(painter->CheckServerChanged());
  EXPECT_EQ(painter->GetActiveCount(), 3);  // the maps were rebuilt
  // The first check took note of the new state, so a second one without further changes answers
  // false.
  EXPECT_FALSE(painter->CheckServerChanged());

  server_->ActiveChanged();
  EXPECT_EQ(painter->GetActiveChangeCount(), 1);
  EXPECT_TRUE(painter->CheckServerChanged());
  EXPECT_FALSE(painter->CheckServerChanged());
}

TEST_F(DynamicPainterTest, CategoryMapsTranslatePositionsBothWays) {
  TRef<TMappedPainter> painter = NewPainter<TMappedPainter>();
  // List position 0 shows catalogue item 4 and position 1 shows item 0; the second vector is the
  // inverse, with -1 for the four items left out.
  painter->SetChoiceMaps({4, 0}, {1, -1, -1, -1, 0, -1});
  painter->SetActiveMaps({2}, {-1, -1, 0});
  struct Case {
    int32_t got, expected;
  };
  for (const Case& c : {Case{painter->GetChoiceCount(), 2}, Case{painter->GetActiveCount(), 1},
                        Case{painter->ListToServerIndex(MakeChoiceRef(0)), MakeChoiceRef(4)},
                        Case{painter->ListToServerIndex(MakeChoiceRef(1)), MakeChoiceRef(0)},
                        Case{painter->ListToServerIndex(MakeChoiceRef(2)), kNotFoundRef},
                        Case{painter->ListToServerIndex(0), 2}, Case{painter->ListToServerIndex(1), kNotFoundRef},
                        Case{painter->ServerToListIndex(MakeChoiceRef(4)), MakeChoiceRef(0)},
                        Case{painter->ServerToListIndex(MakeChoiceRef(1)), kNotFoundRef},
                        Case{painter->ServerToListIndex(MakeChoiceRef(9)), kNotFoundRef},
                        Case{painter->IndexOfItemID(600), MakeChoiceRef(1)},
                        Case{painter->IndexOfItemID(601), kNotFoundRef}})
    EXPECT_EQ(c.got, c.expected);
  EXPECT_EQ(painter->GetItemName(MakeChoiceRef(0)), "Item: 604");
  EXPECT_EQ(painter->GetItemName(MakeChoiceRef(2)), "");
  // The name and the hint are asked for by list position, but the hint prints the server position,
  // 4.
  EXPECT_EQ(painter->GetItemHint(MakeChoiceRef(0)), "Choice: 4\rItem: 604");
}

// Painting a 100 x 30 cell: the pixel (90, 15) lies off the diagonals and the
// caption; (99, 29) and (0, 29) lie on the diagonals.
class PlaceholderDrawingTest : public DynamicPainterTest {
 protected:
  QImage DrawCell(int32_t pos, bool selected) {
    QImage image(100, 30, QImage::Format_ARGB32);
    // Starts transparent, so a pixel the painter misses has zero alpha and can't equal the opaque
    // expected colours.
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter_->DrawItem(pos, canvas, {0, 0, 100, 30}, selected, false, false);
    return image;
  }
  static QRgb Rgb(const QColor& color) { return color.rgba(); }

  // The base class constructor has run by now, so the painter gets a server that already has its
  // items.
  TRef<IDynamicPainter> painter_ = NewPainter<TBaseDynamicPainter>();
  const QPalette palette_;
};

TEST_F(PlaceholderDrawingTest, CellsAreFilledByGridAndCrossedWhenTheItemExists) {
  struct Case {
    int32_t pos;
    bool selected;
    QRgb fill;
    bool crossed;
    QRgb line;
  };
  const QRgb windowText = Rgb(palette_.color(QPalette::WindowText));
  // Active position 3 and choice position 6 are each one past the end: the cell still gets the
  // fill of its grid, but no cross. A selected cell takes both colours from the palette.
  for (const Case& c : {Case{1, false, qRgb(0, 255, 255), true, windowText},
                        Case{MakeChoiceRef(5), false, qRgb(0, 255, 0), true, windowText},
                        Case{3, false, qRgb(0, 255, 255), false, 0},
                        Case{MakeChoiceRef(6), false, qRgb(0, 255, 0), false, 0},
                        Case{1, true, Rgb(palette_.color(QPalette::Highlight)), true,
                             Rgb(palette_.color(QPalette::HighlightedText))}}) {
    const QImage image = DrawCell(c.pos, c.selected);
    EXPECT_EQ(image.pixel(90, 15), c.fill) << c.pos;
    // Without a cross the corner pixels must show the fill, which proves that no line was drawn.
    for (const auto& [x, y] : {std::pair{99, 29}, std::pair{0, 29}})
      EXPECT_EQ(image.pixel(x, y), c.crossed ? c.line : c.fill) << c.pos << " " << x;
  }
}

TEST_F(PlaceholderDrawingTest, PreviewIsAWhiteCrossedBox) {
  QImage image(289, 90, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter canvas(&image);
  painter_->DrawPreview(MakeChoiceRef(2), canvas, {0, 0, 289, 90});
  // Ends the painting before the pixels are read.
  canvas.end();
  // (280, 45) is away from both diagonals, while the next two pixels are their right ends.
  EXPECT_EQ(image.pixel(280, 45), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(288, 89), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(288, 0), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace zn
