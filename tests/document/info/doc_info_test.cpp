/*
 * Checks the document info: thirty texts plus a 217-byte settings record that also holds the
 * protection keys. The cases cover how property ids map to texts and record fields, the tagged
 * block in a stream, the shorter customer file with only the first twelve texts, and opening with
 * a password. Stream cases write to memory, move the position back to 0 and load into another
 * object. HandBlock writes the block piece by piece, so that text counts and record sizes other
 * than the usual 30 and 217 can be tried.
 */
#include "document/info/doc_info.h"
#include "document/info/doc_password.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/def_props.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

// The data stream owns the memory stream. Tests that need the raw bytes reach it through Stream()
// and cast it back to TMemoryStream, which holds only for streams made here.
std::unique_ptr<TDataStream> NewMemoryStream() { return std::make_unique<TDataStream>(std::make_unique<TMemoryStream>()); }

// A DocInfo block written by hand: the texts, then RecordSize and RecordBytes.
std::unique_ptr<TDataStream> HandBlock(int32_t textCount, int32_t recordSize, const std::vector<uint8_t>& recordBytes) {
  auto s = NewMemoryStream();
  s->WriteAnsiString("<TznDocInfo>");
  s->WriteInteger(textCount);
  for (int32_t i = 0; i < std::max(textCount, 0); ++i) s->WriteWideString(u"t" + std::u16string(1, char16_t('A' + i)));
  // The size is written as given and may disagree with the bytes that follow, for example 300
  // announced with 250 present.
  s->WriteInteger(recordSize);
  s->WriteBuffer(recordBytes.data(), recordBytes.size());
  s->WriteAnsiString("</TznDocInfo>");
  s->SetPosition(0);
  return s;
}

TEST(DocInfo, DefaultsAndSettings) {
  auto info = MakeRef<TznDocInfo>();
  const TDocInfoRec::TBytes bytes = info->Rec.ToBytes();
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[5], 1);
  EXPECT_EQ(bytes[6], 1);
  EXPECT_EQ(bytes[7], 0);
  EXPECT_EQ(bytes[8], 1);
  EXPECT_EQ(info->Rec.JobMeasure1221, 10.0f);
  // The keys lie in this zeroed tail of the record, and a zero key counts as not set, which is why
  // IsProtected is false next.
  EXPECT_TRUE(std::all_of(bytes.begin() + 21, bytes.end(), [](uint8_t b) { return b == 0; })) << "no keys";
  EXPECT_FALSE(info->Rec.IsProtected());
  EXPECT_EQ(TDocInfoRec::FromBytes(bytes), info->Rec);
}

TEST(DocInfo, PropertiesMapToRecordAndTexts) {
  auto info = MakeRef<TznDocInfo>();
  TDataBool on1219(1219, true), off1220(1220, false), on1220(1220, true);
  ASSERT_TRUE(info->ApplyProp(&on1219));
  EXPECT_EQ(info->Rec.JobOption1220, 1) << "1219 also sets 1220";
  ASSERT_TRUE(info->ApplyProp(&off1220));
  EXPECT_EQ(info->Rec.JobOption1219, 1) << "1220 alone leaves 1219";
  EXPECT_EQ(info->Rec.JobOption1220, 0);

  // Text ids start at 100477, so 100485 is text 8 and the last one, 100499, is text 22.
  TDataString phone(100485, u"555-1234");
  ASSERT_TRUE(info->ApplyProp(&phone));
  EXPECT_EQ(info->GetText(8), u"555-1234");
  EXPECT_EQ(info->GetText(7), u"");
  auto back = info->GetTextData(100485);
  ASSERT_TRUE(back);
  std::u16string text;
  ASSERT_TRUE(back->GetString(text));
  EXPECT_EQ(text, u"555-1234");

  TDataFloat measure(1222, 2.5f);
  TDataBool flag(100255, true);
  EXPECT_TRUE(info->ApplyProp(&measure));
  EXPECT_TRUE(info->ApplyProp(&flag));
  EXPECT_EQ(info->Rec.JobMeasure1222, 2.5f);
  EXPECT_EQ(info->Rec.JobOption100255, 1);

  TDataInt other(100500, 1);
  // The id is right but 1221 holds a float, so integer data is refused instead of converted.
  TDataInt wrongKind(1221, 3);
  EXPECT_FALSE(info->ApplyProp(&other));
  EXPECT_FALSE(info->ApplyProp(&wrongKind));
  EXPECT_FALSE(info->ApplyProp(nullptr));
  EXPECT_EQ(info->GetTextData(100500), nullptr);
  // The accepted ids form three ranges: 1219 to 1222, 100255 alone, and 100477 to 100499. The
  // second loop tries their neighbours.
  for (int32_t id : {1219, 1222, 100255, 100477, 100499}) EXPECT_TRUE(TznDocInfo::IsDocInfoProp(id)) << id;
  for (int32_t id : {1218, 1223, 100254, 100476, 100500}) EXPECT_FALSE(TznDocInfo::IsDocInfoProp(id)) << id;

  TDataList list;
  info->PublishTexts(list, false);
  PublishDocInfoRecProps(info->Rec, list, false);
  // 23 texts, including the empty ones, and the five record properties 1219 to 1222 and 100255.
  EXPECT_EQ(list.GetCount(), 23 + 5);
}

