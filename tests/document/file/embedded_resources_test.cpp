// The resources a document file carries: colours, gradients and textures
// written with the objects and merged into the document that reads them.
#include <gtest/gtest.h>

#include "document/file/data_block_server.h"
#include "document/file/doc_file_fixture.h"
#include "document/file/file_out_state.h"
#include "document/file/resource_link_fake.h"
#include "document/file/resource_records.h"
#include "document/fill_data.h"
#include "document/zn_document.h"
#include "foundation/stream/byte_order.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/local_colour_server.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/texture/texture_local_server.h"

namespace zn::test {
namespace {

// A texture of that id with its image in memory.
TRef<TStoredTexture32> ImageTexture(TColor32 color, int32_t id, bool memoryOnly) {
  // The image is 3 by 2 pixels of a single colour, so any pixel can be checked later. The id and
  // MemoryOnly are what the tests vary to see whether a save embeds the image or only refers to
  // the texture.
  auto bitmap = std::make_unique<TBitmap32>(3, 2);
  bitmap->Clear(color);
  TFileResHeader header;
  header.ResID = id;
  TRef<TFileTexture32> texture = TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kPixelKindColor);
  texture->MemoryOnly = memoryOnly;
  texture->FileName = "/textures/wood.texture";
  return MakeRef<TStoredTexture32>(texture);
}

class EmbeddedResources : public DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    // The base SetUp must run first: it creates the factory, and the TResourceLink objects in a
    // file can be rebuilt only once their class is registered there.
    RegisterLinkClass<TResourceLink>(kResourceTypeCode);
  }

  template <class T>
  static T* Server(TZnDocument* doc, int32_t id) {
    return dynamic_cast<T*>(doc->DocServer->FindLocalServer(id));
  }
  static int32_t AddColour(TZnDocument* doc, float r, float g, float b, std::u16string name) {
    TUniColorRec c;
    TStandardColorConverter::MakeRGBColor(c, r, g, b);
    return Server<TLocalUniColorServer>(doc, kColorServerID)
        ->GetActiveList()
        ->AddItem(MakeRef<TuniColorObj>(c, std::move(name)));
  }
  // A gradient reference is the number AddItem gives, combined with kGradientFillRef; the tests
  // get the number back with kItemRefIndexMask. AddTexture builds its references the same way with
  // kTextureFillRef, while a colour's number is used as it comes.
  static int32_t AddGradient(TZnDocument* doc, uint32_t from, uint32_t to) {
    auto g = MakeRef<TGradRange>();
    g->SetTwoColors(from, to);
    return Server<TLocalGradientServer>(doc, kGradientServerID)
               ->GetActiveList()
               ->AddItem(MakeRef<TStoredGradient>(g)) |
           kGradientFillRef;
  }
  static int32_t AddTexture(TZnDocument* doc, TRef<TStoredTexture32> texture) {
    return Server<TLocalTexture32Server>(doc, kTextureServerID)->GetActiveList()->AddItem(std::move(texture)) |
           kTextureFillRef;
  }

  // A one-page document whose objects use, in order, a memory texture, a
  // named colour, a gradient and the colour again.
  TZnDocument* PaintedDocument() {
    // The resources are added in another order than the objects use them, and the green is used
    // twice. So the tests can tell whether each reference still leads to its item and whether a
    // shared colour stays shared.
    TZnDocument* doc = NewDocument();
    const int32_t green = AddColour(doc, 0, 1, 0, u"Leaf Green");
    const int32_t gradient = AddGradient(doc, 0xFF0000FF, 0xFFFF0000);
    const int32_t texture = AddTexture(doc, ImageTexture(0xFF336699, 0, true));
    TznPageObj* page = doc->AddPage({210, 297});
    for (int32_t ref : {texture, green, gradient, green}) page->AddChild(new TResourceLink(ref, kNoFont), -1, false);
    return doc;
  }
  // Collects the direct children of each page, so for PaintedDocument the indexes match the order
  // in which it added them: 0 the texture, 1 and 3 the green, 2 the gradient. Links nested deeper
  // are not found.
  static std::vector<TResourceLink*> Links(TZnDocument* doc) {
    std::vector<TResourceLink*> links;
    for (TznPageObj* page : TznDocSaver::ListPages(*doc))
      for (int32_t i = 0; i < page->GetChildCount(); ++i)
        if (auto* link = dynamic_cast<TResourceLink*>(page->GetChildObj(i))) links.push_back(link);
    return links;
  }
  // The resources a reader takes from Bytes.
  static TRef<TDocResourceList> ReadResources(const std::vector<uint8_t>& bytes) {
    // Reads the resources without building a document, so a test sees the list before it is merged
    // into one. The order matters: the directory is known once the reader has opened the file, and
    // the block server needs its stream and then its table before the resources are read through
    // it. Null when the reader refuses the file.
    auto memory = std::make_unique<TMemoryStream>();
    memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    TDataStream stream(std::move(memory));
    auto reader = MakeRef<TznDocFileReader>();
    if (!reader->OpenDocumentStream(&stream)) return nullptr;
    auto server = MakeRef<TznDataBlockServer>();
    server->SetSourceStream(&stream);
    const TDataBlockInfo& dataRef = reader->Directory()[kDirDataRef];
    server->LoadBlockTable(dataRef.Start, dataRef.Length);
    return reader->ReadResources(server.get());
  }
};

