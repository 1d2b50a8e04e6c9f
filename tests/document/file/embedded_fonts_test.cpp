// The fonts of a file: the font table with its glyph-cache blocks, and the
// order in which a reader looks for each font (through a fake service).
#include <gtest/gtest.h>

#include <set>

#include "document/file/doc_file_fixture.h"
#include "document/file/file_font_service.h"
#include "document/file/resource_link_fake.h"
#include "document/file/resource_records.h"
#include "foundation/stream/byte_order.h"

namespace zn::test {
namespace {

// A font as the fake service knows it: a face, where it came from, and for
// a TrueType font the companion faces it has.
class TFakeFont : public TStorageItem {
 public:
  TFakeFont(std::string face, std::string origin, int32_t companions = -1)
      : Face(std::move(face)), Origin(std::move(origin)), Companions(companions) {}
  // Only the face decides: fonts of different origin or with different companions are still equal.
  bool Equals(const TStorageItem& other) const override {
    const auto* font = dynamic_cast<const TFakeFont*>(&other);
    return font && font->Face == Face;
  }
  TRef<TStorageItem> MakeCopy() const override {
    auto copy = MakeRef<TFakeFont>(Face, Origin, Companions);
    CopyStateTo(*copy);
    return copy;
  }
  std::string GetName() const override { return Face; }
  std::string Face, Origin;
  int32_t Companions;  // -1: no TrueType font
};

// Stands for the glyph data: the cache of face n is just this number plus n. FontFromCache accepts
// the bare number only, which is the block of face 0.
constexpr int32_t kGlyphMark = 0x47594C46;

class TFakeFontService : public IFileFontService {
 public:
  void ClearGlyphMarks(TLocalServer&) override {}
  bool DescribeFont(const TStorageItem& item, std::string& faceName, uint8_t& familyKind) override {
    const auto* font = dynamic_cast<const TFakeFont*>(&item);
    if (!font) return false;
    faceName = font->Face;
    familyKind = 6;
    return true;
  }
  bool HasGlyphCaches(const TStorageItem& item) override {
    const auto* font = dynamic_cast<const TFakeFont*>(&item);
    return font && font->Companions >= 0;
  }
  // Reports false past the last companion: with Companions 1, faces 0 and 1 are written and face 2
  // is refused. The cast is unchecked, so the item must be a TFakeFont.
  bool SaveGlyphCache(const TStorageItem& item, int32_t face, TDataStream& stream) override {
    if (face > static_cast<const TFakeFont&>(item).Companions) return false;
    return stream.WriteInteger(kGlyphMark + face);
  }
  // An exact name wins. Otherwise, if allowed, installed names beginning with the wanted one are
  // collected, and just a single match counts; two candidates give null. The font returned has no
  // ID set, which leaves that to the reader.
  TRef<TStorageItem> FindInstalledFont(const std::string& faceName, bool allowPrefix) override {
    Asked.push_back(faceName);
    if (Installed.count(faceName)) return MakeRef<TFakeFont>(faceName, "installed");
    std::vector<std::string> matches;
    for (const std::string& name : Installed)
      if (allowPrefix && name.starts_with(faceName)) matches.push_back(name);
    return matches.size() == 1 ? MakeRef<TFakeFont>(matches[0], "prefix") : nullptr;
  }
  // Makes the name installed, so that a FindInstalledFont call after it finds the face by its
  // exact name.
  bool InstallMissingFont(const std::string& faceName) override {
    if (!Store.count(faceName)) return false;
    Installed.insert(faceName);
    return true;
  }
  TRef<TStorageItem> FontFromCache(TDataStream& stream, const std::string& faceName, int32_t fontID) override {
    int32_t mark = 0;
    stream.ReadInteger(mark);
    if (mark != kGlyphMark) return nullptr;
    auto font = MakeRef<TFakeFont>(faceName, "cache");
    font->SetID(fontID);
    return font;
  }
  // Gives a font for whatever name it gets, which makes it the last resort; the name may be one
  // that the table has cut.
  TRef<TStorageItem> FontFromMapper(const std::string& faceName, int32_t fontID) override {
    auto font = MakeRef<TFakeFont>(faceName, "mapper");
    font->SetID(fontID);
    return font;
  }

  std::set<std::string> Installed, Store;
  std::vector<std::string> Asked;
};

const std::string kLongFace = "Sign Maker Condensed Extra Bold Italic 2";  // 40 characters

class EmbeddedFonts : public DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    // The base SetUp must come first, because it creates the factory this class is registered
    // with.
    RegisterLinkClass<TResourceLink>(kResourceTypeCode);
    SetFileFontService(&fonts);
  }
  void TearDown() override {
    // The service is a member of this fixture, so its pointer is withdrawn before the fixture is
    // destroyed.
    SetFileFontService(nullptr);
    DocFileFixture::TearDown();
  }

