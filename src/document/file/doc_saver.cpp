/*
 * Turns documents and clipboard objects into container bytes and back. A save passes one output
 * state through a fixed sequence of sections, raw data first and the index and trailer last. A
 * load opens the reader, lets a block server serve the stream's blocks, rebuilds the links from
 * the object entries and then reads the resources. For a document those resources are merged and
 * the page references translated; a clipboard object keeps them beside its links. Clipboard
 * containers are written without the document info and statistics sections.
 */
#include "document/file/doc_saver.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "document/file/data_block_server.h"
#include "document/file/file_font_service.h"
#include "document/file/selection_clipboard.h"
#include "document/resource_user.h"
#include "document/pages/page_obj.h"
#include "foundation/stream/file_read_stream.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/jpeg_codec.h"

namespace zn {

std::vector<TznPageObj*> TznDocSaver::ListPages(const TZnDocument& doc) {
  std::vector<TznPageObj*> pages;
  if (!doc.PageList) return pages;
  for (int32_t i = 0; i < doc.PageList->GetPageCount(); ++i)
    if (TznPageObj* page = doc.PageList->GetPage(i)) pages.push_back(page);
  return pages;
}

// Zero stands both for an active first page and for no active page, so callers cannot tell the two
// apart.
int32_t TznDocSaver::GetCurrentPageIndex(const TZnDocument& doc) {
  if (!doc.PageList) return 0;
  for (int32_t i = 0; i < doc.PageList->GetPageCount(); ++i) {
    const TznPageObj* page = doc.PageList->GetPage(i);
    if (page && page->GetStatus().Contains(sfActive)) return i;
  }
  return 0;
}

const TBitmap32* TznDocSaver::GetThumbnail(TZnDocument& doc) {
  const std::vector<TznPageObj*> pages = ListPages(doc);
  const auto current = static_cast<size_t>(GetCurrentPageIndex(doc));
  // With no pages the index is 0 and the size is 0, so the test fails and the method ends with
  // null.
  if (current < pages.size()) {
    TznPageObj* page = pages[current];
    if (!page->GetThumbnail()) {
      try {
        // The page keeps the rendered bitmap, and the pointer returned below is the page's own,
        // not one for the caller to free.
        page->SetThumbnail(page->RenderThumbnail(kThumbnailSize, kThumbnailSize, kThumbnailBackground));
      } catch (const std::exception&) {
        // A page that cannot be drawn gives no thumbnail.
      }
    }
    if (page->GetThumbnail()) return page->GetThumbnail();
  }
  // The other pages are only asked for a cached bitmap, so one call renders at most one page.
  for (TznPageObj* page : pages)
    if (page->GetThumbnail()) return page->GetThumbnail();
  return nullptr;
}

std::unique_ptr<TBitmap32> TznDocSaver::ReadThumbnail(TDataStream* stream) {
  auto reader = MakeRef<TznDocFileReader>();
  if (!reader->OpenDocumentStream(stream) || reader->Trailer().DirectoryOffset == 0) return nullptr;
  const TDataBlockInfo& entry = reader->Directory()[kDirThumb32];
  // The length is bounded before the buffer is allocated from it. SeekSection leaves the stream at
  // the start of the entry, which is why the read below needs no seek of its own.
  if (entry.Length < 1 || entry.Length > kMaxThumbnailBytes || !reader->SeekSection(kDirThumb32)) return nullptr;
  std::vector<uint8_t> jpeg(static_cast<size_t>(entry.Length));
  if (!stream->ReadBuffer(jpeg.data(), jpeg.size())) return nullptr;
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
  std::string error;
  if (!DecodeJpeg(jpeg.data(), jpeg.size(), kMaxThumbnailPixels, pixels, width, height, error)) return nullptr;
  auto bitmap = std::make_unique<TBitmap32>(width, height);
  std::copy(pixels.begin(), pixels.end(), bitmap->Bits());
  return bitmap;
}

// Has to run before the document's content is written; otherwise marks left by an earlier save
// would still count as used glyphs. Without the font service or the document's font server it does
// nothing.
void TznDocSaver::PrepareFonts(TZnDocument& doc) {
  IFileFontService* fonts = FileFontService();
  TLocalServer* fontServer = doc.DocServer ? doc.DocServer->FindLocalServer(kFontServerID) : nullptr;
  if (fonts && fontServer) fonts->ClearGlyphMarks(*fontServer);
}

// Writes the sections in order but leaves the statistics and saved flags to MarkSaved, so a caller
// can still fail afterwards without having marked the document as saved.
TRef<TznFileOutState> TznDocSaver::WriteDocument(TZnDocument& doc, TDataStream& stream,
                                                 const std::vector<TznPageObj*>& pages, TDocStatRec& stat) {
  PrepareFonts(doc);
  auto resources = MakeRef<TDocResourceList>();
  resources->SetID(doc.GetID());
  auto state = MakeRef<TznFileOutState>();
  const std::vector<IznLinkObj*> objects(pages.begin(), pages.end());
  try {
    if (!state->BeginWrite(&stream, resources.get(), objects, kFileKindDocument)) return nullptr;
    // The document's servers are attached just for the collecting step and detached before the
    // first bytes of the header are written.
    resources->AttachServers(doc.DocServer.get());
    state->CollectResources();
    resources->DetachServers();
    if (!state->WriteHeader()) return nullptr;
    state->WriteRawData(true);
    state->WriteFontData();
    state->WriteTextureData();
    // A copy is stamped, so the document's own statistics stay as they were. The block counter is
    // taken after the raw, font and texture data have been written, so that it covers the blocks
    // they used.
    stat = doc.DocStat;
    stat.SetBlockCounter(state->GetBlockCounter());
    stat.SetSaveTime(NowAsDateTime());
    stat.SetCurrentPage(GetCurrentPageIndex(doc));
    state->WriteDataRef();
    state->WriteObjList();
    state->WriteFontTable();
    state->WriteTextureTable();
    state->WriteUniColors();
    state->WriteGradients();
    state->WriteThumbnail(GetThumbnail(doc));
    state->WriteDocInfo(doc.DocInfo.get());
    state->WriteDocStat(stat);
    // Must come last: the reader looks for the trailer in the final bytes of the stream, and the
    // directory can only list sections already written.
    state->WriteIndexAndTrailer();
  } catch (const std::exception&) {
    // A typed write fell short: the stream layer ends the save.
    return nullptr;
  }
  return state->Complete() ? state : nullptr;
}

// Call this only once the bytes have reached their destination. SaveDocumentFile therefore calls
// it after the rename, not after writing to memory.
void TznDocSaver::MarkSaved(TZnDocument& doc, TznFileOutState& state, const TDocStatRec& stat) {
  state.StoreRecords();
  doc.DocStat = stat;
  doc.Saved = true;
  doc.FlashSaved = true;
}

bool TznDocSaver::SaveDocumentStream(TZnDocument* doc, TDataStream* stream, const std::vector<TznPageObj*>* pages) {
  if (!doc || !stream) return false;
  TDocStatRec stat;
  TRef<TznFileOutState> state = WriteDocument(*doc, *stream, pages ? *pages : ListPages(*doc), stat);
  if (!state) return false;
  MarkSaved(*doc, *state, stat);
  return true;
}

bool TznDocSaver::SaveDocumentFile(TZnDocument* doc, const std::string& fileName) {
  if (!doc || fileName.empty()) return false;
  auto memory = std::make_unique<TMemoryStream>();
  // Taken before the stream takes over the pointer. The move transfers ownership but not the
  // object, so the reference stays valid as long as the stream lives.
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory), kBlockFileSource);
  TDocStatRec stat;
  TRef<TznFileOutState> state = WriteDocument(*doc, stream, ListPages(*doc), stat);
  if (!state) return false;
  try {
    // The backup comes first, while the previous file is still in place. If it cannot be written,
    // the exception skips the replacement and the save fails.
    KeepBackup(fileName);
    WriteFileAtomic(fileName, std::string_view(reinterpret_cast<const char*>(bytes.Bytes().data()), bytes.Bytes().size()));
  } catch (const std::system_error&) {
    return false;
  }
  MarkSaved(*doc, *state, stat);
  return true;
}

