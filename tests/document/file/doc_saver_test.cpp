/*
 * Saves documents through TznDocSaver into memory or temporary files, then judges the result both
 * by loading it again and by reading raw bytes at known offsets. The raw checks work from the end
 * of the file: the trailer gives the directory's offset, and the directory gives start, length and
 * CRC of the sections. Failure tests use streams and files that run out of room, and expect the
 * document's flags and statistics and the previous file to stay as they were. Loaded documents
 * join the fixture's list, which keeps them until shutdown.
 */
#include "document/file/doc_saver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/file/doc_file_fixture.h"
#include "document/file/file_layout.h"
#include "foundation/stream/byte_order.h"
#include "foundation/stream/checksum.h"
#include "support/file_size_limit.h"

namespace zn::test {
namespace {

using DocSaver = DocFileFixture;

// The local stream owns the memory stream, so the bytes have to be copied out before the function
// ends. Comparing them compares whatever SaveToStream writes, without naming its fields.
std::vector<uint8_t> InfoBytes(const TznDocInfo& info) {
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  info.SaveToStream(stream);
  return bytes.Bytes();
}

// Goes from the trailer, the last bytes of the file, to the directory at its DirectoryOffset. No
// bound is checked, so Bytes must be a completely saved file. The trailer is handed back too, as
// tests need its offset to measure or patch the file.
TznDirectory DirectoryOf(const std::vector<uint8_t>& bytes, TznFileTrailer& trailer) {
  TznFileTrailer::TStoredBytes tail;
  std::copy(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end(), tail.begin());
  trailer = TznFileTrailer::FromBytes(tail);
  TznDirectoryBytes directory;
  std::copy_n(bytes.begin() + trailer.DirectoryOffset, directory.size(), directory.begin());
  return DirectoryFromBytes(directory);
}

TEST_F(DocSaver, DocumentRoundTripKeepsPagesTreeInfoAndStatistics) {
  TZnDocument* doc = SampleDocument();
  const std::vector<uint8_t> bytes = SavedBytes(doc);
  EXPECT_TRUE(doc->Saved);
  EXPECT_TRUE(doc->FlashSaved);

  TZnDocument* loaded = Load(bytes);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->PageList->GetPageCount(), 2);
  EXPECT_EQ(loaded->PageList->GetPage(1)->GetPageWidth(), 297);
  TznPageObj* first = loaded->PageList->GetPage(0);
  ASSERT_EQ(first->GetChildCount(), 1);
  auto* group = dynamic_cast<TStoredLink*>(first->GetChildObj(0));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->Values[0], 10);
  EXPECT_EQ(group->Values[2], 11);
  ASSERT_EQ(group->GetChildCount(), 2);
  EXPECT_EQ(dynamic_cast<TStoredLink*>(group->GetChildObj(1))->Values[0], 30);
  EXPECT_EQ(InfoBytes(*loaded->DocInfo), InfoBytes(*doc->DocInfo));

  // Only the two times are taken from the loaded side; a loss anywhere else, such as in byte 100
  // that the sample sets to 0x5A, shows as a difference.
  TDocStatRec expected = doc->DocStat;
  expected.SetOpenTime(loaded->DocStat.GetOpenTime());
  expected.SetSaveTime(loaded->DocStat.GetSaveTime());
  EXPECT_EQ(loaded->DocStat, expected);
  EXPECT_TRUE(loaded->Saved);

  // What was read saves again to a file of the same layout.
  EXPECT_EQ(SavedBytes(loaded).size(), bytes.size());
}