  // A clipboard file of one object with these fonts (id, face, companions).
  std::vector<uint8_t> FileWithFonts(const std::vector<std::tuple<int32_t, std::string, int32_t>>& list) {
    auto resources = MakeRef<TDocResourceList>();
    for (const auto& [id, face, companions] : list) {
      auto font = MakeRef<TFakeFont>(face, "saved", companions);
      font->SetID(id);
      // Detach passes the reference held here on to the list, so the font is not released at the
      // end of the round.
      resources->Fonts.Add(font.Detach());
    }
    auto objects = std::make_unique<TReleaseList<TZnLink>>();
    // The object names no font: the fonts are written because the resource list holds them, not
    // because something uses them.
    objects->Add(new TResourceLink(0x10000000, kNoFont));
    auto clip = MakeRef<TClipboardObject>(std::move(objects), resources);
    auto memory = std::make_unique<TMemoryStream>();
    TMemoryStream& bytes = *memory;
    TDataStream stream(std::move(memory));
    EXPECT_TRUE(TznDocSaver::SaveClipboardObject(clip.get(), &stream));
    prepared = static_cast<TResourceLink*>(clip->GetObject(0))->Prepared;
    return bytes.Bytes();
  }
  static TRef<TDocResourceList> ReadBack(const std::vector<uint8_t>& bytes) {
    auto memory = std::make_unique<TMemoryStream>();
    memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    TDataStream stream(std::move(memory));
    TRef<TClipboardObject> clip = TznDocSaver::LoadClipboardObject(&stream);
    return clip ? TRef<TDocResourceList>(clip->GetResources()) : nullptr;
  }
  static TDataBlockInfo FontTableEntry(const std::vector<uint8_t>& bytes) { return SavedDirectory(bytes)[kDirFontTbl]; }
  static std::vector<TznFontListRec> FontTable(const std::vector<uint8_t>& bytes) {
    const TDataBlockInfo entry = FontTableEntry(bytes);
    std::vector<TznFontListRec> recs;
    // The table is a 4-byte count and then records of 66 bytes, so the second record starts 70
    // bytes into the section.
    const auto count = static_cast<int32_t>(LoadLE32(&bytes[static_cast<size_t>(entry.Start)]));
    for (int32_t i = 0; i < count; ++i) {
      TznFontListRec::TStoredBytes rec;
      std::copy_n(bytes.begin() + entry.Start + 4 + i * 66, rec.size(), rec.begin());
      recs.push_back(TznFontListRec::FromBytes(rec));
    }
    return recs;
  }

  TFakeFontService fonts;
  int32_t prepared = 0;
};

TEST_F(EmbeddedFonts, TableNamesEachFontWithItsGlyphCacheBlocks) {
  const std::vector<uint8_t> bytes = FileWithFonts({{3, "DejaVu Sans", 1}, {7, kLongFace, -1}});
  EXPECT_EQ(prepared, 1) << "objects get ready before the fonts are written";
  EXPECT_TRUE(Contains(bytes, OpeningTag(kSecFontDat)));
  const std::vector<TznFontListRec> recs = FontTable(bytes);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].FaceName, "DejaVu Sans");
  EXPECT_EQ(recs[0].FontID, 3);
  EXPECT_EQ(recs[0].FamilyKind, 6);
  // A slot of 0 means no block. This font has faces 0 and 1 and fills two slots with consecutive
  // numbers; the second font has no caches, so its four slots stay 0.
  EXPECT_GT(recs[0].CacheBlocks[0], 0);
  EXPECT_EQ(recs[0].CacheBlocks[1], recs[0].CacheBlocks[0] + 1);
  EXPECT_EQ(recs[0].CacheBlocks[2], 0);
  // The cut falls just behind the space after "Bold", so the stored name has to come back with
  // that space untrimmed.
  EXPECT_EQ(recs[1].FaceName, kLongFace.substr(0, 32)) << "stored cut to 32 characters";
  EXPECT_EQ(recs[1].CacheBlocks, (std::array<int32_t, 4>{}));
}

