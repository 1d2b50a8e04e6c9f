/*
 * Exercises the global texture server together with one document's local server, formatter and
 * painter. Textures enter through a category list, a scanned folder or an in-memory bitmap; the
 * global server finds them by resource ID, and adding one to the local server gives it an index
 * there. Document properties, the formatter and the painter's active items use that index, while
 * the pick list shows the choices of the current category. The fixture activates the local server
 * before each test, because the global server adds textures to the active document.
 */
#include "resources/texture/texture_server.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/data_stream.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/texture/texture_local_server.h"
#include "resources/texture/texture_painter.h"
#include "resources/texture/texture_prop_formatter.h"
#include "resources/texture/texture_resample.h"
#include "support/catalogued_texture.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::TTempFolder;
using test::WriteCataloguedTexture;

// A global server with a category tree "Stone" > "Granite", "Wood" and one
// document whose local server is attached.
struct TextureServer : testing::Test {
  // In the list text "+" opens a level below the line before and "-" goes back up one, so Granite
  // lies inside Stone and Wood beside it. The "$" lines are the hexadecimal resource IDs of the
  // category above them; no files stand behind these three.
  void SetUp() override {
    server = MakeRef<TGlobalTexture32Server>();
    server->SetCategoryTree(ParseResCatText("+root\n+Stone\n$10\n+Granite\n$11\n-Wood\n$12\n"));
    local = TRef<TLocalTexture32Server>(dynamic_cast<TLocalTexture32Server*>(server->CreateLocalServer().get()));
    local->Activate();
  }
  // Runs after a failed assertion too. The document leaves before the global server is cleared,
  // and one test has already detached it by then, so Detach must bear being called twice.
  void TearDown() override {
    local->Detach();
    server->ClearServer();
  }

  // Declared first and therefore destroyed last, so the files outlive both servers.
  TTempFolder folder;
  TRef<TGlobalTexture32Server> server;
  TRef<TLocalTexture32Server> local;
};

// Two numberings are in play. Category indexes run depth first through the tree: Stone 0, Granite
// 1, Wood 2. IndexOfCategory counts just the top level, so Wood is 1 there. The category ID is one
// above the depth-first index, and "nothing shown" is -2, so a check for -1 alone would miss it.
TEST_F(TextureServer, CategoryIndexesCountFromTheRootsFirstChild) {
  EXPECT_EQ(server->GetCategoryCount(), 3);
  EXPECT_EQ(server->GetCategoryName(1), "Granite");
  EXPECT_EQ(server->GetCategoryName(3), "");
  EXPECT_EQ(server->GetCategoryIndex(), -2) << "no category shown";
  server->SetCategoryIndex(0);
  EXPECT_EQ(server->GetCategory(), 1);
  EXPECT_EQ(server->GetCategoryIndex(), 0);
  EXPECT_EQ(server->IndexOfCategory(u"Wood"), 1);
  EXPECT_EQ(server->IndexOfCategory(u"Granite"), -1) << "only the root's direct children";
  EXPECT_EQ(local->GetID(), kTextureServerID);
}

// Adding the same ID again raises the usage count of the existing item rather than appending a
// second one, which is why one item ends with two uses.
TEST_F(TextureServer, TheBlankTextureIsSharedWithinADocument) {
  ASSERT_TRUE(local->AddTexture(kBlankTextureID, true));
  ASSERT_TRUE(local->AddTexture(kBlankTextureID, true));
  ASSERT_EQ(local->GetCount(), 1);
  TStoredTexture32* blank = local->GetTexture(0);
  EXPECT_EQ(blank->UsageCount, 2);
  EXPECT_EQ(blank->GetID(), kBlankTextureID);
  EXPECT_EQ(blank->Texture()->PixelKind, kPixelKindGrey);
  EXPECT_EQ(blank->Texture()->Image()->Pixel(31, 31), kBlankTextureColor);
  EXPECT_FALSE(local->AddTexture(0x12345, true)) << "not catalogued";
}

