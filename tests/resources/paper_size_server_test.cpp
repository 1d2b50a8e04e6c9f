/*
 * Checks the paper size server from text list to active size: loading builds palettes, the chosen
 * palette is the catalogue on show, and looking a size up puts it in the current document's list
 * and returns its index there. The fixture's tests share one server, one unit space and one
 * activated local server, so each lookup builds on the ones before it in the same test. A list has
 * to be loaded and a palette chosen before choices can be read. The document test switches
 * documents through the global registry instead, and the item tests need no server at all.
 */
#include "resources/paper_size_server.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/data/data_values.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// A server in a work space of millimetres (one document unit each) and a
// current document whose local server is attached.
class PaperSizeServer : public ::testing::Test {
 protected:
  // The local server has to be activated here, since a lookup with no current document stores
  // nothing and returns kNoItemRef. The server gets the address of the fixture's own unit space,
  // which therefore has to outlive it.
  void SetUp() override {
    server = MakeRef<TGlobalPaperSizeServer>();
    server->Units = &units;
    local = server->CreateLocalServer();
    local->Activate();
  }
  // Clearing comes first because it makes the server let go of its current local server; only then
  // are the two references dropped.
  void TearDown() override {
    server->ClearServer();
    local.Reset();
    server.Reset();
  }

  // Chooses the first palette after loading, as the choice calls read the palette on show and not
  // the whole list.
  void Load(const std::vector<std::string>& lines) {
    server->LoadFromStrings(&lines);
    server->SetCategoryIndex(0);
  }

  // Declared before the server because members are destroyed in reverse order, so the unit space
  // is still there when the server goes.
  TWorkSpace units;
  TRef<TGlobalPaperSizeServer> server;
  TRef<TLocalServer> local;
};

TEST_F(PaperSizeServer, PagesFindTheirSizeInEitherOrientation) {
  Load({"[Metric]", "A4\t210\t297\tmm", "A3\t297\t420\tmm"});
  // Landscape A4 activates the catalogue's portrait A4 ...
  const int32_t a4 = server->IndexOfSize(297, 210);
  // The document had no sizes yet, so the first one activated gets index 0.
  ASSERT_EQ(a4, 0);
  EXPECT_EQ(server->GetActivePaperSize(a4)->Name, "A4");
  // The active item carries the catalogue item's ID, which is how a document's size can be traced
  // back to its palette entry.
  EXPECT_EQ(server->GetActivePaperSize(a4)->GetID(), server->GetChoiceItem(0)->GetID());
  // ... and finds the active one afterwards, either way round.
  EXPECT_EQ(server->IndexOfSize(210, 297), a4);
  EXPECT_EQ(server->IndexOfSize(297, 210), a4);
  // Three lookups of A4 leave one entry: a size already active is reused, not added again.
  EXPECT_EQ(local->GetCount(), 1);
  // Nothing near: a new unnamed size, shown by its dimensions.
  const int32_t odd = server->IndexOfSize(123, 456);
  // A4 holds index 0, so the new size takes the next one.
  ASSERT_EQ(odd, 1);
  EXPECT_TRUE(server->GetActivePaperSize(odd)->Name.empty());
  EXPECT_EQ(server->GetActiveName(odd), units.FormatSize(123, 456, kFormatDecimalOnly));
  EXPECT_EQ(server->IndexOfSize(456, 123), odd);
  EXPECT_EQ(server->GetActivePaperSize(2), nullptr);
}

TEST_F(PaperSizeServer, SizesOfPalettesNotShownAreFoundToo) {
  Load({"[Metric]", "A4\t210\t297\tmm", "[Rolls]", "Roll 60\t600\t5000\tmm"});
  // Palette 0 is on show, so the match has to come from palette 1, and with its sides swapped:
  // 5000 x 600 finds 600 x 5000.
  const int32_t index = server->IndexOfSize(5000, 600);
  ASSERT_EQ(index, 0);
  EXPECT_EQ(server->GetActivePaperSize(index)->Name, "Roll 60");
  EXPECT_EQ(server->GetCategoryIndex(), 0);  // the catalogue did not change
  EXPECT_EQ(server->GetChoiceCount(), 1);
}

