// The texture library the program ships (data/textures, data/TextureList.txt)
// as start-up loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "foundation/resources/sys_paths.h"
#include "resources/texture/texture_local_server.h"
#include "resources/texture/texture_server.h"
#include "resources/texture/texture_painter.h"
#include "resources/texture/texture_prop_formatter.h"
#include "resources/texture/texture_startup.h"
#include "support/temp_folder.h"
#include "support/test_data_dir.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// The path climbs two levels from the test data folder. It is worked out during static
// initialisation, before any fixture exists.
const std::string kDataFolder = zn::test::TestDataDir() + "/../../data";

// An installation in a temporary folder: the shipped textures and list in
// the program folder.
struct TextureLibrary : testing::Test {
  // Builds the folders before TSysPaths::Load looks at them. Resources/System must exist first,
  // because copy_file creates no folders. fs::copy with default options creates the target folder
  // and copies the files directly inside textures, but no subfolders.
  void SetUp() override {
    const fs::path program = fs::path(root.Path()) / "share/zantrel";
    fs::create_directories(program / "Resources/System");
    fs::copy(kDataFolder + "/textures", program / "Resources/Textures");
    fs::copy_file(kDataFolder + "/TextureList.txt", program / "Resources/System/TextureList.txt");
    host.Home = root.Path();
    host.Executable = root / "bin/zantrel";
    host.ConfigHome = root / "config";
    host.DataHome = root / "data";
    host.CacheHome = root / "cache";
    host.Documents = root.Path();
    // Home and Documents point at the temporary root itself, so just these three still have to be
    // made.
    for (const std::string& folder : {host.ConfigHome, host.DataHome, host.CacheHome}) fs::create_directories(folder);
  }

  test::TTempFolder root;
  THostFolders host;
};

// Both passes share one set of host folders but use a fresh server. The first finds no cache and
// must leave one behind; the second starts with that file present and must show the same
// catalogue.
TEST_F(TextureLibrary, StartUpShowsTheFirstCategoryAndCachesTheScan) {
  for (int pass = 0; pass < 2; ++pass) {
    const TSysPaths paths = TSysPaths::Load(host);
    auto server = MakeRef<TGlobalTexture32Server>();
    server->LoadCatalogue(paths);
    EXPECT_EQ(server->GetCategoryIndex(), 0);
    EXPECT_EQ(server->GetCategoryName(0), "Natural");
    ASSERT_EQ(server->GetChoiceCount(), 2) << "pass " << pass;
    EXPECT_EQ(server->GetChoiceName(0), "Wood Grain");
    EXPECT_EQ(server->GetChoiceName(1), "Marble");
    EXPECT_TRUE(fs::exists(paths.GetSysPath(kTextureCachePathID))) << "pass " << pass;
    EXPECT_EQ(server->IndexOfCategory(u"Extra"), 2);
    EXPECT_EQ(server->IndexOfCategory(u"User"), 3);
    server->ClearServer();
  }
}

TEST_F(TextureLibrary, ShippedTexturesLoadInEveryEncoding) {
  const TSysPaths paths = TSysPaths::Load(host);
  auto server = MakeRef<TGlobalTexture32Server>();
  server->LoadCatalogue(paths);
  // Of these four IDs just 0x101 is expected in the tcFP8 encoding; the others must report tcFP.
  // The item comes first and its pixels are decoded by LoadImage, so each step is asserted before
  // the next uses its result.
  for (const int32_t id : {0x100, 0x101, 0x102, 0x103}) {
    TRef<TStoredTexture32> item = server->LoadTexture(id);
    ASSERT_TRUE(item) << std::hex << id;
    TFileTexture32& texture = *item->Texture();
    EXPECT_EQ(texture.Width, 256);
    ASSERT_TRUE(texture.LoadImage()) << std::hex << id;
    EXPECT_TRUE(texture.EnsureThumbnail());
    EXPECT_EQ(texture.ImageRec.Encoding, id == 0x101 ? TTextureCompression::tcFP8 : TTextureCompression::tcFP)
        << "brushed metal is grey";
  }
  server->ClearServer();
}

// Keeps what is registered, by ID, so the test can look it up afterwards. A second registration
// under the same ID would replace the first, and property links are ignored.
class TPropRegistryStub final : public IPropRegistry {
 public:
  void RegisterPainter(int32_t id, TRef<IDynamicPainter> painter) override { Painters[id] = std::move(painter); }
  void RegisterFormatter(int32_t id, TRef<IPropFormatter> formatter) override { Formatters[id] = std::move(formatter); }
  void SetPropertyPainters(int32_t, int32_t, int32_t, int32_t) override {}

  std::map<int32_t, TRef<IDynamicPainter>> Painters;
  std::map<int32_t, TRef<IPropFormatter>> Formatters;
};

TEST_F(TextureLibrary, InstallRegistersServerPainterAndFormatter) {
  TPropRegistryStub props;
  auto servers = MakeRef<TGlobalServerRegistry>();
  TRef<TGlobalTexture32Server> server = InstallTextureServer(props, *servers, TSysPaths::Load(host));
  // Both sides are compared as IGlobalServer pointers, since a class with several bases may have a
  // different address for each.
  EXPECT_EQ(servers->FindServer(kTextureServerID).get(), static_cast<IGlobalServer*>(server.get()));
  // Must be an assertion: operator[] below would insert a null painter for a missing ID, and the
  // call through it would crash.
  ASSERT_EQ(props.Painters.count(kTexturePainterID), 1u);
  EXPECT_EQ(props.Painters[kTexturePainterID]->GetActiveRows(), 2);
  EXPECT_EQ(props.Painters[kTexturePainterID]->GetChoiceCount(), 2) << "the first category's textures";
  EXPECT_EQ(props.Formatters.count(kTextureFormatterID), 1u);
  servers->ClearServers();
}

}  // namespace
}  // namespace zn
