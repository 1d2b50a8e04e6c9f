/*
 * Tests the tree built from a colour library for display: a root, four fixed group nodes, vendor
 * nodes where a palette names a vendor, and the palettes as leaves. The main test prints the whole
 * tree as indented text, so one comparison covers order, nesting, captions and IDs together. The
 * remaining checks cover what the text leaves out, such as expansion and parent links.
 */
#include "resources/colour/colour_palette_tree.h"

#include <gtest/gtest.h>

#include "resources/colour/colour_library.h"
#include "resources/colour/colour_test_support.h"

namespace zn {
namespace {

using test::MakePalette;

// One line per node, indented by depth: "kind:text[:id]".
void Describe(const TPalNode& node, int depth, std::u16string& out) {
  out += std::u16string(2 * depth, u' ');
  out += static_cast<char16_t>(u'0' + node.Kind);
  out += u':' + node.GetText();
  if (node.Kind == pnPalette) {
    out += u':';
    // The ID is written as one character counted up from '0', so the expected text is readable
    // only while IDs stay between 0 and 9.
    out += static_cast<char16_t>(u'0' + node.GetID());
  }
  out += u'\n';
  for (int32_t i = 0; i < node.GetCount(); ++i) Describe(*node.GetItem(i), depth + 1, out);
}

TEST(ColourPaletteTree, GroupsVendorsAndPalettes) {
  auto lib = MakeRef<TColorLib>();
  // Groups 7 and -4 have no node of their own and both end up under Custom Palettes.
  for (const auto& [group, vendor, name] :
       std::initializer_list<std::tuple<int32_t, const char16_t*, const char16_t*>>{
           {0, u"", u"Basics"}, {1, u"Acme", u"Gloss"}, {1, u"Acme", u"Matt"}, {2, u"Acme", u"Process"},
           {2, u"", u"Loose"}, {7, u"Me", u"Mine"}, {-4, u"", u"Odd"}})
    lib->AddPalette(MakePalette(group, vendor, name).get());
  // Sorting has to come before numbering, since the IDs follow the sorted order: Odd in group -4
  // comes first and gets 0, Basics gets 1, Gloss 2.
  lib->SortPalettes();
  lib->NumberPalettes();
  const auto root = BuildPaletteTree(*lib);
  std::u16string text;
  Describe(*root, 0, text);
  EXPECT_EQ(text,
            u"0:\n"
            u"  1:Default Colors\n"
            u"    3:Basics:1\n"
            u"  1:Vinyl Colors\n"
            u"    2:Acme\n"
            u"      3:Gloss:2\n"
            u"      3:Matt:3\n"
            u"  1:Ink Colors\n"
            u"    2:Acme\n"
            u"      3:Process:4\n"
            u"    3:Loose:5\n"
            u"  1:Custom Palettes\n"
            u"    3:Odd:0\n"
            u"    2:Me\n"
            u"      3:Mine:6\n");
  // The first and last groups start open, the vinyl and ink groups closed.
  EXPECT_TRUE(root->GetItem(0)->Expanded);
  EXPECT_FALSE(root->GetItem(1)->Expanded);
  EXPECT_FALSE(root->GetItem(2)->Expanded);
  EXPECT_TRUE(root->GetItem(3)->Expanded);
  EXPECT_EQ(root->GetItem(3)->GroupIndex, 3);
  // Group and vendor nodes stand for no palette and answer -1 as their ID, whereas the root
  // answers 0.
  EXPECT_EQ(root->GetItem(1)->GetID(), -1);
  EXPECT_EQ(root->GetItem(1)->GetItem(0)->GetID(), -1);
  EXPECT_EQ(root->GetItem(1)->GetItem(0)->Parent, root->GetItem(1));
  EXPECT_EQ(root->GetItem(4), nullptr);
  EXPECT_EQ(root->GetItem(0)->GetItem(0)->GetItem(0), nullptr);
  // The nodes hold the palettes.
  EXPECT_EQ(root->GetItem(0)->GetItem(0)->Palette.get(), lib->GetPalette(1));
  EXPECT_EQ(lib->GetPalette(1)->TReleaseObj::Count(), 1);
}

TEST(ColourPaletteTree, EmptyLibraryHasTheFourGroups) {
  // The temporary library is released after this statement, which is fine for a tree whose groups
  // hold no palettes.
  const auto root = BuildPaletteTree(*MakeRef<TColorLib>());
  ASSERT_EQ(root->GetCount(), 4);
  EXPECT_EQ(root->GetID(), 0);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(root->GetItem(i)->GetCount(), 0);
}

}  // namespace
}  // namespace zn