// The scan goes down through nested folders, ignores the case of the extension and leaves out a
// file whose content is no texture, so three files give two choices.
TEST_F(TextureServer, SubfolderTexturesOfTheUserFolderLoad) {
  WriteCataloguedTexture(folder / "user/a.texture", 0x3000001);
  WriteCataloguedTexture(folder / "user/deep/inner/b.TEXTURE", 0x3000002);
  test::WriteTextFile(folder / "user/deep/not-a-texture.texture", "nothing");
  server->AddUserFolder(folder / "user");
  const int32_t user = server->IndexOfCategory(u"User");
  ASSERT_GE(user, 0);
  // IndexOfCategory gives a position among the root's children while SetCategory takes a node ID,
  // so the node is fetched in between. The check above keeps -1 from reaching GetChild.
  server->SetCategory(server->GetCategoryTree()->GetChild(user)->GetID());
  ASSERT_EQ(server->GetChoiceCount(), 2);
  for (const int32_t id : {0x3000001, 0x3000002}) {
    TRef<TStoredTexture32> item = server->LoadTexture(id);
    ASSERT_TRUE(item) << std::hex << id;
    EXPECT_TRUE(item->Texture()->LoadImage()) << std::hex << id;
  }
  EXPECT_EQ(server->CategoryNames().back(), u"User");
}

TEST_F(TextureServer, SaveToUserNumbersFromTheRangeStart) {
  const std::string userFolder = folder / "user";
  std::filesystem::create_directories(userFolder);
  server->AddUserFolder(userFolder);
  auto bitmap = std::make_unique<TBitmap32>(10, 10);
  bitmap->Clear(0xFF884422);
  TFileResHeader header;
  // The header starts with ID 0; saving is what gives the texture its number.
  InitFileResHeader(0, kTextureResKind, header);
  TRef<TFileTexture32> stone = TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kPixelKindColor);
  stone->FileName = "/photos/stone.jpg";
  EXPECT_EQ(server->SaveToUser(*stone), 0x3000000);
  // The saved name is the source's base name, the new ID as eight hexadecimal digits after "$",
  // and the Texture extension: /photos/stone.jpg with 0x3000000 becomes stone.$03000000.Texture.
  const std::string saved = userFolder + "/stone.$03000000.Texture";
  ASSERT_TRUE(std::filesystem::exists(saved));
  TRef<TFileTexture32> loaded = TFileTexture32::LoadHeaderFromFile(saved);
  EXPECT_EQ(loaded->ImageRec.Encoding, TTextureCompression::tcJpg);
  EXPECT_EQ(loaded->GetID(), 0x3000000);
  // The next one follows, and the catalogue finds both at once.
  stone->FileName = "/photos/brick.png";
  // The same object already carries 0x3000000 from the first save, yet it gets a new number
  // instead of overwriting its earlier file.
  EXPECT_EQ(server->SaveToUser(*stone), 0x3000001);
  EXPECT_EQ(stone->JpegQuality, 0);
  EXPECT_TRUE(server->LoadTexture(0x3000001));
  // Without an extra folder nothing is saved and the texture keeps its ID.
  EXPECT_EQ(server->SaveToExtra(*stone), 0);
  EXPECT_EQ(stone->GetID(), 0x3000001);
}

// The next ID is the largest catalogued one inside the folder's range plus one, or the start of
// the range when there is none. With $2000105 and $20000FE listed the result is 0x2000106, so list
// order does not matter. $7FFFFFFF lies outside the extra range and $2FFFFFE below the user range;
// both are ignored, giving 0x2000100 and 0x3000000.
TEST_F(TextureServer, SavedIDsFollowTheLargestInTheirRange) {
  struct TCase {
    const char* list;
    bool user;
    int32_t id;
  };
  const TCase cases[] = {
      {"+r\n+Extra\n$20000FF\n", false, 0x2000100},
      {"+r\n+Extra\n$2000105\n$20000FE\n", false, 0x2000106},
      {"+r\n+Extra\n$7FFFFFFF\n", false, 0x2000100},
      {"+r\n+User\n$2FFFFFE\n", true, 0x3000000},
      {"+r\n+User\n$3000041\n", true, 0x3000042},
  };
  for (const TCase& c : cases) {
    // A new folder for each case, so that a file saved by one case cannot raise the number
    // expected in the next.
    TTempFolder target;
    server->SetCategoryTree(ParseResCatText(c.list));
    if (c.user)
      server->AddUserFolder(target.Path());
    else
      server->AddExtraFolder(target.Path());
    auto bitmap = std::make_unique<TBitmap32>(2, 2);
    TRef<TFileTexture32> texture = TFileTexture32::CreateFromBitmap(std::move(bitmap), {}, kPixelKindGrey);
    EXPECT_EQ(c.user ? server->SaveToUser(*texture) : server->SaveToExtra(*texture), c.id) << c.list;
  }
}

