#include "document/split/project_saver.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>

#include "document/file/data_block_server.h"
#include "document/file/doc_saver.h"
#include "document/pages/page_obj.h"
#include "document/split/block_table_file.h"
#include "document/split/project_block_sink.h"
#include "document/split/project_paths.h"
#include "resources/texture/stored_texture.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::string_view BytesOf(const TMemoryStream& stream) {
  return {reinterpret_cast<const char*>(stream.Bytes().data()), stream.Bytes().size()};
}

// A texture that must travel in the file (one that lives only in memory or
// was made in the program) and has no block yet is stored with the changed
// streams, so that recovery finds it.
void WriteNewTextures(const TReleaseList<TznTextureRef>& refs, TProjectBlockSink& blocks) {
  for (TznTextureRef* ref : refs) {
    auto* item = dynamic_cast<TStoredTexture32*>(ref->Item.get());
    if (!ref->Embed || ref->Block > 0 || !item) continue;
    std::unique_ptr<TDataStream> block = blocks.NewBlock(kBlockKindTexture);
    const bool written = item->Texture()->SaveToStream(*block);
    ref->Block = blocks.CommitBlock(std::move(block), written);
  }
}

// Textures remember their blocks as objects do, so the next save keeps them.
void StoreTextureBlocks(const TReleaseList<TznTextureRef>& refs) {
  for (const TznTextureRef* ref : refs)
    if (auto* item = dynamic_cast<TStoredTexture32*>(ref->Item.get()); item && ref->Block > 0)
      item->Texture()->BlockNumber = ref->Block;
}

// The new blocks behind the block-data file's end, then their records as
// one section of the block-table file. Nothing for no blocks.
bool AppendBlocks(TProjectBlockSink& blocks, const TProjectPaths& paths, IProjectFileOps& ops, std::string* error) {
  if (blocks.Written().empty()) return true;
  int64_t start = 0;
  if (!ops.Append(paths.BlockData, BytesOf(blocks.Bytes()), start))
    return Fail(error, "Cannot append to the block-data file " + paths.BlockData);
  blocks.ShiftOffsets(start);

  auto memory = std::make_unique<TMemoryStream>();
  const TMemoryStream& bytes = *memory;
  TDataStream table(std::move(memory), kBlockFileTable);
  if (!WriteBlockTableSection(table, blocks.Written()) || !ops.Append(paths.BlockTable, BytesOf(bytes), start))
    return Fail(error, "Cannot append to the block-table file " + paths.BlockTable);
  return true;
}

// The doc file's body after the object streams are in place.
bool WriteProjectDoc(TznFileOutState& state, const TZnDocument& doc, const TDocStatRec& stat) {
  try {
    state.WriteObjList();
    state.WriteFontTable();
    state.WriteTextureTable();
    state.WriteUniColors();
    state.WriteGradients();
    state.WriteDocInfo(doc.DocInfo.get());
    state.WriteDocStat(stat);
    state.WriteIndexAndTrailer();
  } catch (const std::exception&) {
    return false;
  }
  return state.Complete();
}

}  // namespace

