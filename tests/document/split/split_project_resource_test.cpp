// A quick save carries the resources the objects use: a texture that lives
// only in memory goes into the block-data file with the changed streams,
// and recovery hands it back to the objects.
#include <gtest/gtest.h>

#include "document/file/resource_link_fake.h"
#include "document/split/split_project_fixture.h"
#include "resources/texture/texture_local_server.h"

namespace zn::test {
namespace {

class SplitProjectResources : public SplitProjectFixture {
 protected:
  void SetUp() override {
    SplitProjectFixture::SetUp();
    RegisterLinkClass<TResourceLink>(kResourceTypeCode);
  }
  static TLocalTexture32Server* Textures(const TZnDocument* doc) {
    return dynamic_cast<TLocalTexture32Server*>(doc->DocServer->FindLocalServer(kTextureServerID));
  }
};

TEST_F(SplitProjectResources, TextureHeldOnlyInMemoryIsStoredAndRecovered) {
  TZnDocument* doc = SampleDocument();
  MakeCurrent(doc);
  auto bitmap = std::make_unique<TBitmap32>(3, 2);
  bitmap->Clear(0xFF336699);
  TFileResHeader header;
  header.ResID = kProjectEmbeddedTextureFirstID + 1;
  TRef<TFileTexture32> texture = TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kPixelKindColor);
  texture->MemoryOnly = true;
  const int32_t index = Textures(doc)->GetActiveList()->AddItem(MakeRef<TStoredTexture32>(texture));
  auto* leaf = new TResourceLink(0x60000000 | index, kNoFont);
  doc->PageList->GetPage(1)->AddChild(leaf, -1, false);
  MakeProject(doc, false);

  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  EXPECT_GT(texture->BlockNumber, 0);  // remembered, so the next save keeps it
  const int64_t size = SizeOf(paths.BlockData);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  EXPECT_EQ(SizeOf(paths.BlockData), size);

  TZnDocument* recovered = Recover();
  ASSERT_TRUE(recovered);
  auto* loaded = dynamic_cast<TResourceLink*>(recovered->PageList->GetPage(1)->GetChildObj(0));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(static_cast<uint32_t>(loaded->FillRef()) >> 28, 6u);
  TStoredTexture32* item = Textures(recovered)->GetTexture(loaded->FillRef() & 0xFFFFFF);
  ASSERT_TRUE(item);
  const TTextureBitmap image = item->Texture()->Image();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width(), 3);
  EXPECT_EQ(image->Bits()[5], 0xFF336699u);
  MakeCurrent(nullptr);
}

}  // namespace
}  // namespace zn::test
