/*
 * Tests gradients from palette text to drawn pixels. Text lines become palettes, the global server
 * offers one palette at a time as its catalogue, and AddGradient puts a gradient into the list of
 * the active local server, where the formatter finds it by position. The fixture therefore loads
 * two palettes and activates a local server first, and a test that needs catalogue items then
 * selects a category. Two tests outside the fixture read data/GradPal.txt through a path relative
 * to the test data directory.
 */
#include "resources/gradient/gradient_server.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>

#include "foundation/data/data_values.h"
#include "foundation/resources/item_reference.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/gradient/gradient_painter.h"
#include "resources/gradient/gradient_prop_formatter.h"
#include "resources/gradient/gradient_startup.h"
#include "resources/list_file_lines.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

// Returns a new object on each call, so where a test expects two of these to be matched, the match
// has to come from their colours and not from the pointer.
TRef<TGradRange> TwoColours(uint32_t a, uint32_t b) {
  auto g = MakeRef<TGradRange>();
  g->SetTwoColors(a, b);
  return g;
}

// Lines are built with the writer, GradientLine, so the reader tests check that both sides agree
// on the format.
std::string Line(uint32_t a, uint32_t b) { return GradientLine(*TwoColours(a, b)); }

// Malformed lines are skipped without ending the current palette. After "Metal" opens, Line(3, 4)
// is its first gradient and Line(7, 8) its second, although five bad lines stand between them.
// Text after a complete gradient is ignored, so "junk" does no harm, while text before the "<"
// makes the line invalid.
TEST(GradPalFile, PalettesFromLines) {
  const std::vector<std::string> lines{
      Line(1, 2),                        // before any palette: "Standard"
      "<\"\">",                          // empty name: no palette
      "<\"Metal\">",  Line(3, 4),
      "<$0$>",                           // fewer than two hex digits
      "<$ZZ$>",                          // no hex
      "<$00$>",                          // cut short
      "x" + Line(5, 6),                  // not starting with "<"
      "<",
      Line(7, 8) + "junk",
  };
  const auto palettes = ReadGradPalLines(lines);
  ASSERT_EQ(palettes.size(), 2u);
  EXPECT_EQ(palettes[0]->Name, "Standard");
  EXPECT_EQ(palettes[0]->Gradients.size(), 1u);
  EXPECT_EQ(palettes[1]->Name, "Metal");
  ASSERT_EQ(palettes[1]->Gradients.size(), 2u);
  EXPECT_EQ(palettes[1]->Gradients[1]->GetLastColor(), 8u);
}

TEST(GradPalFile, BadStreamFormIsSkipped) {
  auto g = TwoColours(1, 2);
  std::string line = GradientLine(*g);
  // The end mark's first byte ("01") sits before "000000$>".
  line.replace(line.size() - 10, 2, "02");
  EXPECT_FALSE(ReadGradientLine(line));
  // The unchanged line must still load, which ties the failure above to the one altered byte.
  EXPECT_TRUE(ReadGradientLine(GradientLine(*g)));
}

TEST(GradPalFile, ShippedPalettesLoad) {
  std::vector<std::string> lines;
  // Has to be an assertion: without the lines there would be no palettes[0] to look at below.
  ASSERT_TRUE(ReadListFile(zn::test::TestDataDir() + "/../../data/GradPal.txt", lines));
  const auto palettes = ReadGradPalLines(lines);
  ASSERT_GE(palettes.size(), 5u);
  EXPECT_EQ(palettes[0]->Name, "Standard");
  for (const auto& p : palettes) EXPECT_FALSE(p->Gradients.empty()) << p->Name;
}