TEST_F(EmbeddedFonts, EachFontIsInstalledStoredEmbeddedOrMapped) {
  const std::string cutTwice = "Twin Face Name That Runs Longer Than";  // two installed faces share its cut
  const std::vector<uint8_t> bytes = FileWithFonts({{1, "Installed", -1},
                                                    {2, "From Store", -1},
                                                    {3, "Embedded", 0},
                                                    {4, "Nowhere", -1},
                                                    {5, kLongFace, -1},
                                                    {6, cutTwice, -1}});
  // One installed name begins with the first 32 characters of the long face, so the full face is
  // found again. The cut Twin name fits two installed names, so neither is chosen and it ends at
  // the mapper.
  fonts.Installed = {"Installed", kLongFace, cutTwice + " A", cutTwice + " B"};
  fonts.Store = {"From Store"};
  const TRef<TDocResourceList> read = ReadBack(bytes);
  ASSERT_TRUE(read);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Installed", "installed"}, {"From Store", "installed"}, {"Embedded", "cache"},
      {"Nowhere", "mapper"},      {kLongFace, "prefix"},       {cutTwice.substr(0, 32), "mapper"}};
  ASSERT_EQ(read->Fonts.Count(), 6);
  for (int32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const auto* font = dynamic_cast<const TFakeFont*>(read->Fonts[i]);
    ASSERT_TRUE(font);
    // FindInstalledFont sets no ID, so for installed fonts this proves that the reader assigns the
    // one from the table.
    EXPECT_EQ(font->GetID(), i + 1);
    EXPECT_EQ(font->Face, expected[static_cast<size_t>(i)].first);
    EXPECT_EQ(font->Origin, expected[static_cast<size_t>(i)].second);
  }
}

TEST_F(EmbeddedFonts, TablesOutsideTheirLimitsAreIgnored) {
  const std::vector<uint8_t> bytes = FileWithFonts({{1, "Nowhere", -1}});
  const int64_t start = FontTableEntry(bytes).Start;
  // Each number overwrites the true count of 1. A count of 2 promises a record the section does
  // not hold, and it drops the whole table just like a count out of range. The rest of the file is
  // still read, so the resource list is not null.
  for (const auto& [count, kept] : std::vector<std::pair<int32_t, int32_t>>{
           {1, 1}, {2, 0}, {kMaxFontRecords + 1, 0}, {0, 0}, {-5, 0}}) {
    SCOPED_TRACE(count);
    std::vector<uint8_t> patched = bytes;
    StoreLE32(&patched[static_cast<size_t>(start)], static_cast<uint32_t>(count));
    const TRef<TDocResourceList> read = ReadBack(patched);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Fonts.Count(), kept);
  }
}

TEST_F(EmbeddedFonts, WithoutServiceOnlyNamesAreWrittenAndNothingIsRead) {
  // With no service, a font with companions still gets no cache blocks, and on reading there is
  // nothing to look up or build a font with.
  SetFileFontService(nullptr);
  const std::vector<uint8_t> bytes = FileWithFonts({{4, "DejaVu Sans", 1}});
  const std::vector<TznFontListRec> recs = FontTable(bytes);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].FaceName, "DejaVu Sans");
  EXPECT_EQ(recs[0].CacheBlocks[0], 0);
  EXPECT_TRUE(ReadBack(bytes)->Fonts.Empty());
}

TEST(FontListRec, FieldsSitAtTheirOffsets) {
  TznFontListRec rec;
  rec.FaceName = "Caf\xC3\xA9 \xE2\x82\xAC";  // "Café €"
  rec.FamilyKind = 6;
  rec.FontID = 0x01020304;
  rec.CacheBlocks = {5, 6, 7, 8};
  const TznFontListRec::TStoredBytes bytes = rec.ToBytes();
  EXPECT_EQ(bytes[0], 6);
  // The name is UTF-8 in memory but one Windows-1252 byte per character in the record, starting at
  // byte 1: the fourth character is at 4 and the sixth, the euro sign, at 6.
  EXPECT_EQ(bytes[4], 0xE9);
  EXPECT_EQ(bytes[6], 0x80) << "Windows-1252 euro sign";
  EXPECT_EQ(bytes[33], 6);
  EXPECT_EQ(LoadLE32(&bytes[38]), 0x01020304u);
  // The four block numbers fill bytes 50 to 65, which gives the 66 bytes per record that FontTable
  // steps by.
  EXPECT_EQ(LoadLE32(&bytes[50]), 5u);
  EXPECT_EQ(LoadLE32(&bytes[62]), 8u);
  const TznFontListRec back = TznFontListRec::FromBytes(bytes);
  EXPECT_EQ(back.FaceName, rec.FaceName);
  EXPECT_EQ(back.CacheBlocks, rec.CacheBlocks);
}

}  // namespace
}  // namespace zn::test