TEST_F(EmbeddedResources, ColoursGradientsAndTexturesComeBackAndTranslate) {
  TZnDocument* doc = PaintedDocument();
  const std::vector<uint8_t> first = SavedBytes(doc);
  TZnDocument* loaded = Load(first);
  ASSERT_TRUE(loaded);
  const std::vector<TResourceLink*> links = Links(loaded);
  ASSERT_EQ(links.size(), 4u);
  const auto* colours = Server<TLocalUniColorServer>(loaded, kColorServerID);
  // The items are looked up through the references the loaded objects hold, not through the
  // original values, because the merge may number them anew. What counts is where a reference
  // leads.
  EXPECT_EQ(colours->GetColorName(links[1]->FillRef()), "Leaf Green");
  EXPECT_EQ(links[3]->FillRef(), links[1]->FillRef());
  const auto* gradients = Server<TLocalGradientServer>(loaded, kGradientServerID);
  const auto* storedGradient =
      dynamic_cast<TStoredGradient*>(gradients->GetItem(links[2]->FillRef() & kItemRefIndexMask));
  ASSERT_TRUE(storedGradient);
  EXPECT_EQ(storedGradient->Gradient()->GetColorAt(0), 0xFF0000FFu);
  const auto* textures = Server<TLocalTexture32Server>(loaded, kTextureServerID);
  const auto* storedTexture =
      dynamic_cast<TStoredTexture32*>(textures->GetItem(links[0]->FillRef() & kItemRefIndexMask));
  ASSERT_TRUE(storedTexture);
  EXPECT_TRUE(storedTexture->Texture()->MemoryOnly);
  ASSERT_TRUE(storedTexture->Texture()->Image());
  EXPECT_EQ(storedTexture->Texture()->Image()->Width(), 3);
  EXPECT_EQ(storedTexture->Texture()->Image()->Pixel(1, 1), 0xFF336699u);

  // Saved again and again, the file stays the same but for its times.
  const std::vector<uint8_t> second = SavedBytes(loaded);
  TZnDocument* again = Load(second);
  ASSERT_TRUE(again);
  // Compares the second and third files, both written from loaded documents. The times differ from
  // save to save and the statistics' CRC covers them, so both are blanked first.
  EXPECT_EQ(WithoutTimes(SavedBytes(again)), WithoutTimes(second));
}