// A stored gradient without a name of its own is called "Gradient #" plus its ID in decimal. The
// default gradient has a name, but MakeCopy keeps only the ID, and 0x4000000 is 67108864, hence
// the name expected of the copy.
TEST(StoredGradient, NamesCopiesAndStoredForm) {
  auto item = MakeRef<TStoredGradient>(TwoColours(1, 2));
  item->SetID(12);
  EXPECT_EQ(item->GetName(), "Gradient #12");
  auto def = MakeDefaultGradient();
  EXPECT_EQ(def->GetName(), "Default Gradient");
  EXPECT_EQ(def->GetID(), 0x4000000);
  EXPECT_EQ(def->Gradient()->GetFirstColor(), 0xFF0000FFu);

  // Two different non-zero values, so that a field left out of the stream or swapped with the
  // other would show after loading.
  def->UsageCount = 3;
  def->SaveMark = 5;
  TDataStream stream(std::make_unique<TMemoryStream>());
  def->SaveToStream(stream);
  // Loading starts at the current position, which saving has left behind the written data.
  stream.SetPosition(0);
  auto back = TStoredGradient::LoadFromStream(stream);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetID(), 0x4000000);
  EXPECT_EQ(back->UsageCount, 3);
  EXPECT_EQ(back->SaveMark, 5);
  EXPECT_TRUE(back->Equals(*def));

  auto copy = def->MakeCopy();
  EXPECT_EQ(copy->GetID(), def->GetID());
  EXPECT_EQ(copy->GetName(), "Gradient #67108864");  // the copy has no name
}

// Palette A holds two gradients and palette B one, so the catalogue count alone tells which
// category is selected. No category is selected yet when a test starts.
class GradientServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lines = {"<\"A\">", Line(0xFF000000, 0xFFFFFFFF), Line(3, 4), "<\"B\">", Line(5, 6)};
    server->LoadPalettes(&lines);
    // CreateLocalServer returns a more general type; the cast gives the tests access to the
    // gradient methods of the local server.
    local = TRef<TLocalGradientServer>(dynamic_cast<TLocalGradientServer*>(server->CreateLocalServer().get()));
    // AddGradient on the global server works on the active local server, so without this call it
    // would have no list to add to.
    local->Activate();
  }
  void TearDown() override {
    local.Reset();
    server->ClearServer();
  }
  std::vector<std::string> lines;
  TRef<TGlobalGradientServer> server = MakeRef<TGlobalGradientServer>();
  TRef<TLocalGradientServer> local;
};

TEST_F(GradientServerTest, CategoriesRebuildTheCatalogue) {
  EXPECT_EQ(server->GetID(), 130);
  EXPECT_EQ(local->GetID(), 130);
  // -1 means that no category is selected, which is the state right after loading.
  EXPECT_EQ(server->GetCategoryIndex(), -1);
  EXPECT_EQ(server->GetCategoryCount(), 2);
  EXPECT_EQ(server->GetCategoryName(1), "B");
  // Valid indexes are 0 and 1 here; one past the end gives an empty name.
  EXPECT_EQ(server->GetCategoryName(2), "");
  server->SetCategoryIndex(1);
  const int32_t changes = server->GetChoiceChangeCount();
  const int32_t firstID = server->GetChoiceItem(0)->GetID();
  server->SetCategoryIndex(1);  // the same: no rebuild
  EXPECT_EQ(server->GetChoiceChangeCount(), changes);
  EXPECT_EQ(server->GetChoiceCount(), 1);
  server->SetCategoryIndex(0);
  EXPECT_EQ(server->GetChoiceCount(), 2);
  // IDs are not used again after a rebuild: category 0 is built after category 1, so its first
  // item has a higher ID than the item of B.
  EXPECT_GT(server->GetChoiceItem(0)->GetID(), firstID);  // the counter goes on
  // An index without a palette is kept as it is and leaves the catalogue empty.
  server->SetCategoryIndex(7);
  EXPECT_EQ(server->GetChoiceCount(), 0);
  EXPECT_EQ(server->GetCategoryIndex(), 7);
  // The catalogue shares the palette's gradient.
  server->SetCategoryIndex(0);
  EXPECT_EQ(server->GetChoiceGradient(0)->Gradient(), server->Palettes()[0]->Gradients[0].get());
}