std::string DocumentBackupName(const std::string& fileName) {
  // "plans/house.abc" becomes "plans/house.~zDoc"; a name without an extension simply gets this
  // one added.
  return std::filesystem::path(fileName).replace_extension(kDocumentBackupExtension).string();
}

void TznDocSaver::KeepBackup(const std::string& fileName) {
  std::string previous;
  // No previous file, or one that cannot be read, leaves no backup to keep.
  if (!ReadFileBytes(fileName, previous)) return;
  WriteFileAtomic(DocumentBackupName(fileName), previous);
}

void TznDocSaver::AttachPages(TZnDocument& doc, TReleaseList<TZnLink>& links) {
  // The old pages go even when the loaded links hold no page at all.
  doc.PageList->ClearChildren();
  for (TZnLink* link : links) {
    if (auto* page = dynamic_cast<TznPageObj*>(link)) {
      // The page list gets a reference of its own, so the page survives when the caller's list
      // releases its links.
      doc.PageList->AddChild(AddRef(page), -1, true);
    } else {
      // Not kept: its subtree is taken apart so that the list's release frees it.
      link->ClearChildren();
    }
  }
}

void RemapLinkResources(TZnLink* link, const TDocResourceList& resources) {
  if (!link) return;
  // A link that uses no resources is passed over, but its children are still visited.
  if (auto* user = dynamic_cast<IResourceUser*>(link)) user->TranslateResources(resources);
  for (int32_t i = 0; i < link->GetChildCount(); ++i) RemapLinkResources(link->GetChildObj(i), resources);
}

