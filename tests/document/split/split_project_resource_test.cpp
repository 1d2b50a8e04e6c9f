// A quick save carries the resources the objects use: a texture that lives
// only in memory goes into the block-data file with the changed streams,
// and recovery hands it back to the objects.
#include <gtest/gtest.h>

#include "document/resource_user.h"
#include "document/split/split_project_fixture.h"
#include "resources/texture/texture_local_server.h"

namespace zn::test {
namespace {

inline constexpr int32_t kTexturedTypeCode = 901;

// A storable link whose first stream holds its fill reference.
class TTexturedLink final : public TStoredLink, public IResourceUser {
 public:
  TTexturedLink() { DataRec.TypeCode = kTexturedTypeCode; }
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
    return LoadLinkByProtocol<TTexturedLink>(rec, server, kTexturedTypeCode, StreamKinds({1, 3}));
  }
  void CollectResources(TDocResourceList& list) override { list.AddFillRef(Values[0]); }
  void PrepareResources() override {}
  void TranslateResources(const TDocResourceList& list) override { Values[0] = list.TranslateFillRef(Values[0]); }
};
inline const TLinkClass TTexturedLink::LinkClass{"TTexturedLink", &TStoredLink::LinkClass,
                                                  NewLinkOf<TTexturedLink>};

class SplitProjectResources : public SplitProjectFixture {
 protected:
  void SetUp() override {
    SplitProjectFixture::SetUp();
    RegisterLinkClass<TTexturedLink>(kTexturedTypeCode);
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
  auto* leaf = new TTexturedLink;
  leaf->Values[0] = 0x60000000 | index;
  leaf->Values[2] = 5;
  doc->PageList->GetPage(1)->AddChild(leaf, -1, false);
  MakeProject(doc, false);

  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  EXPECT_GT(texture->BlockNumber, 0);  // remembered, so the next save keeps it
  const int64_t size = SizeOf(paths.BlockData);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  EXPECT_EQ(SizeOf(paths.BlockData), size);

  TZnDocument* recovered = Recover();
  ASSERT_TRUE(recovered);
  auto* loaded = dynamic_cast<TTexturedLink*>(recovered->PageList->GetPage(1)->GetChildObj(0));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(static_cast<uint32_t>(loaded->Values[0]) >> 28, 6u);
  TStoredTexture32* item = Textures(recovered)->GetTexture(loaded->Values[0] & 0xFFFFFF);
  ASSERT_TRUE(item);
  const TTextureBitmap image = item->Texture()->Image();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width(), 3);
  EXPECT_EQ(image->Bits()[5], 0xFF336699u);
  MakeCurrent(nullptr);
}

}  // namespace
}  // namespace zn::test
