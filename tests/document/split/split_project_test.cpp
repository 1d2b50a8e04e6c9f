/*
 * Drives quick saves and recovery of a split project against real files in a private folder. The
 * project tests build a sample document, let MakeProject set the paths and write the project file,
 * alter a stream through ChangeGroup, save, and compare what Recover reads back with the document
 * in memory. Failures come from TFailingFiles, from a file size limit, or from damage done
 * straight to the files between two steps. The last test exercises WriteFileWithBackup alone,
 * without a document.
 */
#include <gtest/gtest.h>

#include "document/split/block_table_file.h"
#include "document/split/split_project_fixture.h"
#include "foundation/stream/byte_order.h"
#include "support/file_size_limit.h"

namespace zn::test {
namespace {

using SplitProject = SplitProjectFixture;

// The object records of a project doc file.
std::vector<TObjDataRec> DocFileRecords(const std::string& fileName) {
  std::unique_ptr<TDataStream> stream = ReadFileToDataStream(fileName);
  auto reader = MakeRef<TznDocFileReader>();
  std::vector<TObjDataRec> recs;
  // A file that can't be opened or read gives an empty list instead of a failure here, so a caller
  // has to check the size before it compares two results, as two empty lists would be equal.
  if (!stream || !reader->OpenDocumentStream(stream.get()) || !reader->ReadObjList()) return recs;
  EXPECT_EQ(reader->Trailer().Kind, kFileKindProjectDoc);
  for (const TObjDataRef* entry : reader->Records()) recs.push_back(entry->Rec);
  return recs;
}

TBlockTableScan ScanFile(const std::string& fileName) {
  const std::string bytes = ReadTextFile(fileName);
  return ScanBlockTable(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST_F(SplitProject, SecondSaveWithoutChangeAppendsNothingAndNamesTheSameBlocks) {
  TZnDocument* doc = SampleDocument();
  MakeProject(doc, true);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  const std::vector<TObjDataRec> first = DocFileRecords(paths.DocFile);
  ASSERT_EQ(first.size(), 5u);  // two pages, the group and its two leaves
  // Every stream is still in the source document: nothing to append.
  EXPECT_EQ(SizeOf(paths.BlockData), -1);
  EXPECT_EQ(SizeOf(paths.BlockTable), -1);

  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  // The records carry the block numbers, so equality shows that the second save neither renumbered
  // a stream nor stored one again.
  EXPECT_EQ(DocFileRecords(paths.DocFile), first);
  EXPECT_EQ(SizeOf(paths.BlockData), -1);
  EXPECT_TRUE(doc->FlashSaved);
}

TEST_F(SplitProject, ChangedStreamAloneIsAppendedWithOneTableSection) {
  TZnDocument* doc = SampleDocument();
  MakeProject(doc, true);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  // Read after the first save and before the change, so the one stream stored next must get
  // exactly this number plus one.
  const int32_t counter = doc->DocStat.GetBlockCounter();
  ChangeGroup(doc, 77);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));

  EXPECT_EQ(SizeOf(paths.BlockData), 4);  // one integer stream
  // One section with a single record comes to 66 bytes; a second section or a record for an
  // unchanged stream would make the file longer.
  EXPECT_EQ(SizeOf(paths.BlockTable), 13 + 4 + 36 + 13);
  const TBlockTableScan table = ScanFile(paths.BlockTable);
  ASSERT_EQ(table.Blocks.size(), 1u);
  const TDataBlockRec& rec = table.Blocks.begin()->second;
  EXPECT_EQ(rec.BlockID, counter + 1);
  EXPECT_EQ(rec.FileID, 1);
  EXPECT_EQ(rec.Offset, 0);
  EXPECT_EQ(rec.Size, 4);
  EXPECT_EQ(Group(doc)->DataRec.Block(1), counter + 1);
  EXPECT_EQ(doc->DocStat.GetBlockCounter(), counter + 1);

  // A further change lands behind the first one in the block-data file.
  ChangeGroup(doc, 78);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  // The first change took bytes 0 to 3 of the block-data file and keeps them, although no object
  // refers to it now. The second gets the next number, counter + 2, and starts at offset 4.
  EXPECT_EQ(ScanFile(paths.BlockTable).Blocks.at(counter + 2).Offset, 4);

  TZnDocument* recovered = Recover();
  ASSERT_TRUE(recovered);
  EXPECT_EQ(TreeValues(recovered), TreeValues(doc));
  EXPECT_EQ(Group(recovered)->Values[0], 78);
  EXPECT_EQ(recovered->FileName, paths.SrcFilename);
  EXPECT_EQ(recovered->ProjectFileName, project);
  // The two flags differ on purpose: the changes are in the project, but the document file itself
  // still lacks them.
  EXPECT_FALSE(recovered->Saved);
  EXPECT_TRUE(recovered->FlashSaved);
}

TEST_F(SplitProject, NeverSavedDocumentKeepsEveryBlockInTheProject) {
  TZnDocument* doc = SampleDocument();
  MakeProject(doc, false);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  EXPECT_EQ(ReadTextFile(project).find("SrcFilename"), std::string::npos);
  const TBlockTableScan table = ScanFile(paths.BlockTable);
  // A section stands for a save, not for a block: the first save stores all streams of the
  // document and still writes one section.
  EXPECT_EQ(table.Sections, 1);
  EXPECT_FALSE(table.Blocks.empty());
  for (const auto& [id, rec] : table.Blocks) EXPECT_EQ(rec.FileID, 1) << id;

  TZnDocument* recovered = Recover();
  ASSERT_TRUE(recovered);
  EXPECT_EQ(TreeValues(recovered), TreeValues(doc));
  EXPECT_EQ(recovered->FileName, "");
}

TEST_F(SplitProject, DocFileKeepsThePreviousSaveTimeWhileTheDocumentHoldsTheLatest) {
  TZnDocument* doc = SampleDocument();
  MakeProject(doc, false);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  const double first = doc->DocStat.GetSaveTime();
  // Both saves may fall within the same tick of the clock. Moving the stored time back by one
  // makes the time set by the second save certain to be later than the one it replaces.
  doc->DocStat.SetSaveTime(first - 1);  // as if a second had passed since
  const double before = doc->DocStat.GetSaveTime();
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  TZnDocument* recovered = Recover();
  ASSERT_TRUE(recovered);
  // The doc file is written with the time the document had on entering the save, and the document
  // gets the new time only for itself. Recovery therefore yields the earlier value.
  EXPECT_EQ(recovered->DocStat.GetSaveTime(), before);
  EXPECT_GT(doc->DocStat.GetSaveTime(), before);
}

TEST_F(SplitProject, FailedTableAppendFailsTheSaveAndKeepsTheObjectsBlockNumbers) {
  TZnDocument* doc = SampleDocument();
  MakeProject(doc, true);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  const TDocStatRec stat = doc->DocStat;
  ChangeGroup(doc, 55);
  // Copied after ChangeGroup, so the first stream's number is 0 in this copy, which is the state a
  // failed save has to leave behind.
  const TObjDataRec rec = Group(doc)->DataRec;
  TFailingFiles files;
  // Hits only the block table by its exact name; operations on the other files still reach the
  // host.
  files.Refuse = [&](const std::string& name) { return name == paths.BlockTable; };
  std::string error;
  EXPECT_FALSE(TznProjectSaver::SaveProjectFiles(doc, &error, files));
  EXPECT_NE(error.find("block-table"), std::string::npos);
  // The number must still be 0. Had the object kept the number it was given during the failed
  // save, the next save would take the stream for stored, while no table entry leads to it.
  EXPECT_EQ(Group(doc)->DataRec.Blocks, rec.Blocks);
  EXPECT_EQ(doc->DocStat.GetSaveTime(), stat.GetSaveTime());
  // The numbers handed out stay taken.
  EXPECT_GT(doc->DocStat.GetBlockCounter(), stat.GetBlockCounter());

  // The last good save is still what the project holds; the next save
  // stores the change again.
  EXPECT_EQ(Group(Recover())->Values[0], 10);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  EXPECT_EQ(Group(Recover())->Values[0], 55);
}

TEST_F(SplitProject, FullDiskFailsTheSaveAndTheProjectKeepsItsLastGoodSave) {
  TZnDocument* doc = SampleDocument();
  MakeProject(doc, false);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  const std::vector<int32_t> good = TreeValues(doc);
  ChangeGroup(doc, 91);
  {
    // The changed stream needs 4 bytes and the limit leaves room for 2, so the append is cut in
    // the middle of the block. The limit ends with this scope, before the project is recovered and
    // saved again.
    TFileSizeLimit limit(static_cast<rlim_t>(SizeOf(paths.BlockData) + 2));
    std::string error;
    EXPECT_FALSE(TznProjectSaver::SaveProjectFiles(doc, &error));
    EXPECT_NE(error.find("block-data"), std::string::npos);
  }
  // The broken end of the block-data file does no harm here, because the doc file still names the
  // blocks of the save before.
  EXPECT_EQ(TreeValues(Recover()), good);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  EXPECT_EQ(Group(Recover())->Values[0], 91);
}

// A quick save interrupted at each of its file operations in turn: the
// project recovers to the last complete save (or, once the doc file is in
// place, to the new one), and both a save from the same document and a save
// of the recovered document afterwards are recovered whole.
TEST_F(SplitProject, InterruptedSaveRecoversTheLastCompleteSave) {
  for (const bool withSource : {true, false}) {
    int32_t crashAt = 0;
    // Has no upper bound: the loop ends at the first save that runs to its end. The save makes
    // five calls, numbered 0 to 4, so crash points 0 to 4 each stop it and at 5 the crash is never
    // reached.
    for (;; ++crashAt) {
      SCOPED_TRACE(testing::Message() << "source " << withSource << ", crash at call " << crashAt);
      // Each round starts with an empty folder and a new document, so that files left by the
      // previous crash can't help or disturb this one. The paths have to be made again afterwards,
      // which MakeProject does.
      folder = std::make_unique<TTempFolder>();
      TZnDocument* doc = SampleDocument();
      MakeProject(doc, withSource);
      // Gives the good save a block of its own even when there is a source document. Recovery then
      // depends on the project's block files in both passes of the outer loop.
      ChangeGroup(doc, 41);
      ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
      const std::vector<int32_t> good = TreeValues(doc);

      ChangeGroup(doc, 42);
      TFailingFiles files;
      files.CrashAt = crashAt;
      const bool saved = TznProjectSaver::SaveProjectFiles(doc, nullptr, files);
      const std::vector<int32_t> latest = TreeValues(doc);
      TZnDocument* recovered = Recover();
      ASSERT_TRUE(recovered);
      // A save may report success only if recovery yields 42, and after a failure recovery must
      // yield 41. A mixture of both saves fits neither list.
      EXPECT_EQ(TreeValues(recovered), saved ? latest : good);

      // The same document saves on after the failure.
      ChangeGroup(doc, 43);
      ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
      EXPECT_EQ(TreeValues(Recover()), TreeValues(doc));
      // So does a recovered one.
      TZnDocument* again = Recover();
      ChangeGroup(again, 44);
      ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(again));
      EXPECT_EQ(TreeValues(Recover()), TreeValues(again));

      if (saved) break;  // the crash came after the last call
    }
    // Two appends, the backup's removal and link, the doc file's replacement.
    EXPECT_EQ(crashAt, 5);
  }
}

TEST_F(SplitProject, DamagedDocFileRecoversFromItsBackupAndOtherwiseFailsClearly) {
  TZnDocument* doc = SampleDocument();
  MakeProject(doc, true);
  ChangeGroup(doc, 61);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  ChangeGroup(doc, 62);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  const std::string backup = At("sign.~DocfileBu");
  ASSERT_EQ(SizeOf(backup) > 0, true);

  std::string bytes = ReadTextFile(paths.DocFile);
  WriteTextFile(paths.DocFile, bytes.substr(0, bytes.size() - 1));  // cut by one byte
  TProjectLoad load;
  TZnDocument* recovered = Recover(&load);
  ASSERT_TRUE(recovered);
  EXPECT_TRUE(load.FromBackup);
  // The backup is the doc file of the save before, and it names the block holding 61. That block
  // can still be read because the later save appended 62 behind it instead of overwriting it.
  EXPECT_EQ(Group(recovered)->Values[0], 61);

  WriteTextFile(backup, "no container");
  const std::string table = ReadTextFile(paths.BlockTable);
  // The source document is intact here, yet it is not used: a damaged doc file with a damaged
  // backup is an error, while a doc file that doesn't exist lets the source stand in, as the next
  // test shows.
  EXPECT_EQ(Recover(&load), nullptr);
  EXPECT_NE(load.Error.find("damaged"), std::string::npos);
  EXPECT_EQ(ReadTextFile(paths.BlockTable), table);  // recovery changes no file
}

TEST_F(SplitProject, MissingFilesAndBlocksAreReported) {
  TZnDocument* doc = SampleDocument();
  MakeProject(doc, true);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));

  // Without its source the objects' blocks are gone: the load says so.
  std::filesystem::rename(paths.SrcFilename, At("moved.zDoc"));
  TProjectLoad load;
  ASSERT_TRUE(Recover(&load));
  // Missing blocks don't make the load fail. The document comes back with the affected parts at
  // their defaults, and this count is the only sign of it, so a caller has to look at it.
  EXPECT_GT(load.MissingBlocks, 0);
  std::filesystem::rename(At("moved.zDoc"), paths.SrcFilename);

  // So does a block-data file cut short.
  ChangeGroup(doc, 8);
  ASSERT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  ASSERT_TRUE(Recover(&load));
  EXPECT_EQ(load.MissingBlocks, 0);
  // The first save appended nothing, so the file holds just the 4 bytes of the value 8. With 3
  // left, exactly one block is incomplete.
  std::filesystem::resize_file(paths.BlockData, SizeOf(paths.BlockData) - 1);
  TZnDocument* cut = Recover(&load);
  ASSERT_TRUE(cut);
  EXPECT_EQ(load.MissingBlocks, 1);
  // Neither the changed 8 nor the source's older 10 may appear: a block that can't be read whole
  // is not replaced by an earlier one.
  EXPECT_EQ(Group(cut)->Values[0], 0);  // that part keeps its default

  // Without a doc file the source document alone is read.
  std::filesystem::remove(paths.DocFile);
  TZnDocument* fallback = Recover(&load);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(Group(fallback)->Values[0], 10);  // as the source document holds it
  EXPECT_EQ(fallback->FileName, paths.SrcFilename);

  std::filesystem::remove(paths.SrcFilename);
  EXPECT_EQ(Recover(&load), nullptr);
  EXPECT_NE(load.Error.find("neither"), std::string::npos);
  std::filesystem::remove(project);
  EXPECT_EQ(Recover(&load), nullptr);
  EXPECT_NE(load.Error.find("missing"), std::string::npos);
  // A save needs the project file to learn its paths and doesn't create it anew. A null document
  // is likewise answered with false.
  EXPECT_FALSE(TznProjectSaver::SaveProjectFiles(doc));
  EXPECT_FALSE(TznProjectSaver::SaveProjectFiles(nullptr));
}