TEST_F(DocSaver, FileEndsWithTrailerAndDirectoryOfTheWrittenSections) {
  const std::vector<uint8_t> bytes = SavedBytes(SampleDocument());
  TznFileTrailer trailer;
  const TznDirectory directory = DirectoryOf(bytes, trailer);
  EXPECT_EQ(LoadLE32(bytes.data()), kFileHeaderMagic);
  EXPECT_EQ(LoadLE32(bytes.data() + 4), kFileHeaderVersion);
  // The offset is borrowed from the trailer itself, so this pins down the other four fields; the
  // two checks below prove the offset.
  EXPECT_EQ(trailer, (TznFileTrailer{kTrailerMagic, kFileKindDocument, trailer.DirectoryOffset, -1, kTrailerEndMagic}));
  const std::string indexTag = OpeningTag(kSecIndxRec);
  EXPECT_TRUE(std::equal(indexTag.begin(), indexTag.end(), bytes.begin() + trailer.DirectoryOffset - 13));
  // The directory is 399 bytes, 19 entries of 21, followed by 13 bytes and the 25-byte trailer, so
  // the file ends exactly 437 bytes after the directory starts.
  EXPECT_EQ(trailer.DirectoryOffset + 399 + 13 + 25, static_cast<int64_t>(bytes.size()));
  for (size_t i = 9; i < kDirectoryEntryCount; ++i) EXPECT_EQ(directory[i], TDataBlockInfo{}) << i;
  for (TznDirectoryIndex absent : {kDirFontTbl, kDirTx32Tbl}) EXPECT_EQ(directory[absent], TDataBlockInfo{});

  // Every measured section sits between its tags and carries its running CRC.
  const std::pair<TznDirectoryIndex, std::string_view> sections[] = {
      {kDirDataRef, kSecDataRef}, {kDirObjList, kSecObjList}, {kDirUniClrs, kSecUniClrs},
      {kDirGradnts, kSecGradnts}, {kDirDocInfo, kSecDocInfo}, {kDirDocStat, kSecDocStat}};
  // Start points just behind the 13-byte opening tag and Length ends where the closing tag begins,
  // so neither tag counts in the length or the CRC.
  for (const auto& [entry, word] : sections) {
    const TDataBlockInfo& info = directory[entry];
    SCOPED_TRACE(std::string(word));
    const std::string open = OpeningTag(word), close = ClosingTag(word);
    EXPECT_TRUE(std::equal(open.begin(), open.end(), bytes.begin() + info.Start - 13));
    EXPECT_TRUE(std::equal(close.begin(), close.end(), bytes.begin() + info.Start + info.Length));
    EXPECT_EQ(info.CRC, CrcUpdateBuffer(0, bytes.data() + info.Start, static_cast<size_t>(info.Length)));
    EXPECT_EQ(info.OK, 1);
  }
  EXPECT_EQ(directory[kDirDocStat].Length, 173);
  EXPECT_EQ(directory[kDirUniClrs].Length, 4) << "present with count 0";
  EXPECT_EQ(directory[kDirGradnts].Length, 4);
  for (std::string_view word : {kSecFontDat, kSecFontTbl, kSecTx32Dat, kSecTx32Tbl})
    EXPECT_FALSE(Contains(bytes, OpeningTag(word))) << word;
  EXPECT_TRUE(Contains(bytes, OpeningTag(kSecRawData)));

  // The thumbnail bypasses the CRC but is measured.
  const TDataBlockInfo& thumb = directory[kDirThumb32];
  EXPECT_EQ(thumb.CRC, 0u);
  EXPECT_EQ(bytes[thumb.Start], 0xFF) << "a JPEG starts there";
  const std::string close = ClosingTag(kSecThumb32);
  EXPECT_TRUE(std::equal(close.begin(), close.end(), bytes.begin() + thumb.Start + thumb.Length));
}

TEST_F(DocSaver, ThumbnailIsReadFromAnyFileThatHasOneWithinItsSizeLimit) {
  std::vector<uint8_t> bytes = SavedBytes(SampleDocument());
  auto read = [](const std::vector<uint8_t>& file) {
    auto memory = std::make_unique<TMemoryStream>();
    memory->WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    TDataStream stream(std::move(memory));
    return TznDocSaver::ReadThumbnail(&stream);
  };
  std::unique_ptr<TBitmap32> thumbnail = read(bytes);
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(std::max(thumbnail->Width(), thumbnail->Height()), kThumbnailSize);
  EXPECT_EQ(TznDocSaver::ReadThumbnail(nullptr), nullptr);

  // Entry 1's length set to 0 and beyond the limit.
  TznFileTrailer trailer;
  DirectoryOf(bytes, trailer);
  // An entry has its start at 0, its length at 8 and its CRC at 16. The pointer goes into the
  // vector that is read again, so each store changes the next reading.
  uint8_t* length = bytes.data() + trailer.DirectoryOffset + 21 * kDirThumb32 + 8;
  for (uint64_t bad : {uint64_t{0}, uint64_t{1000001}}) {
    StoreLE64(length, bad);
    EXPECT_EQ(read(bytes), nullptr) << bad;
  }
}