// The merge has to come before the translation, because TranslateResources relies on what the
// merge recorded. Only pages attached to the document are translated; without resources the pages
// are attached with their references unchanged.
void TznDocSaver::AttachResources(TZnDocument* doc, TReleaseList<TZnLink>* links, TDocResourceList* resources) {
  if (!doc) return;
  // Copied textures keep their block numbers: a split project reads them there.
  if (resources) resources->MergeInto(doc->DocServer.get(), false);
  if (!links) return;
  AttachPages(*doc, *links);
  if (!resources) return;
  for (TZnLink* page : ListPages(*doc)) RemapLinkResources(page, *resources);
}

// Expects a reader that is already open. The server gets its stream and block table before the
// links are built, because BuildLinks is handed that server to work with.
std::unique_ptr<TReleaseList<TZnLink>> TznDocSaver::ReadObjects(TznDocFileReader& reader, TznDataBlockServer& server,
                                                               TDataStream* stream) {
  if (!reader.SeekSection(kDirDataRef)) return nullptr;
  server.SetSourceStream(stream);
  const TDataBlockInfo& dataRef = reader.Directory()[kDirDataRef];
  server.LoadBlockTable(dataRef.Start, dataRef.Length);
  try {
    if (!reader.ReadObjList()) return nullptr;
    return reader.BuildLinks(&server);
  } catch (const std::exception&) {
    // A count or integer that could not be read whole ends the load.
    return nullptr;
  }
}

namespace {

TRef<TZnDocument> Refused(std::string* error, const char* message) {
  if (error) *error = message;
  return nullptr;
}

}  // namespace