TEST_F(PaperSizeServer, SizesAreMatchedInDocumentUnits) {
  units.SetScale(0.01);  // a hundredth of a millimetre per unit
  // The unit type affects how a size is written out. Matching still goes by the scale: 1 mm is 100
  // units, whatever unit is displayed.
  units.SetUnitType(kUnitInches);
  Load({"[Metric]", "A4\t210\t297\tmm", "A3\t297\t420\tmm"});
  // 29700 x 0.01 is 297 mm and 42000 x 0.01 is 420 mm, which is A3 and not A4 turned round.
  EXPECT_EQ(server->IndexOfSize(29700, 42000), 0);
  EXPECT_EQ(server->GetActivePaperSize(0)->Name, "A3");
  // GetWidth answers in document units, while the Width field holds millimetres: 297 / 0.01 =
  // 29700 here, and 12300 units give a Width of 123 below.
  EXPECT_FLOAT_EQ(server->GetActivePaperSize(0)->GetWidth(), 29700);
  // An unnamed size is named in the server's units.
  const int32_t odd = server->IndexOfSize(12300, 45600);
  EXPECT_FLOAT_EQ(server->GetActivePaperSize(odd)->Width, 123);
  EXPECT_EQ(server->GetActiveName(odd), units.FormatSize(12300, 45600, kFormatDecimalOnly));
}

TEST_F(PaperSizeServer, CategoriesAreThePalettes) {
  Load({"[Metric]", "A4\t210\t297\tmm", "A3\t297\t420\tmm", "[US]", "Letter\t8.5\t11\tin", "[Empty]"});
  // A bracket line with no sizes after it still makes a palette, so [Empty] counts.
  EXPECT_EQ(server->GetCategoryCount(), 3);
  EXPECT_EQ(server->GetCategoryName(1), "US");
  EXPECT_EQ(server->GetCategoryName(3), "");
  EXPECT_EQ(server->GetCategoryName(-1), "");
  EXPECT_EQ(server->GetChoiceCount(), 2);
  EXPECT_EQ(server->GetChoiceName(1), "A3");
  server->SetCategoryIndex(1);
  EXPECT_EQ(server->GetCategoryIndex(), 1);
  ASSERT_EQ(server->GetChoiceCount(), 1);
  EXPECT_EQ(server->GetChoiceName(0), "Letter");
  // Index 2 is the valid but empty palette; 7 and -1 lie outside the range. All three leave an
  // empty catalogue instead of the old one.
  for (int32_t bad : {2, 7, -1}) {
    server->SetCategoryIndex(bad);
    EXPECT_EQ(server->GetChoiceCount(), 0) << bad;
  }
  // A palette keeps its items' catalogue IDs when shown again.
  server->SetCategoryIndex(0);
  const int32_t id = server->GetChoiceItem(0)->GetID();
  server->SetCategoryIndex(1);
  server->SetCategoryIndex(0);
  EXPECT_EQ(server->GetChoiceItem(0)->GetID(), id);
}

TEST_F(PaperSizeServer, ListsWithoutSizesGiveTheBuiltInPalettes) {
  // Neither line yields a size: the first is half a millimetre wide and the second has no unit
  // field. Such a list is treated like a null one.
  const std::vector<std::string> tiny = {"[Metric]", "Tiny\t0.5\t297\tmm", "Short\t210\t297"};
  // The cast gives both entries the same pointer type, without which the braced list has no type
  // to deduce.
  for (const std::vector<std::string>* lines : {&tiny, static_cast<const std::vector<std::string>*>(nullptr)}) {
    server->LoadFromStrings(lines);
    ASSERT_EQ(server->GetCategoryCount(), 2);
    EXPECT_EQ(server->GetCategoryName(0), "PaperSizes 0");
    // Loading leaves no palette chosen, so callers have to pick one before they read choices.
    EXPECT_EQ(server->GetCategoryIndex(), -1);
  }
  // Building again leaves two palettes; it does not add a second pair.
  server->BuildPalettes();
  EXPECT_EQ(server->GetCategoryCount(), 2);
}