TEST_F(DocSaver, BlockNumbersRunFromOneToTheCounterSkippingEmptyStreams) {
  TZnDocument* doc = SampleDocument();
  // This leaf writes nothing for kind 1: its number is skipped.
  dynamic_cast<TStoredLink*>(doc->PageList->GetPage(0)->GetChildObj(0)->GetChildObj(0))->Values[0] = 0;
  const std::vector<uint8_t> bytes = SavedBytes(doc);
  TznFileTrailer trailer;
  const TDataBlockInfo dataRef = DirectoryOf(bytes, trailer)[kDirDataRef];
  // The section is a 4-byte count and then records of 36 bytes: the block's number at 0, its file
  // offset at 12, its size at 20 and its CRC at 32. The third record, for example, starts 76 bytes
  // into the section.
  const int32_t count = static_cast<int32_t>(LoadLE32(bytes.data() + dataRef.Start));
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* rec = bytes.data() + dataRef.Start + 4 + 36 * i;
    ids.push_back(static_cast<int32_t>(LoadLE32(rec)));
    const int64_t offset = static_cast<int64_t>(LoadLE64(rec + 12)), size = static_cast<int64_t>(LoadLE64(rec + 20));
    // Blocks carry the CrcOfBuffer checksum, not the running one kept for sections; the last test
    // shows that the two differ for the same bytes.
    EXPECT_EQ(LoadLE32(rec + 32), CrcOfBuffer(bytes.data() + offset, static_cast<size_t>(size)));
  }
  // In tree order: page, group 1 and 3, leaf 1 (empty) and 3, leaf 1 and 3,
  // second page.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8}));
  // Eight numbers were given out for seven blocks: number 4 went to the empty stream and is not
  // used again.
  EXPECT_EQ(doc->DocStat.GetBlockCounter(), 8);
}

// A stream that accepts only its first Limit bytes.
class TShortDisk : public TMemoryStream {
 public:
  explicit TShortDisk(int64_t limit) : limit_(limit) {}
  // Shortens a write to the room left below the limit, so the caller gets a smaller count than it
  // asked for. With a limit of 40 and the position at 38, a write of 8 bytes is cut to 2.
  int64_t Write(const void* buffer, int64_t count) override {
    const int64_t room = std::max<int64_t>(0, limit_ - GetPosition());
    return TMemoryStream::Write(buffer, std::min(count, room));
  }

 private:
  int64_t limit_;
};

TEST_F(DocSaver, SaveThatFallsShortAnywhereFailsAndLeavesTheDocumentUnsaved) {
  TZnDocument* doc = SampleDocument();
  const int64_t full = static_cast<int64_t>(SavedBytes(doc).size());
  // The save that measured the full size has set both flags; the loop must start with them
  // cleared.
  doc->Saved = doc->FlashSaved = false;
  const TDocStatRec before = doc->DocStat;
  // The first two limits end within the 8 bytes of magic and version, full - 430 seven bytes into
  // the directory, and full - 20 five bytes into the trailer. With full - 1 a single byte is lost,
  // and the save must still report failure.
  for (int64_t limit : {int64_t{0}, int64_t{5}, int64_t{40}, full / 2, full - 430, full - 20, full - 1}) {
    SCOPED_TRACE(limit);
    TDataStream stream(std::make_unique<TShortDisk>(limit));
    EXPECT_FALSE(TznDocSaver::SaveDocumentStream(doc, &stream));
    EXPECT_FALSE(doc->Saved);
    EXPECT_FALSE(doc->FlashSaved);
    EXPECT_EQ(doc->DocStat, before);
  }
}

TEST_F(DocSaver, DamagedFilesAreRefusedWithoutCrashing) {
  const std::vector<uint8_t> bytes = SavedBytes(SampleDocument());
  std::vector<uint8_t> truncated(bytes.begin(), bytes.end() - 1);
  EXPECT_EQ(Load(truncated), nullptr);
  EXPECT_EQ(Load({}), nullptr);
  std::vector<uint8_t> clipboardKind = bytes;
  // The kind follows the trailer's 4-byte magic. An otherwise intact file of the wrong kind must
  // not load as a document.
  clipboardKind[bytes.size() - 25 + 4] = kFileKindClipboard;
  EXPECT_EQ(Load(clipboardKind), nullptr);
  // Every byte flipped in turn: whatever loads, nothing crashes.
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::vector<uint8_t> damaged = bytes;
    damaged[i] ^= 0xFF;
    Load(damaged);
  }
}

