/*
 * Checks the walks from an object up through its parents. One looks for the fill that an
 * inheriting object really uses and feeds the effective fill and its gradient angle. The other
 * collects the warp groups around an object and is steered by the status flags on each link. Both
 * give null when they find nothing.
 */
#include "document/fill_source.h"

#include <gtest/gtest.h>

#include "document_fixture.h"

namespace zn {
namespace {

using test::AddLink;
using test::DocumentFixture;
using test::TFilledLink;
using test::TWarpLink;

// ResolveInheritedFill replaces only this exact value. The search in FindFillSource also passes
// over links holding kInheritOther, although that reference itself is returned unchanged.
constexpr int32_t kInherit = static_cast<int32_t>(0xD0000000);
constexpr int32_t kInheritOther = static_cast<int32_t>(0xD0000001);

class FillSource : public DocumentFixture {};

TEST_F(FillSource, InheritedFillsComeFromTheNearestAncestorWithAFillOfItsOwn) {
  auto* group = AddLink<TFilledLink>(*document, 0x10FF0000);
  auto* inner = AddLink<TFilledLink>(*group, kInheritOther);
  TZnLink* plain = AddLink<TZnLink>(*inner);
  auto* object = AddLink<TFilledLink>(*plain, kInherit);

  EXPECT_EQ(FindFillSource(object).get(), static_cast<IznLinkObj*>(group));
  EXPECT_EQ(ResolveInheritedFill(object, kInherit), 0x10FF0000);
  EXPECT_EQ(ResolveInheritedFill(object, kInheritOther), kInheritOther);
  EXPECT_EQ(ResolveInheritedFill(object, 0x10000000), 0x10000000);
  EXPECT_EQ(ResolveInheritedFill(nullptr, kInherit), kInherit);
  // The search starts at the object itself, so one with its own fill is its own source.
  EXPECT_EQ(FindFillSource(group).get(), static_cast<IznLinkObj*>(group));

  group->Attrs.FillRef = kInherit;  // nobody has a fill of its own now
  EXPECT_EQ(FindFillSource(object), nullptr);
  EXPECT_EQ(ResolveInheritedFill(object, kInherit), kInherit);
  TGroupAttrs attrs;
  EXPECT_FALSE(GetEffectiveFill(object, false, attrs));
}

TEST_F(FillSource, GradientAngleOfTheEffectiveFill) {
  const int32_t index = AddGradient(document, 0xFF000000, 0xFFFFFFFF);
  // The angle is set on the gradient in the document, and the object reaches it only through its
  // group's reference.
  Gradients(document)->GetGradient(index)->Gradient()->Angle = 0.5f;
  auto* group = AddLink<TFilledLink>(*document, index | kGradientFillRef);
  auto* object = AddLink<TFilledLink>(*group, kInherit);
  EXPECT_EQ(GetLinkGradientTypeValue(object), 0.5f);
  group->Attrs.FillRef = 0x40000009;  // not in the document
  EXPECT_EQ(GetLinkGradientTypeValue(object), 0.0f);
  group->Attrs.FillRef = 0x10000000;
  EXPECT_EQ(GetLinkGradientTypeValue(object), 0.0f);
}

TEST_F(FillSource, WarpChainsCollectTheWarpGroupsAroundAWarpChild) {
  auto* outer = AddLink<TWarpLink>(*document);
  auto* inner = AddLink<TWarpLink>(*outer);
  TZnLink* plainGroup = AddLink<TZnLink>(*inner);
  TZnLink* object = AddLink<TZnLink>(*plainGroup);
  for (TZnLink* link : {static_cast<TZnLink*>(outer), static_cast<TZnLink*>(inner)})
    link->ChangeStatus({sfWarpGroup}, true, false);
  // The outer group gets no child flag and so ends the walk. The inner one is both a warp group
  // and a child, so it is collected and the walk goes on above it.
  for (TZnLink* link : {static_cast<TZnLink*>(inner), plainGroup, object})
    link->ChangeStatus({sfWarpChild}, true, false);

  EXPECT_EQ(BuildWarpChain(outer), nullptr) << "no warp child";
  const TRef<TWarpChain> chain = BuildWarpChain(object);
  ASSERT_TRUE(chain);
  ASSERT_EQ(chain->GetCount(), 2);
  EXPECT_EQ(chain->Warps[0].get(), static_cast<IWarpObj*>(inner)) << "innermost first";
  EXPECT_EQ(chain->Warps[1].get(), static_cast<IWarpObj*>(outer));

  // The inner group is still collected, but without the child flag the walk does not reach outer,
  // so the chain shrinks from 2 to 1.
  inner->ChangeStatus({sfWarpChild}, false, false);  // the walk stops above inner
  const TRef<TWarpChain> shorter = BuildWarpChain(object);
  ASSERT_TRUE(shorter);
  EXPECT_EQ(shorter->GetCount(), 1);

  inner->ChangeStatus({sfWarpGroup}, false, false);
  EXPECT_EQ(BuildWarpChain(object), nullptr) << "no warp collected";
}

}  // namespace
}  // namespace zn