// A gradient equal to a catalogue item takes over that item's ID, and adding it again returns the
// same reference. The flag decides whether the call counts as a use: two calls with true give 2,
// one call with false gives 0.
TEST_F(GradientServerTest, AddGradientIDsAndUsage) {
  server->SetCategoryIndex(0);
  const int32_t catalogueID = server->GetChoiceItem(1)->GetID();
  const int32_t fromCatalogue = server->AddGradient(MakeRef<TStoredGradient>(TwoColours(3, 4)), true);
  EXPECT_EQ(server->AddGradient(MakeRef<TStoredGradient>(TwoColours(3, 4)), true), fromCatalogue);
  EXPECT_EQ(local->GetGradient(fromCatalogue)->GetID(), catalogueID);
  EXPECT_EQ(local->GetGradient(fromCatalogue)->UsageCount, 2);
  // No catalogue item has these colours, so the gradient gets an ID of its own, 0x5000001.
  const int32_t fresh = server->AddGradient(MakeRef<TStoredGradient>(TwoColours(9, 9)), false);
  EXPECT_EQ(local->GetGradient(fresh)->GetID(), 0x5000001);
  EXPECT_EQ(local->GetGradient(fresh)->UsageCount, 0);

  EXPECT_TRUE(local->AddDefaultGradient());
  EXPECT_TRUE(local->AddDefaultGradient());
  // Three items: the catalogue gradient, the fresh one and a single default gradient, whose second
  // addition only raised its usage count.
  EXPECT_EQ(local->GetCount(), 3);
  EXPECT_EQ(local->GetGradient(2)->UsageCount, 2);

  // With no local server attached, AddGradient has nowhere to store the gradient and returns
  // kNoItemRef.
  local->Detach();
  EXPECT_EQ(server->AddGradient(MakeRef<TStoredGradient>(TwoColours(3, 4)), true), kNoItemRef);
}

// TranslateData turns a catalogue ID into a reference to the active list, adding the gradient
// there if needed. Data ID 100129 carries the bare ID, 10210 carries it with 0x40000000 set. The
// first case puts the gradient at index 0, so the answer is 10210 with the value 0x40000000 | 0,
// and the second case finds it there again.
TEST_F(GradientServerTest, TranslateData) {
  server->SetCategoryIndex(0);
  const int32_t id = server->GetChoiceItem(0)->GetID();
  struct Case {
    int32_t dataID, value;
    bool answers;
    // Bits expected above the list index in the answer; not used when no answer is expected.
    int32_t kindBits;
  };
  for (const Case& c : {Case{100129, id, true, 0x40000000}, Case{10210, 0x40000000 | id, true, 0x40000000},
                        Case{10210, 0x30000000 | id, false, 0}, Case{100129, 0x40000000 | id, false, 0},
                        Case{100129, 0x7777777, false, 0}, Case{5, id, false, 0}}) {
    const auto answer = local->TranslateData(TDataInt(c.dataID, c.value));
    ASSERT_EQ(answer != nullptr, c.answers) << c.dataID << " " << c.value;
    if (!answer) continue;
    int32_t value;
    ASSERT_TRUE(answer->GetInt(value));
    EXPECT_EQ(answer->ID, 10210);
    EXPECT_EQ(value, c.kindBits | local->GetActiveList()->IndexOfID(id));
  }
  // The four rejected cases must not have added anything either.
  EXPECT_EQ(local->GetCount(), 1);  // taken into the document once
}