TEST_F(SplitProject, ProjectFileMayNameOnlyItsOwnFilesBesideIt) {
  TTempFolder outside;
  const std::string target = outside / "victim.~BlockData";
  // The link's target is never created, so the link dangles. A save that followed it would create
  // the file outside, which the existence check in the loop would notice.
  std::filesystem::create_symlink(target, At("link.~BlockData"));
  struct Case {
    std::string_view key;
    std::string value;
  } cases[] = {
      {kKeyBlockData, target},                            // another folder
      {kKeyBlockData, "../victim.~BlockData"},            // climbing out
      {kKeyBlockData, "sign.txt"},                        // wrong extension
      {kKeyDocFile, "sign.~BlockData"},                   // another role's extension
      {kKeyBlockData, "link.~BlockData"},                 // a link leading out
      {kKeyBlockTable, ".~BlockTable"},                   // no name of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TZnDocument* doc = SampleDocument();
    MakeProject(doc, false);
    // MakeProject has just written a valid project file, so each case spoils one key only and the
    // error text must name that very key.
    WriteTextFile(project, SetProfileValue(ReadTextFile(project), kProjectSection, c.key, c.value));
    ChangeGroup(doc, 5);
    std::string error;
    EXPECT_FALSE(TznProjectSaver::SaveProjectFiles(doc, &error));
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(target));
    TProjectLoad load;
    EXPECT_EQ(Recover(&load), nullptr);
    EXPECT_NE(load.Error.find(c.key), std::string::npos);
  }
  // Relative names beside the project file are its own.
  TZnDocument* doc = SampleDocument();
  MakeProject(doc, false);
  WriteTextFile(project, ProjectFileText({"", "sign.~BlockData", "sign.~BlockTable", "sign.~DocFile"}));
  EXPECT_TRUE(TznProjectSaver::SaveProjectFiles(doc));
  EXPECT_TRUE(std::filesystem::exists(paths.DocFile));
}

