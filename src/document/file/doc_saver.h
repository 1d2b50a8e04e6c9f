#pragma once
// TznDocSaver: saves documents into the container format and loads them
// back. A save is complete or it is a failure: any write that falls short
// fails it, and the document's statistics and saved flags change only after
// the whole save succeeded. Saving to a file writes a temporary file in the
// target's folder and renames it into place, so the previous file survives a
// failed save.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/file/clipboard_object.h"
#include "document/file/doc_file_reader.h"
#include "document/file/file_out_state.h"
#include "document/zn_document.h"

namespace zn {

class TznDataBlockServer;
class TznPageObj;

// Why a document file gives no document: it does not end in a container
// trailer, or its trailer leads to no readable document.
inline constexpr char kNotADocumentFile[] = "Not a Document File!";
inline constexpr char kInvalidDocumentHeader[] = "Invalid Document Header";

// A document file about to be replaced is first copied to this name.
inline constexpr char kDocumentBackupExtension[] = ".~zDoc";
// FileName with its extension replaced by kDocumentBackupExtension.
std::string DocumentBackupName(const std::string& fileName);

class TznDocSaver {
 public:
  // Writes Doc as a document at the stream's position: Pages, or every page
  // in order when null, with the resources they use. On success the
  // document takes the stamped statistics, the objects their stored records
  // in the file, and the document is marked saved; on failure nothing of
  // the document changes. False for a missing argument, no page to write or
  // any incomplete write.
  static bool SaveDocumentStream(TZnDocument* doc, TDataStream* stream, const std::vector<TznPageObj*>* pages = nullptr);
  // Writes Doc to FileName through a temporary file in the same folder that
  // is renamed into place, after the previous file was copied to its backup
  // name; the document changes only after the rename. False (the previous
  // file untouched, no temporary file left) when any step fails.
  static bool SaveDocumentFile(TZnDocument* doc, const std::string& fileName);

  // A new document read from Stream, or null (with Error, when given, set to
  // kNotADocumentFile or kInvalidDocumentHeader) when the stream holds no
  // readable document. Texture files the document names are looked for in
  // DocumentFolder (when given) and the texture folders.
  static TRef<TZnDocument> LoadDocumentStream(TDataStream* stream, const std::string& documentFolder = {},
                                              std::string* error = nullptr);
  // The same from a file (its folder is the document folder); a file that
  // cannot be opened is kNotADocumentFile.
  static TRef<TZnDocument> LoadDocumentFile(const std::string& fileName, std::string* error = nullptr);

  // Writes the objects of Clip with its resources as a clipboard object,
  // their stored records left as they were. False for a missing argument,
  // no object to write or any incomplete write.
  static bool SaveClipboardObject(const TClipboardObject* clip, TDataStream* stream);
  // The same for the selection of Doc; false when nothing is selected.
  static bool SaveClipboardObject(TZnDocument* doc, TDataStream* stream);
  // The objects of any container with their resources (not merged), their
  // records cleared so that nothing refers to the file's blocks; null when
  // none can be read.
  static TRef<TClipboardObject> LoadClipboardObject(TDataStream* stream);

  // The thumbnail stored in a container of any kind, decoded; null when the
  // file has none, it is longer than kMaxThumbnailBytes or is no JPEG.
  static std::unique_ptr<TBitmap32> ReadThumbnail(TDataStream* stream);
  // The thumbnail to store: the current page's cached one, else that page
  // rendered (and cached), else the first cached one of any page; null when
  // there is none.
  static const TBitmap32* GetThumbnail(TZnDocument& doc);

  // The pages of Doc in order.
  static std::vector<TznPageObj*> ListPages(const TZnDocument& doc);
  // The first page whose status holds sfActive; 0 when none.
  static int32_t GetCurrentPageIndex(const TZnDocument& doc);
  // Every glyph of the document's fonts counts as unused until the text
  // about to be written marks what it shows.
  static void PrepareFonts(TZnDocument& doc);
  // The document's page list emptied, then every top-level loaded link that
  // is a page appended in order (others are not kept).
  static void AttachPages(TZnDocument& doc, TReleaseList<TZnLink>& links);
  // Resources (when given) merged into Doc's servers; with Links the page
  // list replaced by their pages (AttachPages), whose references are then
  // translated to the merged resources. Nothing without a document.
  static void AttachResources(TZnDocument* doc, TReleaseList<TZnLink>* links, TDocResourceList* resources);

 private:
  // The whole document written; Stat the statistics as stored. The writing
  // state on success (for storing the records back), else null.
  static TRef<TznFileOutState> WriteDocument(TZnDocument& doc, TDataStream& stream,
                                             const std::vector<TznPageObj*>& pages, TDocStatRec& stat);
  // Opens Stream, serves its blocks and rebuilds its objects; null when the
  // file cannot be opened, has no block table or no object records.
  static std::unique_ptr<TReleaseList<TZnLink>> ReadObjects(TznDocFileReader& reader, TznDataBlockServer& server,
                                                            TDataStream* stream);
  // Copies an existing FileName to its backup name; std::system_error when
  // the backup cannot be written.
  static void KeepBackup(const std::string& fileName);
  // The save took: records, statistics and saved flags.
  static void MarkSaved(TZnDocument& doc, TznFileOutState& state, const TDocStatRec& stat);
};

// Link and its descendants, depth first, translate their resource
// references to those Resources recorded in its merge.
void RemapLinkResources(TZnLink* link, const TDocResourceList& resources);

}  // namespace zn