TEST_F(PaperSizeServer, AddingASizeCountsUsesWhenAsked) {
  Load({"[Metric]", "A4\t210\t297\tmm"});
  const int32_t first = server->AddPaperSize(MakeRef<TStoredPaperSize>("B", 100, 100, kPaperSizeMetric), true);
  // Sizes are matched by dimensions, not by name. B2 therefore lands on B, raises its count from 1
  // to 2 and leaves the first name in place.
  const int32_t again = server->AddPaperSize(MakeRef<TStoredPaperSize>("B2", 100, 100, kPaperSizeMetric), true);
  EXPECT_EQ(first, again);
  EXPECT_EQ(server->GetActivePaperSize(first)->UsageCount, 2);
  EXPECT_EQ(server->GetActivePaperSize(first)->Name, "B");
  // 297 x 210 matches the catalogue's A4 turned round, so that item is activated in place of the
  // one passed in. With false the use is not counted.
  const int32_t a4 = server->AddPaperSize(MakeRef<TStoredPaperSize>("Mine", 297, 210, kPaperSizeMetric), false);
  EXPECT_EQ(server->GetActivePaperSize(a4)->Name, "A4");  // the catalogue's item
  EXPECT_EQ(server->GetActivePaperSize(a4)->UsageCount, 0);
}

TEST_F(PaperSizeServer, WithoutACurrentDocumentNothingIsActivated) {
  Load({"[Metric]", "A4\t210\t297\tmm"});
  local->Detach();
  // A4 is in the catalogue, yet with no document to hold it even a match gives no index.
  EXPECT_EQ(server->IndexOfSize(210, 297), kNoItemRef);
  EXPECT_EQ(server->IndexOfSize(10, 20), kNoItemRef);
}