TEST(WriteFileWithBackup, KeepsThePreviousFileAsBackupAndTheFileWhole) {
  TTempFolder folder;
  const std::string file = folder / "sign.~DocFile";
  const auto memory = [](std::string_view text) {
    auto stream = std::make_unique<TMemoryStream>();
    stream->Write(text.data(), static_cast<int64_t>(text.size()));
    return stream;
  };
  ASSERT_TRUE(WriteFileWithBackup(memory("one").get(), file));
  EXPECT_FALSE(std::filesystem::exists(folder / "sign.~DocfileBu"));
  ASSERT_TRUE(WriteFileWithBackup(memory("two").get(), file));
  EXPECT_EQ(ReadTextFile(file), "two");
  EXPECT_EQ(ReadTextFile(folder / "sign.~DocfileBu"), "one");

  TFailingFiles failing;
  // Matches the first argument of an operation, so both copying the file to its backup and
  // replacing it are refused, and "three" must not show up in the file.
  failing.Refuse = [&](const std::string& name) { return name == file; };
  EXPECT_FALSE(WriteFileWithBackup(memory("three").get(), file, {}, failing));
  EXPECT_EQ(ReadTextFile(file), "two");

  ASSERT_TRUE(WriteFileWithBackup(memory("logo").get(), folder / "a.zLogo", ".~zLogo"));
  // A null stream means that the file is to go: its content moves to the backup and no new file
  // takes its place.
  ASSERT_TRUE(WriteFileWithBackup(nullptr, folder / "a.zLogo", ".~zLogo"));
  EXPECT_FALSE(std::filesystem::exists(folder / "a.zLogo"));
  EXPECT_EQ(ReadTextFile(folder / "a.~zLogo"), "logo");

  EXPECT_EQ(ReadFileToDataStream(folder / "none"), nullptr);
  // The argument 3 is handed through as FileID. That the size is 3 as well comes from the text
  // "two" and has nothing to do with it.
  std::unique_ptr<TDataStream> read = ReadFileToDataStream(file, 3);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetSize(), 3);
  EXPECT_EQ(read->GetPosition(), 0);
  EXPECT_EQ(read->FileID, 3);
}

}  // namespace
}  // namespace zn::test
