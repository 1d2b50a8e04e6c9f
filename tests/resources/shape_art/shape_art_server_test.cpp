/*
 * Follows shape outlines from a line of text to pixels on screen. Lines are parsed into paths,
 * bracket lines sort them into groups, one selected group at a time becomes the catalogue, and the
 * painters installed at startup select their own group before they draw from it. The server tests
 * feed in small triangles written by the same code that writes real lines, while the startup tests
 * read a list file. Selection is shared state on the server, so refreshing one painter changes
 * what all users of the catalogue see.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/resources/global_server_registry.h"
#include "resources/shape_art/shape_art_line.h"
#include "resources/shape_art/shape_art_painter.h"
#include "resources/shape_art/shape_art_server.h"
#include "resources/shape_art/shape_art_startup.h"
#include "resources/fake_prop_registry.h"
#include "support/temp_folder.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

// Set before main runs, as a variable at namespace scope.
const std::string kShippedList = zn::test::TestDataDir() + "/../../data/vecshapes.txt";

using test::TFakePropRegistry;

// A triangle scaled by Size.
std::string Triangle(float size) {
  // Type 0 starts the figure, 1 draws a line to its point, and the close flag on the last point
  // leads back to the start.
  return ShapeArtLine(TCapPath({0, 1, 1 | kPathPointClose}, {{0, 0}, {size, 0}, {0, size}}));
}

TEST(ShapeArtLine, ParsesOnlyWhatTheMarkersEncloseInFull) {
  const std::string good = Triangle(10);
  // Both markers are two characters long, so four characters go in all and the bare digits remain.
  const std::string hex = good.substr(2, good.size() - 4);  // without the markers
  struct TCase {
    const char* Name;
    std::string Line;
    bool Valid;
  };
  // The markers have to come in order without sharing their dollar sign, and the digits between
  // them must be complete for the number of points they announce. Cutting four characters from the
  // good line removes the end marker and one whole byte, which leaves the last point short. The
  // last case is well formed as text and is refused only for the value it holds.
  const TCase cases[] = {
      {"a written line", good, true},
      {"text around the markers", "shape " + good + " // note", true},
      {"an odd last digit is dropped", "<$" + hex + "7$>", true},
      {"end marker before the start marker", "$><$" + hex + "$>", false},
      {"overlapping markers", "<$>" + hex + "$>", false},
      {"one digit", "<$0$>", false},
      {"no end marker", "<$" + hex, false},
      {"no start marker", hex + "$>", false},
      {"no points", "<$00000000$>", false},
      {"too many points", "<$A1860100$>", false},
      {"digits shorter than the points need", good.substr(0, good.size() - 4) + "$>", false},
      {"not a digit", "<$" + hex.substr(0, 10) + "G" + hex.substr(11) + "$>", false},
      {"a coordinate that is no number", ShapeArtLine(TCapPath({0}, {{NAN, 0}})), false},
  };
  for (const TCase& c : cases) EXPECT_EQ(ParseShapeArtPath(c.Line) != nullptr, c.Valid) << c.Name;
  const std::unique_ptr<TCapPath> path = ParseShapeArtPath(good);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->Points().size(), 3u);
  EXPECT_EQ(path->Points()[1].X, 10.0f);
  // The close flag survives writing and parsing along with the point type.
  EXPECT_EQ(path->Types()[2], 1 | kPathPointClose);
}

TEST(ShapeArtServer, GroupsShapesByBracketLines) {
  auto server = MakeRef<TGlobalShapeArtServer>();
  // The first triangle comes before any bracket line and so goes to [Default]. The blank and junk
  // lines are skipped. An opening bracket alone starts a group, and the name is kept exactly as
  // written, brackets included or not.
  const std::vector<std::string> lines = {Triangle(1), "",        "junk",      "[Arrows]", Triangle(2), Triangle(3),
                                          "[Half open", Triangle(4), "[Empty]"};
  server->LoadIndexList(&lines);
  ASSERT_EQ(server->GetGroupCount(), 4);
  const std::pair<const char*, size_t> groups[] = {
      {"[Default]", 1}, {"[Arrows]", 2}, {"[Half open", 1}, {"[Empty]", 0}};
  for (int32_t g = 0; g < 4; ++g) {
    EXPECT_EQ(server->GetGroup(g)->Name, groups[g].first);
    EXPECT_EQ(server->GetGroup(g)->Items.size(), groups[g].second) << g;
    // A group's ID is its position in the list.
    EXPECT_EQ(server->GetGroup(g)->GetID(), g);
  }
  EXPECT_EQ(server->GetGroup(4), nullptr);
  // A null list empties the server; the groups loaded before do not stay.
  server->LoadIndexList(nullptr);
  EXPECT_EQ(server->GetGroupCount(), 0);
}

TEST(ShapeArtServer, SelectsOneGroupAsTheCatalogue) {
  auto server = MakeRef<TGlobalShapeArtServer>();
  const std::vector<std::string> lines = {"[A]", Triangle(1), Triangle(2), "[B]", Triangle(3)};
  server->LoadIndexList(&lines);
  EXPECT_EQ(server->GetCurrentGroup(), -1);
  server->SelectGroup(0);
  ASSERT_EQ(server->GetChoiceCount(), 2);
  // Catalogue IDs are 0x4000000 plus the position in the group, so the second item ends in 1. They
  // start over in each group, as the first item of [B] shows below, and so identify a shape only
  // while its group is known.
  EXPECT_EQ(server->GetChoiceItem(1)->GetID(), 0x4000001);
  // The catalogue holds the group's own items, not copies, so a change to one is seen in both.
  EXPECT_EQ(server->GetChoiceItem(1), server->GetGroup(0)->Items[1].get());
  // Selecting the group already on show must not count as a change, or users of the counter would
  // refresh for nothing.
  const int32_t changes = server->GetChoiceChangeCount();
  server->SelectGroup(0);
  EXPECT_EQ(server->GetChoiceChangeCount(), changes);
  server->SelectGroup(1);
  ASSERT_EQ(server->GetChoiceCount(), 1);
  EXPECT_EQ(server->GetChoiceItem(0)->GetID(), 0x4000000);
  const TGeoCurvePtr curve = server->MakeShapeCurve(0x1000000);
  ASSERT_TRUE(curve);
  // One path unit becomes 100 curve units, so the side of 3 gives 3 x 100 = 300.
  EXPECT_EQ(curve->GetBounds(), Rect2D(0, 0, 300, 300));  // the triangle of size 3, in millimetres
  EXPECT_FALSE(server->MakeShapeCurve(1));
  // An index past the end deselects: the group becomes -1 and the catalogue is emptied.
  server->SelectGroup(5);
  EXPECT_EQ(server->GetCurrentGroup(), -1);
  EXPECT_EQ(server->GetChoiceCount(), 0);
}

TEST(ShapeArtServer, ItemsMatchByIDAndCopyTheirOutline) {
  const TRef<TStoredShapeArt> a = TGlobalShapeArtServer::ParseShapeLine(Triangle(1));
  const TRef<TStoredShapeArt> b = TGlobalShapeArtServer::ParseShapeLine(Triangle(5));
  ASSERT_TRUE(a && b);
  // A parsed shape has ID 0 until someone sets one.
  EXPECT_EQ(a->GetID(), 0);
  a->SetID(7);
  b->SetID(7);
  // The outlines differ, with sides of 1 and 5, and still the items are equal: the ID alone
  // decides.
  EXPECT_TRUE(a->Equals(*b));
  b->SetID(8);
  EXPECT_FALSE(a->Equals(*b));
  const TRef<TStorageItem> copy = a->MakeCopy();
  const auto& copied = dynamic_cast<const TStoredShapeArt&>(*copy);
  EXPECT_EQ(copied.GetID(), 7);
  // The copy owns a path of its own with the same points, so it does not depend on the source
  // item.
  EXPECT_NE(&copied.Path(), &a->Path());
  EXPECT_EQ(copied.Path().Points(), a->Path().Points());
  EXPECT_EQ(TGlobalShapeArtServer::ParseShapeLine("[not a shape]"), nullptr);
}

TEST(ShapeArtStartup, RegistersFiveListsAndTheirCaptions) {
  TFakePropRegistry props;
  auto servers = MakeRef<TGlobalServerRegistry>();
  const TRef<TGlobalShapeArtServer> server = InstallShapeArtServer(props, *servers, kShippedList);
  EXPECT_EQ(servers->FindServer(kShapeArtServerID).get(), static_cast<IGlobalServer*>(server.get()));
  const char* names[] = {"[Arrows]", "[Basic]", "[Callouts]", "[Flow Chart]", "[Banners]"};
  ASSERT_EQ(server->GetGroupCount(), 5);
  // Listed one by one because these IDs have a gap after the first, while the painter IDs simply
  // run from 220 to 224 with the group index.
  const int32_t propIDs[] = {100455, 100458, 100459, 100460, 100461};
  for (int32_t g = 0; g < 5; ++g) {
    EXPECT_EQ(server->GetGroup(g)->Name, names[g]);
    EXPECT_GE(server->GetGroup(g)->Items.size(), 5u) << names[g];
    EXPECT_EQ(props.Properties[propIDs[g]], std::make_tuple(220 + g, 0, 0));
    ASSERT_TRUE(props.Painters[220 + g]);
    EXPECT_EQ(props.Painters[220 + g]->GetColumns(), 5);
    EXPECT_EQ(props.Painters[220 + g]->GetChoiceRows(), 6);
  }
  // Formatters 200 and 201 have captions too, although no shape group belongs to them. The caption
  // does not depend on a value, so null is passed.
  const std::pair<int32_t, const char*> captions[] = {{200, "Clipart"},  {201, "Corporate Logos"},
                                                      {220, "Arrows"},   {221, "Basic"},
                                                      {222, "Callouts"}, {223, "Flow Chart"},
                                                      {224, "Banners"}};
  for (const auto& [id, caption] : captions) {
    ASSERT_TRUE(props.Formatters[id]) << id;
    EXPECT_EQ(props.Formatters[id]->GetValueText(nullptr), caption);
  }

  // The painters select their own group when they refresh, and draw it.
  IDynamicPainter& callouts = *props.Painters[222];
  // Painter 222 belongs to group 222 - 220 = 2. Drawing comes after this call because choice 0 is
  // looked up in the selected group.
  callouts.Refresh(0);
  EXPECT_EQ(server->GetCurrentGroup(), 2);
  EXPECT_EQ(callouts.GetItemWidth(), 64);
  QImage image(64, 64, QImage::Format_ARGB32);
  // Green is a colour the painter does not use, so white in the corner proves that it fills the
  // whole cell itself.
  image.fill(Qt::green);
  {
    // The inner block ends the painter before the image's pixels are read.
    QPainter canvas(&image);
    callouts.DrawItem(MakeChoiceRef(0), canvas, {0, 0, 64, 64}, false, false, false);
  }
  // The rectangle callout (100 x 90) fits the 48-pixel inner square: its
  // top edge is stroked a few pixels below the margin, its inside is white.
  int32_t darkest = 255;
  // The scale is 48 / 100 = 0.48, so the shape is 43.2 pixels high. Centred, its top edge would
  // lie near (64 - 43.2) / 2 = 10.4. Taking the darkest of rows 8 to 13 avoids relying on the
  // exact row or on how the stroke is smoothed.
  for (int32_t y = 8; y < 14; ++y) darkest = std::min(darkest, qGray(image.pixel(32, y)));
  EXPECT_LT(darkest, 128);
  EXPECT_EQ(image.pixel(32, 30), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(2, 2), 0xFFFFFFFFu);
  servers->ClearServers();
}

TEST(ShapeArtStartup, MissingListGivesNoGroups) {
  test::TTempFolder folder;
  TFakePropRegistry props;
  auto servers = MakeRef<TGlobalServerRegistry>();
  const TRef<TGlobalShapeArtServer> server = InstallShapeArtServer(props, *servers, folder / "none.txt");
  EXPECT_EQ(server->GetGroupCount(), 0);
  // The painters are installed even when the file cannot be read. Refreshing one then asks for a
  // group that does not exist and shows no choices.
  props.Painters[220]->Refresh(0);
  EXPECT_EQ(props.Painters[220]->GetChoiceCount(), 0);
  servers->ClearServers();
}

}  // namespace
}  // namespace zn
