#pragma once
// TznDocFileReader: reads a container file from its trailer: the directory
// first, then each section through its directory entry. Every offset and
// length read from the file is checked against the stream before it is
// used, and each section is read through a window over its own bytes.
//
// Embedded resources come back as a resource list: the colours and
// gradients as stored; each texture from its embedded block, else from the
// texture library, else from a texture file of that name in the texture
// folders or the document's folder; each font as installed, else from the
// program's font store, else rebuilt from its stored glyph cache, else as
// the host's nearest font.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/doc_resource_list.h"
#include "document/doc_stat_rec.h"
#include "document/file/file_layout.h"
#include "document/file/resource_records.h"
#include "document/info/doc_info.h"
#include "document/persist/obj_list_reader.h"
#include "foundation/release_obj.h"
#include "resources/texture/stored_texture.h"

namespace zn {

class ITextureServer;

class TznDocFileReader : public TReleaseObj {
 public:
  // Reads trailer and directory; must come first. False for a null stream,
  // a stream shorter than the trailer, a wrong first magic or a directory
  // that cannot be read whole.
  bool OpenDocumentStream(TDataStream* stream);
  // Positions the stream at the body of directory entry Entry. False unless
  // the reader is open and the entry has Length above 0, Offset above 0 and
  // lies inside the stream.
  bool SeekSection(TznDirectoryIndex entry);

  // The ObjList section's entries; false when it is missing or bad.
  bool ReadObjList();
  // The objects rebuilt from the entries; null when no entry was read.
  std::unique_ptr<TReleaseList<TZnLink>> BuildLinks(IDataBlockServer* server);
  // Null when the section is missing or cannot be read.
  TRef<TznDocInfo> ReadDocInfo();
  // False (Rec untouched) when the section is missing or shorter than the
  // record.
  bool ReadDocStat(TDocStatRec& rec);
  // Forgets the stream and everything read.
  void Close();

  // The embedded resources, sorted by id; null only when the reader is not
  // open. A missing or unreadable section leaves its list empty.
  TRef<TDocResourceList> ReadResources(IDataBlockServer* server);
  // Colour and gradient items; null when the section is missing, its count
  // lies outside 1..kMaxResourceItems or no item could be read. An item
  // that fails ends the list.
  std::unique_ptr<TReleaseList<TStorageItem>> ReadColours();
  std::unique_ptr<TReleaseList<TStorageItem>> ReadGradients();
  // The Tx32Tbl entries; false when none could be read.
  bool ReadTextureTable();
  // A texture item for every entry that yields one; null when none does.
  std::unique_ptr<TReleaseList<TStorageItem>> ResolveTextures(IDataBlockServer* server);
  TRef<TStoredTexture32> TextureFromEmbeddedBlock(IDataBlockServer* server, const TznTextureRef& ref);
  // Only the last part of the stored name counts; it is looked up in
  // TextureFolders as a regular file of at most kMaxTextureFileBytes: a
  // ".texture" file as a texture read on demand, any other as an image
  // decoded by Library (none without one) and held in memory.
  TRef<TStoredTexture32> TextureFromFile(const TznTextureRef& ref, ITextureServer* library);
  // The FontTbl records; false when the section is missing, its count lies
  // outside 1..kMaxFontRecords or the records cannot be read whole.
  bool ReadFontTable();
  // A font item for every record; null without records or without the
  // font service.
  std::unique_ptr<TReleaseList<TStorageItem>> ResolveFonts(IDataBlockServer* server);
  TRef<TStorageItem> FontFromEmbeddedCache(IDataBlockServer* server, const TznFontListRec& rec);

  const TReleaseList<TznTextureRef>& TextureRefs() const { return textureRefs_; }
  const std::vector<TznFontListRec>& FontRecords() const { return fontRecords_; }

  // Where texture files named by a document are looked for, in order.
  std::vector<std::string> TextureFolders;

  bool Opened() const { return opened_; }
  // As read; its Magic is 0 until a trailer was read.
  const TznFileTrailer& Trailer() const { return trailer_; }
  const TznDirectory& Directory() const { return directory_; }
  const TReleaseList<TObjDataRef>& Records() const { return records_; }

 protected:
  ~TznDocFileReader() override = default;

 private:
  // A stream over exactly the body of Entry, or null when it cannot be sought.
  std::unique_ptr<TDataStream> SectionStream(TznDirectoryIndex entry);

  bool opened_ = false;
  TDataStream* stream_ = nullptr;
  template <class T>
  std::unique_ptr<TReleaseList<TStorageItem>> ReadItems(TznDirectoryIndex entry);

  TReleaseList<TObjDataRef> records_;
  TReleaseList<TznTextureRef> textureRefs_;
  std::vector<TznFontListRec> fontRecords_;
  TznFileTrailer trailer_;
  TznDirectory directory_{};
};

// Texture files larger than this are not read for a document.
inline constexpr int64_t kMaxTextureFileBytes = 256 * 1024 * 1024;

// Moves every item of Source to the end of Target.
void MoveResourceItems(TReleaseList<TStorageItem>& source, TReleaseList<TStorageItem>& target);

// The texture folders of this process (library, extra and user folders),
// after Folder when that is not empty.
std::vector<std::string> DocumentTextureFolders(const std::string& folder);

}  // namespace zn