TRef<TZnDocument> TznDocSaver::LoadDocumentStream(TDataStream* stream, const std::string& documentFolder,
                                                  std::string* error) {
  auto reader = MakeRef<TznDocFileReader>();
  // A null or too short stream leaves Magic at 0 and is reported as no document file. A correct
  // magic with an unusable directory is reported as an invalid header.
  if (!reader->OpenDocumentStream(stream))
    return Refused(error, reader->Trailer().Magic == kTrailerMagic ? kInvalidDocumentHeader : kNotADocumentFile);
  // A clipboard container is refused here, whereas LoadClipboardObject does not look at the kind.
  if (reader->Trailer().Kind != kFileKindDocument) return Refused(error, kInvalidDocumentHeader);
  auto server = MakeRef<TznDataBlockServer>();
  std::unique_ptr<TReleaseList<TZnLink>> links = ReadObjects(*reader, *server, stream);
  if (!links) return Refused(error, kInvalidDocumentHeader);
  // Must be set before ReadResources, which searches these folders for textures not found in a
  // block or the library.
  reader->TextureFolders = DocumentTextureFolders(documentFolder);
  TRef<TDocResourceList> resources = reader->ReadResources(server.get());
  auto doc = MakeRef<TZnDocument>();
  AttachResources(doc.get(), links.get(), resources.get());
  // Missing info or statistics do not fail the load; the new document then keeps what it was
  // created with.
  if (TRef<TznDocInfo> info = reader->ReadDocInfo()) doc->SetDocInfo(std::move(info));
  reader->ReadDocStat(doc->DocStat);
  const double now = NowAsDateTime();
  // Both times are set to the same moment, so the save time read from the file is replaced.
  doc->DocStat.SetOpenTime(now);
  doc->DocStat.SetSaveTime(now);
  doc->Saved = true;
  doc->FlashSaved = true;
  return doc;
}

bool TznDocSaver::SaveClipboardObject(const TClipboardObject* clip, TDataStream* stream) {
  if (!clip || !stream) return false;
  // The clipboard object holds its resources already: nothing is collected.
  TRef<TDocResourceList> resources(clip->GetResources());
  // A clipboard object without resources is written with an empty list, so the section writers
  // have one to work on.
  if (!resources) resources = MakeRef<TDocResourceList>();
  auto state = MakeRef<TznFileOutState>();
  const std::vector<IznLinkObj*> objects(clip->Objects().begin(), clip->Objects().end());
  try {
    if (!state->BeginWrite(stream, resources.get(), objects, kFileKindClipboard) || !state->WriteHeader())
      return false;
    state->WriteRawData(false);
    state->WriteFontData();
    state->WriteTextureData();
    state->WriteDataRef();
    state->WriteObjList();
    state->WriteFontTable();
    state->WriteTextureTable();
    state->WriteUniColors();
    state->WriteGradients();
    state->WriteThumbnail(clip->Thumbnail.get());
    state->WriteIndexAndTrailer();
  } catch (const std::exception&) {
    return false;
  }
  return state->Complete();
}

bool TznDocSaver::SaveClipboardObject(TZnDocument* doc, TDataStream* stream) {
  if (!doc || !stream) return false;
  TRef<TClipboardObject> clip = SelectionToClipboardObject(doc);
  if (!clip) return false;
  // Done here because the other overload gets only the clipboard object and has no document
  // through which to reach the font server.
  PrepareFonts(*doc);
  return SaveClipboardObject(clip.get(), stream);
}

TRef<TClipboardObject> TznDocSaver::LoadClipboardObject(TDataStream* stream) {
  auto reader = MakeRef<TznDocFileReader>();
  if (!reader->OpenDocumentStream(stream)) return nullptr;
  auto server = MakeRef<TznDataBlockServer>();
  std::unique_ptr<TReleaseList<TZnLink>> links = ReadObjects(*reader, *server, stream);
  if (!links) return nullptr;
  // No document folder is known for a clipboard stream, so only the process's texture folders are
  // searched.
  reader->TextureFolders = DocumentTextureFolders({});
  TRef<TDocResourceList> resources = reader->ReadResources(server.get());
  ClearStoredRecords(*links);
  return MakeRef<TClipboardObject>(std::move(links), std::move(resources));
}

TRef<TZnDocument> TznDocSaver::LoadDocumentFile(const std::string& fileName, std::string* error) {
  auto file = std::make_unique<TFileReadStream>(fileName);
  if (!file->IsOpen()) return Refused(error, kNotADocumentFile);
  TDataStream stream(std::move(file), kBlockFileSource);
  // The file stream lives only for this call. "plans/house.abc" gives the folder "plans"; a bare
  // "house.abc" gives an empty one, which DocumentTextureFolders leaves out.
  return LoadDocumentStream(&stream, std::filesystem::path(fileName).parent_path().string(), error);
}

}  // namespace zn