bool TznProjectSaver::SaveProjectFiles(TZnDocument* doc, std::string* error, IProjectFileOps& ops) {
  if (!doc) return Fail(error, "No document to save");
  std::error_code ec;
  if (doc->ProjectFileName.empty() || !fs::is_regular_file(doc->ProjectFileName, ec))
    return Fail(error, "The project file is missing: " + doc->ProjectFileName);
  std::string message;
  const std::optional<TProjectPaths> paths = ReadProjectPaths(doc->ProjectFileName, message);
  if (!paths) return Fail(error, message);
  if (paths->BlockData.empty() || paths->BlockTable.empty() || paths->DocFile.empty())
    return Fail(error, "The project file does not name its block-data, block-table and doc files");

  TznDocSaver::PrepareFonts(*doc);
  const std::vector<TznPageObj*> pages = TznDocSaver::ListPages(*doc);
  const std::vector<IznLinkObj*> objects(pages.begin(), pages.end());
  auto resources = MakeRef<TDocResourceList>();
  resources->SetID(doc->GetID());
  auto docMemory = std::make_unique<TMemoryStream>();
  const TMemoryStream& docBytes = *docMemory;
  TDataStream docStream(std::move(docMemory), kBlockFileProjectDoc);
  auto state = MakeRef<TznFileOutState>();
  if (!state->BeginWrite(&docStream, resources.get(), objects, kFileKindProjectDoc))
    return Fail(error, "The document has no objects to save");

  // Numbers go on after every number the document gave out or its objects
  // hold, so that no block number is ever used twice within the project.
  TDocStatRec stat = doc->DocStat;
  TProjectBlockSink blocks(std::max(stat.GetBlockCounter(), state->GetBlockCounter()));
  try {
    resources->AttachServers(doc->DocServer.get());
    state->CollectResources();
    resources->DetachServers();
    state->Objects().CollectObjectStreams(blocks, false);
    state->BuildFontList();
    if (state->BuildProjectTextureRefs()) WriteNewTextures(state->TextureRefs(), blocks);
  } catch (const std::exception&) {
    return Fail(error, "An object could not write its data");
  }
  // Numbers given out stay taken even when this save fails: blocks under
  // them may already be in the project's files.
  stat.SetBlockCounter(std::max(stat.GetBlockCounter(), blocks.LastBlockID()));
  doc->DocStat.SetBlockCounter(stat.GetBlockCounter());
  if (!blocks.Complete()) return Fail(error, "An object's data could not be gathered");

  if (!AppendBlocks(blocks, *paths, ops, error)) return false;
  // Both appends are stored: the objects and textures now own their blocks.
  state->Objects().StoreRecords();
  StoreTextureBlocks(state->TextureRefs());

  if (!WriteProjectDoc(*state, *doc, stat)) return Fail(error, "The doc file could not be composed");
  if (!WriteFileWithBackup(&docBytes, paths->DocFile, kDocFileBackupExt, ops))
    return Fail(error, "Cannot write the doc file " + paths->DocFile);

  stat.SetSaveTime(NowAsDateTime());
  stat.SetCurrentPage(TznDocSaver::GetCurrentPageIndex(*doc));
  doc->DocStat = stat;
  doc->FlashSaved = true;
  return true;
}

namespace {

bool FileExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(name, ec);
}

// Reader of a project doc file whose object list can be read; null otherwise.
TRef<TznDocFileReader> OpenProjectDoc(TDataStream* stream) {
  auto reader = MakeRef<TznDocFileReader>();
  if (!stream || !reader->OpenDocumentStream(stream) || reader->Trailer().Kind != kFileKindProjectDoc) return nullptr;
  try {
    if (!reader->ReadObjList()) return nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
  return reader;
}

int32_t CountMissingBlocks(const TznDocFileReader& reader, TznDataBlockServer& server) {
  int32_t missing = 0;
  for (const TObjDataRef* entry : reader.Records())
    for (int32_t block : entry->Rec.Blocks) {
      if (block <= 0) continue;
      TDataStream* stream = server.GetBlockStream(block);
      if (stream) server.ReleaseBlockStream(stream);
      else ++missing;
    }
  return missing;
}

}  // namespace