TEST_F(EmbeddedResources, SectionsAreWrittenOnlyForWhatIsUsed) {
  // A data section that embeds nothing is its two tags with no byte between them, so it can be
  // searched for as one text.
  const std::string emptyTextures = OpeningTag(kSecTx32Dat) + ClosingTag(kSecTx32Dat);
  struct TCase {
    const char* Name;
    std::function<int32_t(TZnDocument*)> Use;
    bool Textures;
    bool EmbeddedNone;
  } cases[] = {
      {"plain colour", [](TZnDocument*) { return 0x10FF0000; }, false, false},
      {"linked texture", [](TZnDocument* d) { return AddTexture(d, ImageTexture(0xFF000000, 7, false)); }, true, true},
      {"memory texture", [](TZnDocument* d) { return AddTexture(d, ImageTexture(0xFF000000, 7, true)); }, true, false},
  };
  // Textures tells whether the texture sections are expected, EmbeddedNone whether the data
  // section is empty. The linked texture, with id 7 and not memory-only, is listed in the table
  // without its image; the memory texture brings its image along. The plain colour sits in the
  // reference itself and needs neither section.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TZnDocument* doc = NewDocument();
    TznPageObj* page = doc->AddPage({210, 297});
    // Use runs on the fresh document, because a texture reference means something only to the
    // document whose server gave it out.
    page->AddChild(new TResourceLink(c.Use(doc), kNoFont), -1, false);
    const std::vector<uint8_t> bytes = SavedBytes(doc);
    const TznDirectory directory = SavedDirectory(bytes);
    EXPECT_EQ(Contains(bytes, OpeningTag(kSecTx32Dat)), c.Textures);
    EXPECT_EQ(Contains(bytes, OpeningTag(kSecTx32Tbl)), c.Textures);
    EXPECT_EQ(directory[kDirTx32Tbl].Length > 0, c.Textures);
    EXPECT_EQ(Contains(bytes, emptyTextures), c.EmbeddedNone);
    EXPECT_FALSE(Contains(bytes, OpeningTag(kSecFontDat)));
    EXPECT_FALSE(Contains(bytes, OpeningTag(kSecFontTbl)));
    EXPECT_EQ(directory[kDirFontTbl], TDataBlockInfo{});
    // These two sections are there in all three cases, even when no object uses an item from them.
    EXPECT_GT(directory[kDirUniClrs].Length, 0);
    EXPECT_GT(directory[kDirGradnts].Length, 0);
  }
}

TEST_F(EmbeddedResources, UserTexturesAreEmbeddedAndReadBackInMemory) {
  TZnDocument* doc = NewDocument();
  // The two ids lie on either side of the limit: the first embedded id marks a texture whose image
  // travels in the file, the one just below it a library texture that is only referred to.
  const int32_t user = AddTexture(doc, ImageTexture(0xFF112233, kEmbeddedTextureFirstID, false));
  const int32_t library = AddTexture(doc, ImageTexture(0xFF445566, kEmbeddedTextureFirstID - 1, false));
  TznPageObj* page = doc->AddPage({210, 297});
  for (int32_t ref : {user, library}) page->AddChild(new TResourceLink(ref, kNoFont), -1, false);
  const TRef<TDocResourceList> read = ReadResources(SavedBytes(doc));
  ASSERT_TRUE(read);
  // The library texture is neither embedded nor in the (empty) library nor
  // a file in reach: it is dropped.
  ASSERT_EQ(read->Textures.Count(), 1);
  const auto* texture = dynamic_cast<TStoredTexture32*>(read->Textures[0]);
  ASSERT_TRUE(texture);
  // The item's ID is the reference the writing document used, which is also what the objects in
  // the file hold, so they can be matched to the item. The texture itself comes back changed:
  // memory-only although it was not when saved, and with id 0 instead of its own.
  EXPECT_EQ(texture->GetID(), user);
  EXPECT_TRUE(texture->Texture()->MemoryOnly);
  EXPECT_EQ(texture->Texture()->GetID(), 0);
  EXPECT_GT(texture->Texture()->BlockNumber, 0);
  EXPECT_EQ(texture->Texture()->FileName, "/textures/wood.texture");
}

TEST_F(EmbeddedResources, TextureShowingOnlyItsHeaderIsEmbeddedWhole) {
  const std::string file = ::testing::TempDir() + "/user_wood.texture";
  // Saving the texture and loading only its header gives one without an image, so the save of the
  // document has to fetch the image from this file.
  ASSERT_TRUE(ImageTexture(0xFF102030, kEmbeddedTextureFirstID + 1, false)->Texture()->SaveToFile(file));
  TRef<TFileTexture32> header = TFileTexture32::LoadHeaderFromFile(file);
  ASSERT_TRUE(header);
  ASSERT_FALSE(header->HasImage());
  TZnDocument* doc = NewDocument();
  const int32_t ref = AddTexture(doc, MakeRef<TStoredTexture32>(header));
  doc->AddPage({210, 297})->AddChild(new TResourceLink(ref, kNoFont), -1, false);
  const std::vector<uint8_t> bytes = SavedBytes(doc);
  EXPECT_FALSE(header->HasImage()) << "the image read for the save is dropped again";
  // The texture file is removed before the document is read back, so the pixel checked at the end
  // can come only from the image embedded in the document.
  std::remove(file.c_str());
  const TRef<TDocResourceList> read = ReadResources(bytes);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->Textures.Count(), 1);
  const auto* texture = dynamic_cast<TStoredTexture32*>(read->Textures[0]);
  ASSERT_TRUE(texture && texture->Texture()->Image());
  EXPECT_EQ(texture->Texture()->Image()->Pixel(0, 0), 0xFF102030u);
}

