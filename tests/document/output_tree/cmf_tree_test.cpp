/*
 * Checks the output tree: nodes that carry fill, outline and placement attributes, and the file
 * that works on the tree as a whole. Trees are put together with AddChild and then numbered by
 * Flatten, searched by FindGeoNodes or given their parents' fills by ResolveInheritedAttrs.
 * Numbering and searching visit a parent before its children. Further cases cover an image's
 * bounds, setters that receive an object they already own, and the reference counts when a root is
 * replaced.
 */
#include <gtest/gtest.h>

#include "document/output_tree/cmf_file.h"

namespace zn::test {
namespace {

TRef<TcmfGeo> GeoNode(int32_t fillRef) {
  auto node = MakeRef<TcmfGeo>();
  node->Attrs.FillRef = fillRef;
  return node;
}

TEST(CmfTree, NewNodesHaveNoFillNoOutlineAndZeroedBlock) {
  auto node = MakeRef<TcmfGeneric>();
  EXPECT_EQ(node->Attrs.FillRef, -1);
  EXPECT_EQ(node->Attrs.OutlineRef, -1);
  TcmfNodeAttrs::TStoredBytes bytes = node->Attrs.ToBytes();
  // The first 8 bytes hold the two references, which are -1; everything behind them starts as
  // zero.
  EXPECT_TRUE(std::all_of(bytes.begin() + 8, bytes.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(node->GetChildCount(), 0);
  EXPECT_FALSE(node->HasChildList());
  node->AddChild(nullptr);  // readies the list only
  EXPECT_TRUE(node->HasChildList());
  EXPECT_EQ(node->GetChildCount(), 0);
  EXPECT_EQ(node->GetChild(0), nullptr);
  EXPECT_EQ(node->GetChild(-1), nullptr);
}

TEST(CmfTree, KindsOfTheFourNodeClasses) {
  EXPECT_EQ(MakeRef<TcmfGeneric>()->GetKind(), 0);
  EXPECT_EQ(MakeRef<TcmfGroup>()->GetKind(), 1);
  EXPECT_EQ(MakeRef<TcmfGeo>()->GetKind(), 2);
  EXPECT_EQ(MakeRef<TcmfImage>()->GetKind(), 3);
}

TEST(CmfTree, SetAttrsFillsAllButTheReservedBytes) {
  auto node = MakeRef<TcmfGeneric>();
  // Set beforehand to show that SetAttrs leaves the reserved bytes as they were.
  node->Attrs.Reserved[5] = 7;
  const TAffineMatrix fill{1, 2, 3, 4, 5, 6};
  const TAffineMatrix place{7, 8, 9, 10, 11, 12};
  node->SetAttrs(0x40000001, 3, 0x41, 50, fill, {0, 0, 5, 6}, {1, 1, 2, 2}, place, {-1, -2, 3, 4});
  const TcmfNodeAttrs& a = *node->GetAttrs();
  EXPECT_EQ(a.FillRef, 0x40000001);
  EXPECT_EQ(a.OutlineRef, 3);
  EXPECT_EQ(a.FillFlags, 0x41);
  EXPECT_EQ(a.Transparency, 50);
  EXPECT_EQ(a.FillMatrix, fill);
  EXPECT_EQ(a.TextureRect, (TRect2D{1, 1, 2, 2}));
  EXPECT_EQ(a.Placement, place);
  EXPECT_EQ(node->GetBounds(), (TRect2D{-1, -2, 3, 4}));
  EXPECT_EQ(a.Reserved[5], 7);
}

TEST(CmfTree, FlattenOfTheRootAloneIsOneNodeWithoutParent) {
  auto file = MakeRef<TcmfFile>();
  // A new file already has a root, so it can be flattened without SetRoot.
  const auto nodes = file->Flatten();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->NodeID, 0);
  EXPECT_EQ(nodes[0]->ParentIndex, -1);
}

TEST(CmfTree, FlattenNumbersInPreOrder) {
  auto file = MakeRef<TcmfFile>();
  auto group = MakeRef<TcmfGroup>();
  TRef<TcmfGeo> a = GeoNode(1), b = GeoNode(2), c = GeoNode(3);
  group->AddChild(a);
  group->AddChild(b);
  file->Root->AddChild(group);
  file->Root->AddChild(c);
  // The group's subtree is finished before c: root 0, group 1, a 2, b 3, c 4. ParentIndex is a
  // position in this same list, so a and b have 1 and c has 0.
  const auto nodes = file->Flatten();
  const std::vector<TcmfGeneric*> expected{file->Root.get(), group.get(), a.get(), b.get(), c.get()};
  const std::vector<int32_t> parents{-1, 0, 1, 1, 0};
  ASSERT_EQ(nodes.size(), expected.size());
  for (size_t k = 0; k < nodes.size(); ++k) {
    EXPECT_EQ(nodes[k], expected[k]) << k;
    EXPECT_EQ(nodes[k]->NodeID, static_cast<int32_t>(k));
    EXPECT_EQ(nodes[k]->ParentIndex, parents[k]) << k;
  }
}

TEST(CmfTree, FindGeoNodesGivesContourCutGeometryInPreOrder) {
  auto file = MakeRef<TcmfFile>();
  auto group = MakeRef<TcmfGroup>();
  TRef<TcmfGeo> first = GeoNode(kCmfContourCutFill), other = GeoNode(0), second = GeoNode(kCmfContourCutFill);
  auto groupWithCutFill = MakeRef<TcmfGroup>();
  groupWithCutFill->Attrs.FillRef = kCmfContourCutFill;  // not geometry: not found
  group->AddChild(first);
  group->AddChild(other);
  file->Root->AddChild(group);
  file->Root->AddChild(groupWithCutFill);
  // The group above is passed over because it is not geometry, but its children are still
  // searched.
  groupWithCutFill->AddChild(second);
  const auto found = file->FindGeoNodes(kCmfContourCutFill);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].get(), first.get());
  EXPECT_EQ(found[1].get(), second.get());
  EXPECT_TRUE(file->FindGeoNodes(0x20000002).empty());
}

TEST(CmfTree, InheritingNodesTakeTheNearestOwnFillAndKeepOutlineTransparencyBounds) {
  struct Case {
    int32_t rootFill, groupFill, expectedLeaf;
  } cases[] = {
      {0x00000005, kCmfInheritFill, 0x00000005},  // chain reaches the root's fill
      {0x00000005, 0x40000002, 0x40000002},       // the nearest ancestor wins
      {kCmfInheritFill, kCmfInheritFill, kCmfInheritFill},  // an inheriting root hands itself down
  };
  for (const Case& c : cases) {
    auto root = MakeRef<TcmfGeneric>();
    // Root and group differ in the attributes compared below, so a value taken from the wrong
    // ancestor is noticed.
    root->SetAttrs(c.rootFill, 1, 9, 10, {1, 0, 0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 2, 2}, {3, 4, 1, 0, 0, 1}, {0, 0, 9, 9});
    auto group = MakeRef<TcmfGroup>();
    group->SetAttrs(c.groupFill, 2, 8, 20, {2, 0, 0, 2, 0, 0}, {0, 0, 5, 5}, {0, 0, 6, 6}, {5, 6, 1, 0, 0, 1},
                    {1, 1, 2, 2});
    TRef<TcmfGeo> leaf = GeoNode(kCmfInheritFill);
    // Outline, transparency and bounds are the leaf's own and must survive, even though its fill
    // settings are replaced.
    leaf->Attrs.OutlineRef = 7;
    leaf->Attrs.Transparency = 33;
    leaf->Attrs.Bounds = {4, 4, 5, 5};
    group->AddChild(leaf);
    root->AddChild(group);
    // Parents have to be settled before their children. In the first case a leaf that copied from
    // the unresolved group would end up with the inherit marker instead of 5.
    TcmfFile::ResolveInheritedAttrs(root.get());

    // Decided by the fill from the case table, because resolving may already have written the
    // root's fill into the group.
    const TcmfNodeAttrs& source = c.groupFill == kCmfInheritFill ? root->Attrs : group->Attrs;
    EXPECT_EQ(leaf->Attrs.FillRef, c.expectedLeaf);
    EXPECT_EQ(leaf->Attrs.FillFlags, source.FillFlags);
    EXPECT_EQ(leaf->Attrs.FillMatrix, source.FillMatrix);
    EXPECT_EQ(leaf->Attrs.GradientRect, source.GradientRect);
    EXPECT_EQ(leaf->Attrs.TextureRect, source.TextureRect);
    EXPECT_EQ(leaf->Attrs.Placement, source.Placement);
    EXPECT_EQ(leaf->Attrs.OutlineRef, 7);
    EXPECT_EQ(leaf->Attrs.Transparency, 33);
    EXPECT_EQ(leaf->Attrs.Bounds, (TRect2D{4, 4, 5, 5}));
    // A root has no parent to take from, so its fill stays as it was, even when it is the inherit
    // marker.
    EXPECT_EQ(root->Attrs.FillRef, c.rootFill);
  }
}

TEST(CmfTree, ImageWithoutBoundsReportsTheBoxOfItsCorners) {
  auto image = MakeRef<TcmfImage>();
  // The three points are corners, and the fourth is the second plus the third minus the first: (15
  // + 8 - 10, 22 + 25 - 20) = (13, 27). The smallest and largest coordinates of the four give the
  // box.
  image->Placement = {{10, 20}, {15, 22}, {8, 25}};  // far corner (13, 27)
  EXPECT_EQ(image->GetBounds(), (TRect2D{8, 20, 15, 27}));
  // Bounds that have been set take precedence over the box of the corners.
  image->Attrs.Bounds = {1, 2, 3, 4};
  EXPECT_EQ(image->GetBounds(), (TRect2D{1, 2, 3, 4}));
}

TEST(CmfTree, SettingTheSamePathOrBitmapAgainKeepsIt) {
  auto geo = MakeRef<TcmfGeo>();
  geo->SetFillPath(std::make_unique<TGeoCurve>());
  TGeoCurve* held = geo->FillPath.get();
  // This makes a second owner for a path the node already owns. The setter has to notice the equal
  // pointer and let go of the argument; a plain assignment would free the path and keep a dangling
  // pointer.
  geo->SetFillPath(TGeoCurvePtr(held));
  EXPECT_EQ(geo->FillPath.get(), held);
  geo->SetOutlinePath(std::make_unique<TGeoCurve>());
  geo->SetOutlinePath(std::make_unique<TGeoCurve>());  // the first one is freed
  EXPECT_NE(geo->OutlinePath.get(), nullptr);

  auto image = MakeRef<TcmfImage>();
  image->SetBitmap(std::make_unique<TBitmap32>(2, 2));
  TBitmap32* bitmap = image->Bitmap.get();
  // The bitmap setter follows the same rule, as does the clip path setter below.
  image->SetBitmap(std::unique_ptr<TBitmap32>(bitmap));
  EXPECT_EQ(image->Bitmap.get(), bitmap);
  image->SetClipPath(std::make_unique<TGeoCurve>());
  TGeoCurve* clip = image->ClipPath.get();
  image->SetClipPath(TGeoCurvePtr(clip));
  EXPECT_EQ(image->ClipPath.get(), clip);
}

TEST(CmfTree, SetRootReleasesThePreviousRootOnly) {
  auto file = MakeRef<TcmfFile>();
  // Holds the old root past its replacement, so that its count can still be read.
  TRef<TcmfGeneric> old = file->Root;
  auto root = MakeRef<TcmfGroup>();
  file->SetRoot(root);
  // Count is one less than the number of holders: 0 for the local alone, and 1 below, where the
  // file and the local both hold the new root.
  EXPECT_EQ(old->Count(), 0);  // only our local holds it now
  // Setting the current root again must leave its count unchanged, neither adding a holder nor
  // losing one.
  file->SetRoot(root);
  EXPECT_EQ(file->Root.get(), root.get());
  EXPECT_EQ(root->Count(), 1);
}

}  // namespace
}  // namespace zn::test