TEST_F(DocSaver, FileSaveMarksSavedOnlyWhenTheFileWasReplaced) {
  const std::string folder = ::testing::TempDir();
  const std::string fileName = folder + "/round_trip.zDoc";
  TZnDocument* doc = SampleDocument();
  EXPECT_FALSE(TznDocSaver::SaveDocumentFile(doc, folder + "/no such folder/x.zDoc"));
  EXPECT_FALSE(doc->Saved);
  ASSERT_TRUE(TznDocSaver::SaveDocumentFile(doc, fileName));
  EXPECT_TRUE(doc->Saved);
  TRef<TZnDocument> loaded = TznDocSaver::LoadDocumentFile(fileName);
  ASSERT_TRUE(loaded);
  // LoadDocumentFile bypasses the fixture's Load, so the test itself must add the document to the
  // list that is shut down at the end.
  documents.push_back(loaded);
  EXPECT_EQ(loaded->PageList->GetPageCount(), 2);
  EXPECT_EQ(TznDocSaver::LoadDocumentFile(folder + "/missing.zDoc"), nullptr);

  // A failed save leaves the previous file as it was: onto a folder, and of
  // a document that has nothing to write.
  doc->Saved = false;
  EXPECT_FALSE(TznDocSaver::SaveDocumentFile(doc, folder));
  EXPECT_FALSE(doc->Saved);
  TZnDocument* empty = NewDocument();
  EXPECT_FALSE(TznDocSaver::SaveDocumentFile(empty, fileName));
  EXPECT_FALSE(empty->Saved);
  TRef<TZnDocument> previous = TznDocSaver::LoadDocumentFile(fileName);
  ASSERT_TRUE(previous);
  documents.push_back(previous);
  EXPECT_EQ(previous->PageList->GetPageCount(), 2);
  std::remove(fileName.c_str());
}

TEST_F(DocSaver, ReplacedFileIsKeptUnderItsBackupName) {
  const std::string fileName = ::testing::TempDir() + "/backup_test.zDoc";
  const std::string backup = DocumentBackupName(fileName);
  EXPECT_EQ(backup, ::testing::TempDir() + "/backup_test.~zDoc");
  // A backup left by an earlier run would spoil the check after the first save.
  std::remove(backup.c_str());
  TZnDocument* doc = SampleDocument();
  ASSERT_TRUE(TznDocSaver::SaveDocumentFile(doc, fileName));
  EXPECT_FALSE(std::filesystem::exists(backup)) << "nothing to keep the first time";
  const auto firstSize = std::filesystem::file_size(fileName);
  // The extra leaf makes the second file larger, so the sizes tell which of the two files ended up
  // as the backup.
  AddLeaf(*TznDocSaver::ListPages(*doc)[1], 50);
  ASSERT_TRUE(TznDocSaver::SaveDocumentFile(doc, fileName));
  ASSERT_TRUE(std::filesystem::exists(backup));
  EXPECT_EQ(std::filesystem::file_size(backup), firstSize);
  EXPECT_GT(std::filesystem::file_size(fileName), firstSize);
  std::remove(fileName.c_str());
  std::remove(backup.c_str());
}

TEST_F(DocSaver, FullDiskLeavesThePreviousFileAndTheDocumentAsTheyWere) {
  const std::string fileName = ::testing::TempDir() + "/full_disk.zDoc";
  TZnDocument* doc = SampleDocument();
  ASSERT_TRUE(TznDocSaver::SaveDocumentFile(doc, fileName));
  const auto previousSize = std::filesystem::file_size(fileName);
  AddLeaf(*TznDocSaver::ListPages(*doc)[1], 50);
  doc->Saved = doc->FlashSaved = false;
  const TDocStatRec stat = doc->DocStat;
  {
    // The new leaf adds two blocks whose table records alone take 72 bytes, so 8 bytes above the
    // previous size cannot be enough. The braces end the limit before the file is read again.
    const TFileSizeLimit limit(previousSize + 8);
    EXPECT_FALSE(TznDocSaver::SaveDocumentFile(doc, fileName));
  }
  EXPECT_FALSE(doc->Saved || doc->FlashSaved);
  EXPECT_EQ(doc->DocStat, stat);
  EXPECT_EQ(std::filesystem::file_size(fileName), previousSize);
  TRef<TZnDocument> previous = TznDocSaver::LoadDocumentFile(fileName);
  ASSERT_TRUE(previous);
  documents.push_back(previous);
  std::remove(fileName.c_str());
  std::remove(DocumentBackupName(fileName).c_str());
}

TEST(Checksum, FileChecksumsGiveTheirCheckValues) {
  const std::string check = "123456789";
  // CrcOfBuffer is the checksum stored for blocks, CrcUpdateBuffer started at 0 the one stored for
  // sections. Their results differ, so exchanging one for the other would change the file format.
  EXPECT_EQ(CrcOfBuffer(check.data(), check.size()), 0xDE79F261u);
  EXPECT_EQ(CrcUpdateBuffer(0, check.data(), check.size()), 0x95B70DF6u);
}

}  // namespace
}  // namespace zn::test