TEST_F(EmbeddedResources, ProjectReferencesEmbedOnlyFromTheirOwnRangeAndKeepBlocks) {
  TZnDocument* doc = NewDocument();
  // Three cases side by side: a texture from the embedded range that already has block 12, one
  // from the project's own range, and a memory-only one with the small id 5.
  TRef<TStoredTexture32> kept = ImageTexture(0, kEmbeddedTextureFirstID, false);
  kept->Texture()->BlockNumber = 12;
  AddTexture(doc, kept);
  AddTexture(doc, ImageTexture(0, kProjectEmbeddedTextureFirstID, false));
  AddTexture(doc, ImageTexture(0, 5, true));
  auto resources = MakeRef<TDocResourceList>();
  resources->AttachServers(doc->DocServer.get());
  // The references are put together by hand and rely on the new list numbering its items from 1 in
  // the order they were added. The servers are attached just for as long as references are being
  // added.
  for (int32_t i = 0; i < 3; ++i) resources->AddFillRef(kTextureFillRef | (i + 1));
  resources->DetachServers();
  auto state = MakeRef<TznFileOutState>();
  TznPageObj* page = doc->AddPage({210, 297});
  TDataStream stream(std::make_unique<TMemoryStream>());
  ASSERT_TRUE(state->BeginWrite(&stream, resources.get(), {page}, kFileKindProjectDoc));
  // Under the project rule the first texture is not embedded and keeps its block 12, while the
  // other two are embedded: one for its id range, the other because it is memory-only.
  ASSERT_TRUE(state->BuildProjectTextureRefs());
  const auto& refs = state->TextureRefs();
  ASSERT_EQ(refs.Count(), 3);
  EXPECT_EQ(refs[0]->Embed, 0);
  EXPECT_EQ(refs[0]->Block, 12);
  EXPECT_EQ(refs[1]->Embed, 1);
  EXPECT_EQ(refs[2]->Embed, 1);
  // Building the references again by the document rule reverses the first texture: its id lies in
  // the embedded range, so its image is to be written, and the earlier block number gives way to
  // 0.
  ASSERT_TRUE(state->BuildTextureRefs());
  EXPECT_EQ(state->TextureRefs()[0]->Embed, 1);
  EXPECT_EQ(state->TextureRefs()[0]->Block, 0);
}

// The count of a colour or gradient section patched to Count.
TEST_F(EmbeddedResources, ItemCountsOutsideTheirRangeDropTheSection) {
  const std::vector<uint8_t> bytes = SavedBytes(PaintedDocument());
  const TznDirectory directory = SavedDirectory(bytes);
  // Count 2 over one item: the item read before the short one stays.
  for (const auto& [count, kept] : std::vector<std::pair<int32_t, int32_t>>{
           {1, 1}, {2, 1}, {kMaxResourceItems, 1}, {kMaxResourceItems + 1, 0}, {0, 0}, {-1, 0}}) {
    SCOPED_TRACE(count);
    std::vector<uint8_t> patched = bytes;
    // Both sections begin with their count, whose true value is 1 here. kMaxResourceItems itself
    // is still accepted, and reading then ends at the missing second item with the first one kept;
    // one more is refused and nothing is kept. A font table with too high a count loses all its
    // records instead.
    for (TznDirectoryIndex entry : {kDirUniClrs, kDirGradnts})
      StoreLE32(&patched[static_cast<size_t>(directory[entry].Start)], static_cast<uint32_t>(count));
    const TRef<TDocResourceList> read = ReadResources(patched);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Colors.Count(), kept);
    EXPECT_EQ(read->Gradients.Count(), kept);
  }
}

TEST_F(EmbeddedResources, DamagedResourceSectionsNeverCrashTheLoad) {
  const std::vector<uint8_t> bytes = SavedBytes(PaintedDocument());
  const TznDirectory directory = SavedDirectory(bytes);
  // Every byte of the resource sections and the block table flipped in
  // turn, and the file cut at every length: whatever loads, nothing crashes.
  for (TznDirectoryIndex entry : {kDirDataRef, kDirUniClrs, kDirGradnts, kDirTx32Tbl}) {
    // The positions come from the intact file, and its directory and trailer stay whole, so the
    // loader can still find the damaged section. Nothing is asserted about the result, as a
    // flipped byte may leave a readable document.
    for (int64_t i = directory[entry].Start; i < directory[entry].Start + directory[entry].Length; ++i) {
      std::vector<uint8_t> damaged = bytes;
      damaged[static_cast<size_t>(i)] ^= 0xFF;
      Load(damaged);
    }
  }
  // The trailer is looked for at the end, so a file cut at 0, 7, 14 bytes and so on has lost it
  // and must be refused outright rather than loaded in part.
  for (size_t length = 0; length < bytes.size(); length += 7)
    EXPECT_EQ(Load({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)}), nullptr);
}