// An image that can be read again from its file is dropped once the usage count falls to zero. A
// memory-only texture has no file to return to, so dropping its pixels would lose them for good.
TEST_F(TextureServer, UnusedFileTexturesDropTheirImagesMemoryTexturesKeepThem) {
  WriteCataloguedTexture(folder / "t/a.texture", 0x10);
  server->AddExtraFolder(folder / "t");
  TRef<TStoredTexture32> file = server->LoadTexture(0x10);
  ASSERT_TRUE(file->Texture()->LoadImage());
  file->SetUsageCount(0);
  EXPECT_FALSE(file->Texture()->HasImage());

  auto bitmap = std::make_unique<TBitmap32>(2, 2);
  TRef<TFileTexture32> memory = TFileTexture32::CreateFromBitmap(std::move(bitmap), {}, kPixelKindGrey);
  memory->MemoryOnly = true;
  // Even a filled-in image record must not make the texture count as reloadable; MemoryOnly
  // decides.
  memory->ImageRec = {TTextureCompression::tcFP, 200, 10, 2, 2};
  auto kept = MakeRef<TStoredTexture32>(memory);
  kept->SetUsageCount(0);
  EXPECT_TRUE(memory->HasImage());

  // Passing false adds the item without counting a use, so UnloadUnused treats it as unused. It
  // releases the image but leaves the item in the list, and indexes held by the document stay
  // valid.
  ASSERT_TRUE(local->AddTexture(0x10, false));
  ASSERT_TRUE(local->GetTexture(0)->Texture()->LoadImage());
  local->UnloadUnused();
  EXPECT_FALSE(local->GetTexture(0)->Texture()->HasImage());
}

// Equality goes by resource ID, and 0 means "no ID": two textures with ID 0 are different even
// when their content is the same.
TEST_F(TextureServer, ItemsEqualByNonZeroResourceID) {
  auto make = [](int32_t id) {
    TFileResHeader header;
    InitFileResHeader(id, kTextureResKind, header);
    return MakeRef<TStoredTexture32>(
        TFileTexture32::CreateFromBitmap(std::make_unique<TBitmap32>(1, 1), header, kPixelKindGrey));
  };
  EXPECT_TRUE(make(5)->Equals(*make(5)));
  EXPECT_FALSE(make(5)->Equals(*make(6)));
  EXPECT_FALSE(make(0)->Equals(*make(0)));
  TRef<TStoredTexture32> item = make(9);
  // The item name is the part after the last backslash without its last extension, so the "$"
  // number stays in it.
  item->Texture()->FileName = "C:\\Tex\\Brick.$03000001.Texture";
  item->UsageCount = 3;
  TRef<TStorageItem> copy = item->MakeCopy();
  EXPECT_EQ(copy->UsageCount, 3);
  EXPECT_EQ(copy->GetID(), 9);
  EXPECT_EQ(copy->GetName(), "Brick.$03000001");
  // The copy refers to the same texture object, so a change to the texture shows in both items.
  EXPECT_EQ(static_cast<TStoredTexture32*>(copy.get())->Texture(), item->Texture());
}