TEST_F(PaperSizeServer, ThePaperSizePropertyTranslatesItemIDsToLocalIndexes) {
  Load({"[Metric]", "A4\t210\t297\tmm", "A3\t297\t420\tmm"});
  // Takes local index 0, so A3 can only be added at index 1 when its ID is translated below.
  server->IndexOfSize(100, 100);
  const int32_t a3ID = server->GetChoiceItem(1)->GetID();
  const std::unique_ptr<TData> a3 = local->TranslateData(TDataInt(kPaperSizeDataID, a3ID));
  ASSERT_TRUE(a3);
  int32_t index = -1;
  ASSERT_TRUE(a3->GetInt(index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(server->GetActivePaperSize(1)->Name, "A3");
  // Translation gives null for an item ID that is not known, for another property's data ID, and
  // for a value that is not an integer.
  EXPECT_EQ(local->TranslateData(TDataInt(kPaperSizeDataID, 12345)), nullptr);
  EXPECT_EQ(local->TranslateData(TDataInt(1091, a3ID)), nullptr);
  EXPECT_EQ(local->TranslateData(TDataFloat(kPaperSizeDataID, 1.5f)), nullptr);
}

TEST_F(PaperSizeServer, LocalServersStoreNothing) {
  EXPECT_EQ(local->GetID(), kPaperSizeServerID);
  EXPECT_EQ(server->GetServerID(), kPaperSizeServerID);
  EXPECT_EQ(server->GetCurrentLocal(), local.get());
  // Both sides are cast to the same interface, because a base class pointer may differ from the
  // address of the whole object.
  EXPECT_EQ(Supports<ICategoryServer>(server->GetServerObject().get()).get(),
            static_cast<ICategoryServer*>(server.get()));
}

TEST_F(PaperSizeServer, ClearingReleasesPalettesCatalogueAndDocument) {
  Load({"[Metric]", "A4\t210\t297\tmm"});
  server->ClearServer();
  EXPECT_EQ(server->GetCategoryCount(), 0);
  EXPECT_EQ(server->GetChoiceCount(), 0);
  EXPECT_EQ(server->GetCurrentLocal(), nullptr);
  EXPECT_EQ(server->GetActiveCount(), 0);
}

TEST(PaperSizeDocuments, EachDocumentKeepsItsOwnSizes) {
  TGlobalServerRegistry& registry = CreateGlobalServerRegistry();
  auto server = MakeRef<TGlobalPaperSizeServer>();
  const std::vector<std::string> lines = {"[Metric]", "A4\t210\t297\tmm", "A3\t297\t420\tmm"};
  server->LoadFromStrings(&lines);
  server->SetCategoryIndex(0);
  registry.AddServer(TRef<IGlobalServer>(server));
  {
    // The inner block releases both documents before the registry is freed.
    auto first = MakeRef<TDocServer>();
    auto second = MakeRef<TDocServer>();
    ASSERT_TRUE(first->AddLocalServer(kPaperSizeServerID));
    ASSERT_TRUE(second->AddLocalServer(kPaperSizeServerID));
    registry.SetDocServer(first.get());
    EXPECT_EQ(server->IndexOfSize(123, 456), 0);
    registry.SetDocServer(second.get());
    EXPECT_EQ(server->GetActiveCount(), 0);
    // Both documents now use index 0 for different sizes, so an index means something only
    // together with its document.
    EXPECT_EQ(server->IndexOfSize(420, 297), 0);
    EXPECT_EQ(server->GetActiveName(0), "A3");
    registry.SetDocServer(first.get());
    EXPECT_EQ(server->GetActiveCount(), 1);
    EXPECT_TRUE(server->GetActivePaperSize(0)->Name.empty());
    // No document is current any more when the block ends and releases them.
    registry.SetDocServer(nullptr);
  }
  FreeGlobalServerRegistry();
}

TEST(PaperSizeItem, EqualSizesMatchInEitherOrientation) {
  const auto a4 = MakeRef<TStoredPaperSize>("A4", 210, 297, kPaperSizeMetric);
  struct TCase {
    float width, height;
    bool equal;
  };
  // The third width is one float step above 210, about 0.000015, and still matches; 210.01 is
  // already a different size. The other item has no name and another kind, so neither takes part
  // in the comparison.
  const TCase cases[] = {{210, 297, true},
                         {297, 210, true},
                         {std::nextafter(210.0f, 300.0f), 297, true},
                         {210.01f, 297, false},
                         {210, 210, false}};
  for (const TCase& c : cases)
    EXPECT_EQ(a4->Equals(*MakeRef<TStoredPaperSize>("", c.width, c.height, kPaperSizeInch)), c.equal)
        << c.width << " x " << c.height;
  // This class calls itself equal to anything, so the false result has to come from the paper size
  // noticing a foreign type.
  class TOther : public TStorageItem {
    bool Equals(const TStorageItem&) const override { return true; }
    TRef<TStorageItem> MakeCopy() const override { return nullptr; }
  };
  EXPECT_FALSE(a4->Equals(*MakeRef<TOther>()));
}

TEST(PaperSizeItem, CopiesKeepNameSizeKindAndState) {
  auto size = MakeRef<TStoredPaperSize>("Letter", 215.9f, 279.4f, kPaperSizeInch);
  size->SetID(77);
  size->UsageCount = 3;
  size->ListIndex = 2;
  const TRef<TStorageItem> copy = size->MakeCopy();
  // The cast to a reference throws if the copy is of another type, so a wrong class cannot pass
  // unnoticed.
  const auto& paper = dynamic_cast<const TStoredPaperSize&>(*copy);
  EXPECT_EQ(paper.Name, "Letter");
  EXPECT_EQ(paper.Kind, kPaperSizeInch);
  EXPECT_EQ(paper.Width, 215.9f);
  EXPECT_EQ(paper.GetID(), 77);
  EXPECT_EQ(paper.UsageCount, 3);
  EXPECT_EQ(paper.ListIndex, 2);
}

}  // namespace
}  // namespace zn
