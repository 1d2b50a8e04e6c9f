/*
 * Collects the resources that fill references name, merges them into another document and
 * translates the references to their new places. The order matters: servers are attached while
 * collecting, the lists are in id order for lookups, and MergeInto finds or adds each item in the
 * target and notes its new index. Only then can TranslateFillRef give references that hold in the
 * target. The collected items are copies, so a list stays usable after it is detached from its
 * source.
 */
#include "document/doc_resource_list.h"

#include <gtest/gtest.h>

#include "document_fixture.h"

namespace zn {
namespace {

using test::DocumentFixture;

class DocResourceList : public DocumentFixture {
 protected:
  // AddFillRef finds items through the attached servers and records nothing without them, so
  // attaching comes first. Detaching at the end leaves a list that stands on its own copies.
  TRef<TDocResourceList> Collect(std::initializer_list<int32_t> refs) {
    auto list = MakeRef<TDocResourceList>();
    list->AttachServers(document->Servers.get());
    for (int32_t ref : refs) list->AddFillRef(ref);
    list->DetachServers();
    return list;
  }
  static std::vector<int32_t> Ids(const TDocResourceList::TItemList& list) {
    std::vector<int32_t> ids;
    for (const TStorageItem* item : list) ids.push_back(item->GetID());
    return ids;
  }
};

TEST_F(DocResourceList, RecordsEachResourceOnceWithItsUses) {
  AddColor(1, 0, 0);
  const int32_t blue = AddColor(0, 0, 1);
  const int32_t gradient = AddGradient(document, 0xFF000000, 0xFFFFFFFF) | kGradientFillRef;
  const int32_t texture = AddTexture(document, test::MemoryTexture(2, 2, 0xFF808080)) | kTextureFillRef;
  // The second colour comes first and three times, yet gives one entry with three uses, placed
  // behind colour 0 because the list is in id order. The references after the texture leave no
  // entry.
  const auto list = Collect({blue, 0, blue, blue, gradient, texture, 0x10FF8040, 0x20000001, -1, 0x00FFFFFF, 0x44FFFFFF,
                             0x00000033, static_cast<int32_t>(0xD0000000)});
  EXPECT_EQ(Ids(list->Colors), (std::vector<int32_t>{0, blue}));
  EXPECT_EQ(list->Colors[1]->UsageCount, 3);
  EXPECT_EQ(list->Colors[1]->ListIndex, blue);
  EXPECT_EQ(Ids(list->Gradients), (std::vector<int32_t>{gradient}));
  EXPECT_EQ(Ids(list->Textures), (std::vector<int32_t>{texture}));
  EXPECT_EQ(list->Colors[0]->UsageCount, 1);
  EXPECT_NE(list->Colors[1], Colors(document)->GetItem(blue)) << "copies, not the document's items";
  EXPECT_EQ(list->DocServer, nullptr);
  EXPECT_EQ(list->FontServer, nullptr);
}

// Without servers nothing is recorded, merging into null does nothing, and an id that was not
// recorded translates to itself.
TEST_F(DocResourceList, NothingWithoutServers) {
  AddColor(1, 0, 0);
  auto list = MakeRef<TDocResourceList>();
  list->AddFillRef(0);
  list->AddFont(3);
  list->AddFont(-1);
  EXPECT_TRUE(list->Colors.Empty() && list->Fonts.Empty());
  EXPECT_EQ(list->FindFont(3), nullptr);
  list->MergeInto(nullptr, false);
  EXPECT_EQ(list->TranslateFontId(3), 3);
}

TEST_F(DocResourceList, MergeReusesEqualResourcesAndTranslates) {
  AddColor(1, 0, 0);
  const int32_t colour = AddColor(0, 1, 0, u"Green");
  const int32_t gradient = AddGradient(document, 0xFF0000FF, 0xFFFF0000) | kGradientFillRef;
  const auto list = Collect({colour, gradient});

  test::TTestDocument* target = NewDocument();
  // A different gradient takes index 0, so the equal one sits at 1. The translated reference must
  // therefore differ from the source's, which a plain pass-through would not give.
  AddGradient(target, 0xFF000000, 0xFFFFFFFF);
  const int32_t equal = AddGradient(target, 0xFF0000FF, 0xFFFF0000);
  list->MergeInto(target->Servers.get(), false);

  EXPECT_EQ(Gradients(target)->GetCount(), 2) << "no second gradient";
  EXPECT_EQ(list->TranslateFillRef(gradient), kGradientFillRef + equal);
  // The colour had index 1 in the source and lands at 0 here, because the target had no colours.
  EXPECT_EQ(list->TranslateFillRef(colour), 0);
  EXPECT_EQ(Colors(target)->GetColorName(0), "Green");
  EXPECT_EQ(list->DocServer, nullptr) << "detached after the merge";

  for (int32_t ref : {0x10FF8040, 7, 0x40000077, 0x60000001, -1})
    EXPECT_EQ(list->TranslateFillRef(ref), ref) << "unknown references pass";
}

TEST_F(DocResourceList, TexturesMergeByCatalogueId) {
  AddTexture(document, test::MemoryTexture(2, 2, 0xFF000000, 1));
  test::TTestDocument* target = NewDocument();
  AddTexture(target, test::MemoryTexture(2, 2, 0xFF000000, 1));
  AddTexture(target, test::MemoryTexture(2, 2, 0xFF000000, 500));

  auto list = MakeRef<TDocResourceList>();
  const struct {
    int32_t Id;
    int32_t Block;
  } items[] = {{500, 9}, {1, 9}, {0x61000000, 9}};
  for (const auto& item : items) {
    TRef<TStoredTexture32> texture = test::MemoryTexture(2, 2, 0xFF00FF00, 3);
    // A block number other than 0, so that the check after the merge can show it is reset in the
    // added texture.
    texture->Texture()->BlockNumber = item.Block;
    // Gives the item the id under test in place of the 3 passed above.
    texture->SetID(item.Id);
    // Detach hands the reference over to the list.
    list->Textures.Add(texture.Detach());
  }
  // The items went straight into the list and out of order, so it is sorted before anything is
  // looked up by id.
  list->Sort();
  EXPECT_EQ(Ids(list->Textures), (std::vector<int32_t>{1, 500, 0x61000000}));

  list->MergeInto(target->Servers.get(), true);
  TLocalTexture32Server& textures = *Textures(target);
  // Two textures were there and two are added: id 500 is found in the target, while 1 and
  // 0x61000000 become new ones at 2 and 3.
  ASSERT_EQ(textures.GetCount(), 4);
  EXPECT_EQ(list->Textures[1]->ListIndex, 1 | kTextureFillRef) << "catalogue id 500 found at index 1";
  EXPECT_EQ(list->Textures[0]->ListIndex, 2 | kTextureFillRef) << "id 1 always becomes a new texture";
  EXPECT_EQ(list->Textures[2]->ListIndex, 3 | kTextureFillRef);
  EXPECT_GT(textures.GetItem(2)->GetID(), kItemIDBase) << "a new id";
  EXPECT_EQ(textures.GetTexture(2)->Texture()->BlockNumber, 0);
  EXPECT_EQ(list->TranslateFillRef(0x61000000), 3 | kTextureFillRef);
}

TEST_F(DocResourceList, ClearEmptiesEveryList) {
  AddColor(1, 0, 0);
  const auto list = Collect({0});
  int32_t index = -1;
  EXPECT_TRUE(TDocResourceList::FindIndex(list->Colors, 0, index));
  EXPECT_EQ(index, 0);
  // A miss still sets index, to the place where the id would be inserted: 5 goes behind 0, at 1.
  EXPECT_FALSE(TDocResourceList::FindIndex(list->Colors, 5, index));
  EXPECT_EQ(index, 1);
  list->Clear();
  EXPECT_TRUE(list->Colors.Empty());
}

}  // namespace
}  // namespace zn