// A stored property holds a resource ID, which translation turns into an index in the document's
// list. The blank texture is added first and takes 0. Looking up 0x11 adds that texture at 1, and
// 0x60000011 finds the same one once its top bits are masked off. An unknown ID or another
// property gives no result.
TEST_F(TextureServer, TexturePropertyNamesTranslateToLocalIndexes) {
  WriteCataloguedTexture(folder / "t/a.texture", 0x10);
  WriteCataloguedTexture(folder / "t/b.texture", 0x11);
  server->AddExtraFolder(folder / "t");
  server->SetCategory(server->GetCategoryTree()->GetChild(server->IndexOfCategory(u"Extra"))->GetID());
  ASSERT_TRUE(local->AddTexture(kBlankTextureID, true));
  struct TCase {
    int32_t dataID, value, index;  // -1: no translation
  };
  const TCase cases[] = {
      {kTexturePropertyID, kBlankTextureID, 0},
      {kTexturePropertyID, 0x11, 1},          // taken from the catalogue
      {kTexturePropertyID, 0x60000011, 1},    // the top bits are no part of the ID
      {kTexturePropertyID, 0x77777, -1},
      {100112, kBlankTextureID, -1},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TData> out = local->TranslateData(TDataInt(c.dataID, c.value));
    // Stays -1 when nothing is returned, so one comparison covers both outcomes.
    int32_t index = -1;
    if (out) {
      EXPECT_TRUE(out->GetInt(index));
    }
    EXPECT_EQ(index, c.index) << std::hex << c.value;
  }
  // Data with the right property but no integer in it cannot be translated either.
  EXPECT_EQ(local->TranslateData(TData(kTexturePropertyID)), nullptr);
}

// Saving reports success while writing no bytes; loading and saving new items raise an assertion.
// The message is compared character for character, hence the try block instead of EXPECT_THROW.
TEST_F(TextureServer, StreamOperationsOfTheLocalServer) {
  TDataStream stream(std::make_unique<TMemoryStream>());
  EXPECT_TRUE(local->SaveToStream(stream));
  EXPECT_EQ(stream.GetSize(), 0);
  try {
    local->LoadFromStream(stream);
    ADD_FAILURE();
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Not Implimented!");
  }
  EXPECT_THROW(local->SaveNewToStream(stream, 1), EAssertionFailed);
}

// The global server passes the item on to the active document and returns its index there. The
// second call finds the item already present, so it returns 0 again, and with false it leaves the
// count at 1. Once the document is detached there is no list to add to, and the result is
// kNoItemRef.
TEST_F(TextureServer, AddTextureActivatesCatalogueItems) {
  WriteCataloguedTexture(folder / "t/a.texture", 0x10);
  server->AddExtraFolder(folder / "t");
  EXPECT_EQ(server->AddTexture(server->LoadTexture(0x10), true), 0);
  EXPECT_EQ(server->AddTexture(server->LoadTexture(0x10), false), 0);
  EXPECT_EQ(server->GetActiveTexture(0)->UsageCount, 1);
  EXPECT_EQ(server->GetActiveTexture(1), nullptr);
  local->Detach();
  EXPECT_EQ(server->AddTexture(server->LoadTexture(0x10), true), kNoItemRef);
}