TEST_F(GradientServerTest, PainterAndFormatterDraw) {
  server->SetCategoryIndex(0);
  // Becomes active item 0, which the value 0 below refers to.
  server->AddGradient(MakeRef<TStoredGradient>(TwoColours(0xFFFF0000, 0xFF0000FF)), true);
  TGradientPainter painter(TRef<IDynamicServer>(static_cast<IDynamicServer*>(server.get())), 4, 4, 108, 106, 2);
  EXPECT_EQ(painter.GetMoreItemsText(), "Edit Gradient");
  EXPECT_EQ(painter.GetPreviewWidth(), 0);
  EXPECT_EQ(painter.GetCategoryCount(), 2);
  painter.Refresh(0);

  TGradient_PropFormatter formatter(TRef<IDynamicServer>(static_cast<IDynamicServer*>(server.get())));
  EXPECT_EQ(formatter.GetValueText(nullptr), "");
  TDataInt value(100129, 0);
  EXPECT_EQ(formatter.GetValueText(&value), "Gradient 0");
  QImage image(60, 20, QImage::Format_ARGB32);
  // Green occurs in neither end colour, so a pixel that is still green was not painted.
  image.fill(0xFF00FF00);
  {
    QPainter p(&image);
    // The swatch reaches x = 33 although the rectangle has only 30, so its width does not follow
    // the rectangle.
    formatter.DrawValue(p, {0, 0, 30, 18}, &value, 0);
  }
  // A 32-pixel swatch from red to blue at x = 2..33.
  EXPECT_EQ(image.pixel(2, 5), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(33, 5), 0xFF0000FFu);
  EXPECT_EQ(image.pixel(34, 1), 0xFF00FF00u);
}

TEST_F(GradientServerTest, PainterCellShowsTheGradient) {
  server->SetCategoryIndex(0);
  TGradientPainter painter(TRef<IDynamicServer>(static_cast<IDynamicServer*>(server.get())), 4, 4, 108, 106, 2);
  painter.Refresh(0);
  // MakeChoiceRef marks a position as one in the catalogue; a plain index would mean the active
  // list.
  EXPECT_EQ(painter.GetItemHint(MakeChoiceRef(0)), "Choice: 0");
  QImage image(108, 106, QImage::Format_ARGB32);
  image.fill(0xFF00FF00);
  {
    QPainter p(&image);
    painter.DrawItem(MakeChoiceRef(0), p, {0, 0, 108, 106}, true, false, false);
  }
  EXPECT_EQ(image.pixel(2, 2), 0xFFB7DBFFu);  // selected background
  // The centre of the 108 x 106 cell must show the gradient and not the background seen near the
  // corner.
  EXPECT_NE(image.pixel(54, 53), 0xFFB7DBFFu);
}

TEST(GradientStartup, InstallsServerPainterAndFormatter) {
  // Keeps what the installation registers, by ID, so that the test can look it up without a real
  // property registry.
  struct TFakeProps final : IPropRegistry {
    void RegisterPainter(int32_t id, TRef<IDynamicPainter> p) override { Painters[id] = std::move(p); }
    void RegisterFormatter(int32_t id, TRef<IPropFormatter> f) override { Formatters[id] = std::move(f); }
    void SetPropertyPainters(int32_t, int32_t, int32_t, int32_t) override {}
    std::map<int32_t, TRef<IDynamicPainter>> Painters;
    std::map<int32_t, TRef<IPropFormatter>> Formatters;
  } props;
  auto servers = MakeRef<TGlobalServerRegistry>();
  const auto server = InstallGradientServer(props, *servers, zn::test::TestDataDir() + "/../../data/GradPal.txt");
  EXPECT_EQ(servers->FindServer(130).get(), static_cast<IGlobalServer*>(server.get()));
  // A new server starts at -1, so the installation itself has selected the first palette.
  EXPECT_EQ(server->GetCategoryIndex(), 0);
  EXPECT_GT(server->GetChoiceCount(), 0);
  // The lookup inserts a null reference for an ID that was never registered, so this assertion
  // must come before the calls through it.
  ASSERT_TRUE(props.Painters[100129]);
  EXPECT_EQ(props.Painters[100129]->GetItemWidth(), 108);
  EXPECT_EQ(props.Painters[100129]->GetItemHeight(), 106);
  EXPECT_TRUE(props.Formatters[100129]);
  servers->ClearServers();

  // A missing palette file is no error: the server is still created and returned, only without
  // categories and choices.
  auto empty = MakeRef<TGlobalServerRegistry>();
  const auto none = InstallGradientServer(props, *empty, "/nonexistent/GradPal.txt");
  EXPECT_EQ(none->GetCategoryCount(), 0);
  EXPECT_EQ(none->GetChoiceCount(), 0);
  empty->ClearServers();
}

}  // namespace
}  // namespace zn