TEST(DocInfo, TextIndexesOutsideTheRangeAreIgnored) {
  auto info = MakeRef<TznDocInfo>();
  info->SetText(-1, u"x");
  info->SetText(30, u"x");
  info->SetText(29, u"last");
  EXPECT_EQ(info->GetText(30), u"");
  EXPECT_EQ(info->GetText(29), u"last");
  // The clone must also carry the texts above index 22, which have no property id of their own.
  auto copy = TznDocInfo::Clone(*info);
  EXPECT_EQ(copy->GetText(29), u"last");
  info->ClearTexts();
  EXPECT_EQ(info->GetText(29), u"");
}

TEST(DocInfo, SummaryOfAnEmptyInfo) {
  auto info = MakeRef<TznDocInfo>();
  const std::u16string summary = info->GetSummaryText();
  std::vector<std::u16string> lines;
  size_t start = 0;
  // Cuts the summary at each CR LF and leaves start just behind the last one. Text after the final
  // break would leave start short of the full size.
  for (size_t end; (end = summary.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
    lines.push_back(summary.substr(start, end - start));
  EXPECT_EQ(start, summary.size()) << "every line ends in CR LF";
  ASSERT_EQ(lines.size(), 23u);
  // Counts lines that are a label with an empty value: their only tab is the last character, as in
  // "Job #" followed by a tab.
  const auto labelled = std::count_if(lines.begin(), lines.end(), [](const std::u16string& l) {
    return !l.empty() && l.back() == u'\t' && l.find(u'\t') == l.size() - 1;
  });
  EXPECT_EQ(labelled, 9);
  EXPECT_EQ(lines[13], u"Job #\t");
  EXPECT_EQ(lines[21], u"Desc  :\t");
}

TEST(DocInfo, StreamRoundTrip) {
  auto info = MakeRef<TznDocInfo>();
  // An accented letter and a surrogate pair are included so that a loss in the stored wide text is
  // noticed.
  for (int32_t i = 0; i < kDocInfoTextCount; ++i) info->SetText(i, u"text \u00e9\U0001F600 " + std::u16string(1, char16_t('a' + i)));
  info->Rec.Restrictions = kRestrictLoading | kRestrictPrinting;
  info->Rec.Reserved[10] = 7;
  auto stream = NewMemoryStream();
  // The returned count has to match both the stream's size and the position after loading, so that
  // a reader ends exactly behind the block and can go on with whatever follows it.
  const int64_t written = info->SaveCounted(*stream);
  EXPECT_EQ(written, stream->GetSize());
  stream->SetPosition(0);
  auto loaded = MakeRef<TznDocInfo>();
  ASSERT_TRUE(loaded->LoadFromStream(*stream));
  EXPECT_EQ(loaded->Texts, info->Texts);
  EXPECT_EQ(loaded->Rec, info->Rec);
  EXPECT_EQ(stream->GetPosition(), written);
}

TEST(DocInfo, RecordSizesOfOtherVersions) {
  struct Case {
    int32_t textCount;
    int32_t recordSize;
    size_t bytesPresent;
    bool loads;
  };
  // The text count must be exactly 30, while the record size may differ. A short record is filled
  // up with zeros, not with the defaults: size 0 loads and gives a record of zeros, although a new
  // record starts with byte 0 set to 1.
  const Case cases[] = {
      {30, 217, 217, true},
      {30, 200, 200, true},  // bytes 200 to 216 stay zero
      {30, 300, 300, true},  // 217 read, 83 skipped
      {30, 0, 0, true},
      {30, -20, 0, false},   // would seek back into the texts
      {30, 300, 250, false}, // the record is not all there
      {29, 217, 217, false},
      {31, 217, 217, false},
  };
  for (const Case& c : cases) {
    // The filler is not zero, so bytes taken from the stream can be told from bytes filled in by
    // the loader.
    std::vector<uint8_t> bytes(c.bytesPresent, 0xAB);
    auto stream = HandBlock(c.textCount, c.recordSize, bytes);
    auto info = MakeRef<TznDocInfo>();
    const TDocInfoRec before = info->Rec;
    ASSERT_EQ(info->LoadFromStream(*stream), c.loads) << c.recordSize << " " << c.textCount;
    if (!c.loads) {
      // In the cases with a bad record size the thirty texts were readable before the failure, yet
      // none may remain in the object. Loading either takes over everything or nothing.
      EXPECT_EQ(info->Rec, before) << "defaults kept";
      EXPECT_EQ(info->GetText(0), u"");
      continue;
    }
    const TDocInfoRec::TBytes loaded = info->Rec.ToBytes();
    // Size 300 uses 217 bytes and size 200 uses 200; from there on the loaded record must be zero.
    const size_t used = std::min<size_t>(static_cast<size_t>(c.recordSize), kDocInfoRecSize);
    for (size_t i = 0; i < kDocInfoRecSize; ++i) ASSERT_EQ(loaded[i], i < used ? 0xAB : 0) << i;
    EXPECT_EQ(info->GetText(1), u"tB");
  }
}

TEST(DocInfo, TruncatedBlocksLoadNothing) {
  auto info = MakeRef<TznDocInfo>();
  info->SetText(3, u"street");
  auto full = NewMemoryStream();
  info->SaveCounted(*full);
  // This refers to the buffer inside the full stream, which must therefore stay alive and
  // unwritten during the loop. The shortened copies go to streams of their own.
  const std::vector<uint8_t>& bytes = static_cast<TMemoryStream*>(full->Stream())->Bytes();
  // The last cut removes a single byte at the end of the closing tag, so a block counts as
  // complete only with the whole tag.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{20}, bytes.size() / 2, bytes.size() - 1}) {
    auto s = NewMemoryStream();
    s->WriteBuffer(bytes.data(), cut);
    s->SetPosition(0);
    auto target = MakeRef<TznDocInfo>();
    EXPECT_FALSE(target->LoadFromStream(*s)) << cut;
    EXPECT_EQ(target->GetText(3), u"") << cut;
  }
}

TEST(DocInfo, CustomerFile) {
  auto info = MakeRef<TznDocInfo>();
  for (int32_t i = 0; i < 12; ++i) info->SetText(i, std::u16string(1, char16_t('A' + i)));
  info->SetText(12, u"not in the file");
  auto stream = NewMemoryStream();
  ASSERT_TRUE(info->WriteTexts(*stream));
  const std::vector<uint8_t> bytes = static_cast<TMemoryStream*>(stream->Stream())->Bytes();

  stream->SetPosition(0);
  auto loaded = MakeRef<TznDocInfo>();
  ASSERT_TRUE(loaded->ReadTexts(*stream));
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(loaded->GetText(i), info->GetText(i));
  EXPECT_EQ(loaded->GetText(12), u"");

  // Cut inside the fourth string: text 0 twice and text 1 were read.
  auto cut = NewMemoryStream();
  // A one-letter string takes five bytes, so 15 bytes hold the first three strings and the 2 extra
  // bytes end inside text 2.
  cut->WriteBuffer(bytes.data(), 3 * 5 + 2);
  cut->SetPosition(0);
  auto partial = MakeRef<TznDocInfo>();
  // Reading fails, but the texts read up to that point stay in the object, unlike with
  // LoadFromStream.
  EXPECT_FALSE(partial->ReadTexts(*cut));
  EXPECT_EQ(partial->GetText(0), u"A");
  EXPECT_EQ(partial->GetText(1), u"B");
  EXPECT_EQ(partial->GetText(2), u"");
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

TEST(DocInfoProtection, PasswordsAreHashedAndOlderKeysUpgraded) {
  auto info = MakeRef<TznDocInfo>();
  EXPECT_FALSE(info->NeedsPasswordToLoad());
  // The restriction alone asks for nothing; a password is needed only once a key is set as well.
  info->Rec.Restrictions = kRestrictLoading;
  EXPECT_FALSE(info->NeedsPasswordToLoad()) << "no key, nothing to ask for";

  // Packs the text straight into the key, which is the older form that IsLegacyKey recognises.
  KeyFromText("old secret", info->Rec.DocumentKey);
  EXPECT_TRUE(info->NeedsPasswordToLoad());
  EXPECT_FALSE(info->OpenWithPassword("wrong"));
  EXPECT_TRUE(IsLegacyKey(info->Rec.DocumentKey)) << "a failed try changes nothing";
  // A successful open replaces the older key with a hashed one. The same password is tried again
  // below to show that it also opens the new key.
  EXPECT_TRUE(info->OpenWithPassword("old secret"));
  EXPECT_TRUE(IsPasswordHashKey(info->Rec.DocumentKey)) << "upgraded";
  EXPECT_TRUE(info->OpenWithPassword("old secret"));

  // An empty password succeeds and removes the key, so loading no longer asks.
  ASSERT_TRUE(info->SetDocumentPassword(""));
  EXPECT_FALSE(info->NeedsPasswordToLoad());
  EXPECT_TRUE(KeyIsZero(info->Rec.DefaultKey)) << "no built-in default key";
}

}  // namespace
}  // namespace zn