// The formatter reads a property value as an index into the active textures. An index past the
// end, a negative one, a null pointer or a fill reference of another kind gives empty text, never
// an error.
TEST_F(TextureServer, FormatterShowsActiveTextureNames) {
  WriteCataloguedTexture(folder / "t/Marble.texture", 0x10);
  server->AddExtraFolder(folder / "t");
  ASSERT_TRUE(local->AddTexture(0x10, true));
  auto formatter = MakeRef<TTexture32_PropFormatter>(TRef<ITextureServer>(server.get()));
  TDataInt first(kTexturePropertyID, 0), past(kTexturePropertyID, 1), negative(kTexturePropertyID, -1);
  EXPECT_EQ(formatter->GetValueText(&first), "Marble");
  // An effect's bump or reflection map: a texture fill reference.
  const TDataInt fillRef(kTexturePropertyID, kTextureFillRef), gradient(kTexturePropertyID, kGradientFillRef);
  EXPECT_EQ(formatter->GetValueText(&fillRef), "Marble");
  EXPECT_EQ(formatter->GetValueText(&gradient), "");
  EXPECT_EQ(formatter->GetValueText(&past), "");
  EXPECT_EQ(formatter->GetValueText(&negative), "");
  EXPECT_EQ(formatter->GetValueText(nullptr), "");
  first.Flags = kPropValueMixedFlag;
  EXPECT_TRUE(formatter->IsValueMixed(&first));
  EXPECT_FALSE(formatter->IsValueMixed(&past));
  QImage image(200, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  formatter->DrawValue(painter, {0, 0, 200, 20}, &past, 0);
  painter.end();
  bool drawn = false;
  // The search starts at x = 24, leaving out the left end of the row, and accepts any pixel that
  // is not white, because the exact glyphs depend on the font.
  for (int x = 24; x < 200 && !drawn; ++x)
    for (int y = 0; y < 20 && !drawn; ++y) drawn = image.pixel(x, y) != 0xFFFFFFFF;
  EXPECT_TRUE(drawn) << "\"(None)\" is written";
  // A value naming no texture, or the document's unnamed blank texture (an
  // effect's map not chosen yet), shows as the pick lists name no item.
  ASSERT_TRUE(local->AddTexture(kBlankTextureID, true));
  const TDataInt blank(kTexturePropertyID, 1);
  // Index 1 was past the end earlier in this test and now names the blank texture. The cast gives
  // both list elements the same pointer type, which the loop's initializer list requires.
  for (const TDataInt* none : {&blank, static_cast<const TDataInt*>(&negative)}) EXPECT_EQ(formatter->ShownText(none), "(None)");
  EXPECT_EQ(formatter->ShownText(nullptr), "(None)");
  EXPECT_EQ(formatter->ShownText(&first), "Marble");
}

TEST_F(TextureServer, PainterLayoutHintsAndCells) {
  WriteCataloguedTexture(folder / "t/a.texture", 0x10, 0xFF00FF00);
  server->AddExtraFolder(folder / "t");
  server->SetCategory(server->GetCategoryTree()->GetChild(server->IndexOfCategory(u"Extra"))->GetID());
  auto painter = MakeRef<TTexture32Painter>(TRef<IGlobalServer>(server.get()), 4, 4, 2);
  EXPECT_EQ(painter->GetItemWidth(), 120);
  EXPECT_EQ(painter->GetItemHeight(), 126);
  EXPECT_EQ(painter->GetPreviewWidth(), 300);
  EXPECT_EQ(painter->GetPreviewHeight(), 332);
  EXPECT_EQ(painter->GetMoreItemsText(), "Load Image..");
  EXPECT_EQ(painter->GetCategoryCount(), server->GetCategoryCount());
  painter->SetCategoryIndex(1);
  EXPECT_EQ(server->GetCategoryIndex(), 1);
  painter->SetCategoryIndex(server->IndexOfCategory(u"Extra"));  // Extra is the last top-level category
  // Chooses Extra by node ID, which does not depend on whether a position counts the top level or
  // the whole tree.
  server->SetCategory(server->GetCategoryTree()->GetChild(server->IndexOfCategory(u"Extra"))->GetID());
  ASSERT_TRUE(local->AddTexture(0x10, true));
  painter->Refresh(0);
  // A plain 0 means the document's active item, while MakeChoiceRef(0) marks the number as a
  // position in the pick list; the hint shows which was understood.
  EXPECT_EQ(painter->GetItemHint(MakeChoiceRef(0)), "Choice: 0");
  EXPECT_EQ(painter->GetItemHint(0), "Active: 0");

  // The image is larger than the 120 by 126 cell and starts black, so a pixel that is still black
  // at (125, 128) proves that drawing stayed inside the cell.
  QImage image(130, 130, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter canvas(&image);
  painter->DrawItem(MakeChoiceRef(0), canvas, {0, 0, 120, 126}, false, false, false);
  canvas.end();
  EXPECT_EQ(image.pixel(60, 54), 0xFF00FF00u) << "the thumbnail in the cell's middle";
  EXPECT_EQ(image.pixel(2, 2), 0xFFFFFFFFu) << "white around it";
  EXPECT_EQ(image.pixel(125, 128), 0xFF000000u) << "nothing outside the cell";
}

}  // namespace
}  // namespace zn
