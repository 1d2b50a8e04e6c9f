/*
 * Checks what happens to use counts and transforms when an object's fill changes. UpdateFillRefUse
 * takes the old and the new reference, releases a use of the first and adds one to the second,
 * each in the server for its kind. The remaining tests cover the default transform of a new fill,
 * whether two references are compatible, and how these calls behave for a link in no document.
 */
#include "document/fill_ref_use.h"

#include <gtest/gtest.h>

#include "document_fixture.h"

namespace zn {
namespace {

using test::DocumentFixture;
using test::TFilledLink;

class FillRefUse : public DocumentFixture {
 protected:
  int32_t Usage(TLocalServer* server, int32_t index) { return server->GetItem(index)->UsageCount; }
  // Gives 0 both for a color that is not listed and for one listed without uses, so a test that
  // cares about removal has to look at the list's count as well.
  int32_t SimpleUses(uint32_t rgb) {
    int32_t index;
    const TSimpleColorList& list = *Colors(document)->SimpleColors;
    return list.FindColor(rgb, index) ? list.GetItem(index)->Uses : 0;
  }
};

TEST_F(FillRefUse, TextureToColourMovesTheUse) {
  const int32_t colour = AddColor(1, 0, 0);
  auto stored = test::MemoryTexture(8, 8, 0xFF112233);
  stored->Texture()->MemoryOnly = false;  // its images could come back from a file
  stored->Texture()->ImageRec = {TTextureCompression::tcNone, 0, 1, 8, 8};
  const int32_t texture = AddTexture(document, stored);
  TZnLink* object = test::AddLink<TFilledLink>(*document);

  // With -1 as the old reference there is nothing to release, so only the texture's count changes,
  // from 0 to 1.
  UpdateFillRefUse(object, -1, texture | kTextureFillRef);
  EXPECT_EQ(Usage(Textures(document), texture), 1);
  UpdateFillRefUse(object, texture | kTextureFillRef, colour);
  EXPECT_EQ(Usage(Textures(document), texture), 0);
  EXPECT_EQ(Usage(Colors(document), colour), 1);
  EXPECT_FALSE(stored->Texture()->HasImage()) << "an unused texture drops its images";
}

TEST_F(FillRefUse, EachKindIsCountedByItsServer) {
  const int32_t colour = AddColor(1, 0, 0);
  const int32_t gradient = AddGradient(document, 0xFF000000, 0xFFFFFFFF);
  TZnLink* object = test::AddLink<TFilledLink>(*document);

  UpdateFillRefUse(object, -1, 0x10FF8040);
  // Repeating the call counts again, so the uses reach 2: the counts follow the arguments, and
  // each added use needs its own release.
  UpdateFillRefUse(object, -1, 0x10FF8040);
  EXPECT_EQ(SimpleUses(0xFF8040), 2);
  UpdateFillRefUse(object, 0x10FF8040, gradient | kGradientFillRef);
  EXPECT_EQ(SimpleUses(0xFF8040), 1);
  EXPECT_EQ(Usage(Gradients(document), gradient), 1);
  UpdateFillRefUse(object, gradient | kGradientFillRef, colour);
  UpdateFillRefUse(object, colour, colour);  // no change
  EXPECT_EQ(Usage(Gradients(document), gradient), 0);
  EXPECT_EQ(Usage(Colors(document), colour), 1);
  UpdateFillRefUse(object, colour, 0x20000001);  // system colours count nothing
  EXPECT_EQ(Usage(Colors(document), colour), 0);
  // Releases the second of the two uses, 2 to 1 above and 1 to 0 here; at zero the color also
  // leaves the list, which the count below shows.
  UpdateFillRefUse(object, 0x10FF8040, -1);
  EXPECT_EQ(SimpleUses(0xFF8040), 0);
  EXPECT_EQ(Colors(document)->SimpleColors->GetCount(), 0);
}

TEST_F(FillRefUse, DefaultTransforms) {
  const int32_t wide = AddTexture(document, test::MemoryTexture(200, 100, 0xFF000000));
  const int32_t empty = AddTexture(document, test::MemoryTexture(1, 1, 0xFF000000));
  // A zero height leaves no width to height ratio to work with, so the loop at the end expects
  // false for this texture.
  Textures(document)->GetTexture(empty)->Texture()->Height = 0;
  const int32_t radial = AddGradient(document, 0xFF000000, 0xFFFFFFFF, kGradRadial);
  TZnLink* object = test::AddLink<TFilledLink>(*document);

  TAffineMatrix m{9, 9, 9, 9, 9, 9};
  ASSERT_TRUE(GetFillRefTransform(object, m, wide | kTextureFillRef));
  // The texture is 200 by 100, so the transform is 200 / 100 = 2 wide and 1 high, starting at the
  // origin.
  EXPECT_EQ(m, (TAffineMatrix{0, 0, 2, 0, 0, 1}));
  ASSERT_TRUE(GetFillRefTransform(object, m, radial | kGradientFillRef));
  // The expected points come from a separate gradient of the same kind, so the test follows
  // whatever default that kind has.
  auto g = MakeRef<TGradRange>();
  g->Kind = kGradRadial;
  const TTriPoints t = g->GetDefaultTransform();
  EXPECT_EQ(m, (TAffineMatrix{t.P0.X, t.P0.Y, t.P1.X, t.P1.Y, t.P2.X, t.P2.Y}));
  ASSERT_TRUE(GetFillRefTransform(object, m, 77 | kGradientFillRef));
  EXPECT_EQ(m, TAffineMatrix{}) << "an unknown gradient gives the identity";

  // The nines show that a failed call leaves the caller's matrix as it was. Index 77 fails here as
  // a texture, though as a gradient it gave the identity.
  m = {9, 9, 9, 9, 9, 9};
  for (int32_t ref : {empty | kTextureFillRef, 77 | kTextureFillRef, 0x10FF8040, 0, -1})
    EXPECT_FALSE(GetFillRefTransform(object, m, ref)) << std::hex << ref;
  EXPECT_EQ(m, (TAffineMatrix{9, 9, 9, 9, 9, 9}));
}

TEST_F(FillRefUse, CompatibleReferencesKeepTheirTransform) {
  const int32_t linearA = AddGradient(document, 0xFF000000, 0xFFFFFFFF) | kGradientFillRef;
  const int32_t linearB = AddGradient(document, 0xFF0000FF, 0xFFFFFFFF) | kGradientFillRef;
  const int32_t radial = AddGradient(document, 0xFF000000, 0xFFFFFFFF, kGradRadial) | kGradientFillRef;
  TZnLink* object = test::AddLink<TFilledLink>(*document);
  // Document colors match each other and so do RGB values, while different textures do not.
  // Gradients are compared by their kind: linearA and linearB match, but radial or a gradient that
  // is not in the document does not.
  const struct {
    int32_t Old, New;
    bool Compatible;
  } cases[] = {
      {0x60000001, 0x60000001, true},  {0x60000001, 0x60000002, false}, {0, 5, true},
      {0x10000000, 0x10FFFFFF, true},  {0x10000000, 0, false},          {0x70000001, 0x70000002, true},
      {static_cast<int32_t>(0xC0000000), static_cast<int32_t>(0xC0000001), true},
      {linearA, linearB, true},        {linearA, radial, false},        {linearA, 0x40000050, false},
      {0x20000001, 0x20000002, false}, {-1, static_cast<int32_t>(0x80000000), false},
      {static_cast<int32_t>(0xD0000000), static_cast<int32_t>(0xD0000001), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FillRefsCompatible(object, c.Old, c.New), c.Compatible) << std::hex << c.Old << " -> " << c.New;
}

TEST_F(FillRefUse, WithoutDocumentNothingIsCounted) {
  auto loose = MakeRef<TZnLink>();
  UpdateFillRefUse(loose.get(), -1, 0x10FF8040);
  UpdateFillRefUse(loose.get(), -1, 0);
  EXPECT_EQ(Colors(document)->SimpleColors->GetCount(), 0);
  TAffineMatrix m;
  EXPECT_TRUE(GetFillRefTransform(loose.get(), m, kGradientFillRef));
  // Without a document neither gradient can be looked up, so two different references do not count
  // as compatible.
  EXPECT_FALSE(FillRefsCompatible(loose.get(), kGradientFillRef, kGradientFillRef + 1));
}

}  // namespace
}  // namespace zn