TProjectLoad TznProjectSaver::LoadProject(const std::string& projectFile) {
  TProjectLoad result;
  if (!FileExists(projectFile)) {
    result.Error = "The project file is missing: " + projectFile;
    return result;
  }
  std::optional<TProjectPaths> paths = ReadProjectPaths(projectFile, result.Error);
  if (!paths) return result;
  for (std::string* name : {&paths->SrcFilename, &paths->BlockData, &paths->BlockTable, &paths->DocFile})
    if (!FileExists(*name)) name->clear();

  if (paths->DocFile.empty()) {
    if (paths->SrcFilename.empty()) {
      result.Error = "The project has neither a doc file nor a source document: " + projectFile;
      return result;
    }
    result.Doc = TznDocSaver::LoadDocumentFile(paths->SrcFilename);
    if (!result.Doc) result.Error = "The source document cannot be read: " + paths->SrcFilename;
    else result.Doc->FileName = paths->SrcFilename;
    return result;
  }

  std::unique_ptr<TDataStream> docFile = ReadFileToDataStream(paths->DocFile, kBlockFileProjectDoc);
  TRef<TznDocFileReader> reader = OpenProjectDoc(docFile.get());
  if (!reader) {
    // A doc file that cannot be read: its backup names blocks that are all
    // still in the files, which only ever grow.
    docFile = ReadFileToDataStream(BackupFileName(paths->DocFile), kBlockFileProjectDoc);
    reader = OpenProjectDoc(docFile.get());
    result.FromBackup = true;
  }
  if (!reader) {
    result.Error = "The project's doc file and its backup are damaged: " + paths->DocFile;
    return result;
  }

  std::unique_ptr<TDataStream> source =
      paths->SrcFilename.empty() ? nullptr : ReadFileToDataStream(paths->SrcFilename, kBlockFileSource);
  std::unique_ptr<TDataStream> data =
      paths->BlockData.empty() ? nullptr : ReadFileToDataStream(paths->BlockData, kBlockFileData);
  std::unique_ptr<TDataStream> table =
      paths->BlockTable.empty() ? nullptr : ReadFileToDataStream(paths->BlockTable, kBlockFileTable);
  auto server = MakeRef<TznDataBlockServer>();
  server->SetSourceStream(source.get());
  server->SetBlockDataStream(data.get());
  server->SetBlockTableStream(table.get());
  server->SetDocFileStream(docFile.get());

  // The project's records first: a block number keeps the first record it
  // is given, so the project's override the source document's.
  if (table) {
    const auto& bytes = static_cast<TMemoryStream*>(table->Stream())->Bytes();
    for (const auto& [id, rec] : ScanBlockTable(bytes.data(), bytes.size()).Blocks) server->AddBlockRec(rec);
  }
  if (source) {
    auto sourceReader = MakeRef<TznDocFileReader>();
    if (sourceReader->OpenDocumentStream(source.get()) && sourceReader->Trailer().Kind == kFileKindDocument &&
        sourceReader->SeekSection(kDirDataRef)) {
      const TDataBlockInfo& dataRef = sourceReader->Directory()[kDirDataRef];
      server->LoadBlockTable(dataRef.Start, dataRef.Length);
    }
  }
  result.MissingBlocks = CountMissingBlocks(*reader, *server);

  std::unique_ptr<TReleaseList<TZnLink>> links;
  try {
    links = reader->BuildLinks(server.get());
  } catch (const std::exception&) {
    links.reset();
  }
  if (!links) {
    result.Error = "The project's objects cannot be rebuilt: " + paths->DocFile;
    return result;
  }
  reader->TextureFolders = DocumentTextureFolders(fs::path(projectFile).parent_path().string());
  TRef<TDocResourceList> resources = reader->ReadResources(server.get());
  auto doc = MakeRef<TZnDocument>();
  TznDocSaver::AttachResources(doc.get(), links.get(), resources.get());
  if (TRef<TznDocInfo> info = reader->ReadDocInfo()) doc->SetDocInfo(std::move(info));
  reader->ReadDocStat(doc->DocStat);
  // Blocks of saves whose doc file never got written are in the table too;
  // new numbers must not meet them.
  doc->DocStat.SetBlockCounter(std::max(doc->DocStat.GetBlockCounter(), server->HighestBlock()));
  doc->Saved = false;
  doc->FlashSaved = true;
  doc->FileName = paths->SrcFilename;
  doc->ProjectFileName = projectFile;
  result.Doc = std::move(doc);
  return result;
}

}  // namespace zn