TEST_F(EmbeddedResources, RefusedFilesSayWhy) {
  const std::vector<uint8_t> bytes = SavedBytes(SampleDocument());
  // Positions in the cases below count from here: the kind is at byte 4, and byte 12 lies high in
  // the directory offset, so 0x40 there makes it point far past the end of the file.
  const size_t trailer = bytes.size() - TznFileTrailer::kStoredSize;
  const auto patched = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> copy = bytes;
    copy[at] = value;
    return copy;
  };
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
    const char* Error;
  } cases[] = {
      {"empty", {}, kNotADocumentFile},
      {"cut by one byte", {bytes.begin(), bytes.end() - 1}, kNotADocumentFile},
      {"other magic", patched(trailer, 0x07), kNotADocumentFile},
      {"clipboard kind", patched(trailer + 4, kFileKindClipboard), kInvalidDocumentHeader},
      {"directory past the end", patched(trailer + 12, 0x40), kInvalidDocumentHeader},
      {"object list gone", patched(SavedDirectory(bytes)[kDirObjList].Start, 0xFF), kInvalidDocumentHeader},
  };
  // Two messages are told apart. Without a recognisable trailer the bytes are no document file at
  // all; with one, a wrong kind, an impossible directory offset or a damaged object list makes it
  // an invalid header.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto memory = std::make_unique<TMemoryStream>();
    memory->WriteBuffer(c.Bytes.data(), static_cast<int64_t>(c.Bytes.size()));
    TDataStream stream(std::move(memory));
    std::string error;
    EXPECT_EQ(TznDocSaver::LoadDocumentStream(&stream, {}, &error), nullptr);
    EXPECT_EQ(error, c.Error);
  }
  std::string error;
  EXPECT_EQ(TznDocSaver::LoadDocumentFile(::testing::TempDir() + "/no_such.zDoc", &error), nullptr);
  EXPECT_EQ(error, kNotADocumentFile);
}

TEST_F(EmbeddedResources, FailedSaveLeavesTheObjectRecordsAsTheyWere) {
  TZnDocument* doc = SampleDocument();
  // This save fills the object records, so there are stored numbers that the failing save further
  // down could spoil.
  SavedBytes(doc);
  // One more object shifts the numbers the next save would give.
  AddLeaf(*TznDocSaver::ListPages(*doc)[0], 40);
  std::vector<TObjDataRec> before;
  // Copies the record of each TStoredLink in tree order, walking on through links of other classes
  // too. The walk is a std::function because a lambda held in an auto variable cannot call itself
  // by name.
  const auto records = [&] {
    std::vector<TObjDataRec> recs;
    std::function<void(TZnLink&)> walk = [&](TZnLink& link) {
      if (auto* stored = dynamic_cast<TStoredLink*>(&link)) recs.push_back(stored->DataRec);
      for (int32_t i = 0; i < link.GetChildCount(); ++i) walk(*link.GetChildObj(i));
    };
    for (TznPageObj* page : TznDocSaver::ListPages(*doc)) walk(*page);
    return recs;
  };
  before = records();
  // Nothing can be written past the header's first bytes.
  class TFullDisk : public TMemoryStream {
   public:
    // With room for 300 bytes, a write of 8 at position 296 is cut to 4, and from 300 on nothing
    // is taken.
    int64_t Write(const void* buffer, int64_t count) override {
      return TMemoryStream::Write(buffer, std::min<int64_t>(count, std::max<int64_t>(0, 300 - GetPosition())));
    }
  };
  TDataStream full(std::make_unique<TFullDisk>());
  // The save may have worked out new numbers before the room ran out. They must not stay in the
  // objects, whose records have to keep describing the last save that succeeded.
  EXPECT_FALSE(TznDocSaver::SaveDocumentStream(doc, &full));
  EXPECT_EQ(records(), before);
  SavedBytes(doc);
  EXPECT_NE(records(), before) << "a save that succeeds stores the new numbers";
}

}  // namespace
}  // namespace zn::test
