/*
 * Builds small node trees by hand and checks the two walks made over them: passing fills down from
 * parent to child, and collecting geometry by fill. A tree hangs from the root that a new TcmfFile
 * already owns, and children are kept in the order they are added. ResolveInheritedAttrs changes
 * the nodes in place, so each test sets its attributes and links first and resolves afterwards.
 */
#include <gtest/gtest.h>

#include "output/metafile/cmf_file.h"

namespace zn {
namespace {

TRef<TcmfGeo> Geo(int32_t fillRef) {
  auto geo = MakeRef<TcmfGeo>();
  geo->Attrs.FillRef = fillRef;
  return geo;
}

TEST(CmfTree, NewNodeHasNoFillAndRootAloneFlattensToOneNode) {
  auto file = MakeRef<TcmfFile>();
  EXPECT_EQ(file->Root->Attrs.FillRef, -1);
  EXPECT_EQ(file->Root->Attrs.OutlineRef, -1);
  const auto nodes = file->Flatten();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->NodeID, 0);
  EXPECT_EQ(nodes[0]->ParentIndex, -1);
}

TEST(CmfTree, InheritingNodesTakeTheNearestOwnFill) {
  auto file = MakeRef<TcmfFile>();
  auto group = MakeRef<TcmfGroup>();
  group->Attrs.FillRef = 0x40000002;
  group->Attrs.FillFlags = 3;
  group->Attrs.FillMatrix.DX = 7;
  group->Attrs.GradientRect = {1, 2, 3, 4};
  group->Attrs.TextureRect = {5, 6, 7, 8};
  group->Attrs.Placement.DY = 9;
  auto inner = MakeRef<TcmfGroup>();
  inner->Attrs.FillRef = kCmfInheritFill;
  auto leaf = Geo(kCmfInheritFill);
  leaf->Attrs.OutlineRef = 5;
  leaf->Attrs.Transparency = 80;
  leaf->Attrs.Bounds = {0, 0, 1, 1};
  auto own = Geo(0x10FF0000);
  inner->AddChild(leaf);
  inner->AddChild(own);
  group->AddChild(inner);
  file->Root->AddChild(group);

  // The leaf reaches the group's fill through inner, which inherits too, so parents have to be
  // settled before their children. Flags, matrix, both rectangles and placement travel with the
  // fill reference.
  TcmfFile::ResolveInheritedAttrs(file->Root.get());
  for (const TcmfGeneric* n : {static_cast<TcmfGeneric*>(inner.get()), static_cast<TcmfGeneric*>(leaf.get())}) {
    EXPECT_EQ(n->Attrs.FillRef, 0x40000002);
    EXPECT_EQ(n->Attrs.FillFlags, 3);
    EXPECT_EQ(n->Attrs.FillMatrix.DX, 7);
    EXPECT_EQ(n->Attrs.GradientRect, (TRect2D{1, 2, 3, 4}));
    EXPECT_EQ(n->Attrs.TextureRect, (TRect2D{5, 6, 7, 8}));
    EXPECT_EQ(n->Attrs.Placement.DY, 9);
  }
  // Outline, transparency and bounds are not part of the inherited set, and a node with its own
  // fill keeps it.
  EXPECT_EQ(leaf->Attrs.OutlineRef, 5);
  EXPECT_EQ(leaf->Attrs.Transparency, 80);
  EXPECT_EQ(leaf->Attrs.Bounds, (TRect2D{0, 0, 1, 1}));
  EXPECT_EQ(own->Attrs.FillRef, 0x10FF0000);
  TcmfFile::ResolveInheritedAttrs(nullptr);
}

TEST(CmfTree, InheritingChildOfInheritingStartKeepsTheStartsValue) {
  auto root = MakeRef<TcmfGeneric>();
  root->Attrs.FillRef = kCmfInheritFill;
  root->Attrs.FillFlags = 4;
  auto child = Geo(kCmfInheritFill);
  root->AddChild(child);
  TcmfFile::ResolveInheritedAttrs(root.get());
  // The start node has nothing above it to take from, so even the inherit marker is handed down as
  // it stands, together with flags 4.
  EXPECT_EQ(root->Attrs.FillRef, kCmfInheritFill);
  EXPECT_EQ(child->Attrs.FillRef, kCmfInheritFill);
  EXPECT_EQ(child->Attrs.FillFlags, 4);
}

TEST(CmfTree, FindGeoNodesListsMatchingGeometryInPreOrder) {
  constexpr int32_t kCut = 0x20000001;
  auto file = MakeRef<TcmfFile>();
  auto first = Geo(kCut);
  auto group = MakeRef<TcmfGroup>();
  group->Attrs.FillRef = kCut;  // not geometry
  auto nested = Geo(kCut);
  group->AddChild(nested);
  group->AddChild(Geo(0));
  file->Root->AddChild(first);
  file->Root->AddChild(group);
  auto last = Geo(kCut);
  file->Root->AddChild(last);

  // The nested match comes between first and last because a group's children are visited before
  // its next sibling.
  const auto found = file->FindGeoNodes(kCut);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].get(), first.get());
  EXPECT_EQ(found[1].get(), nested.get());
  EXPECT_EQ(found[2].get(), last.get());
  EXPECT_TRUE(file->FindGeoNodes(0x20000002).empty());
}

}  // namespace
}  // namespace zn
