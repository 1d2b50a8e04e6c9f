#pragma once
// TznFileOutState: the state of one container file being written. It numbers
// the objects and writes their streams as data blocks (through the object
// list writer), frames every section with its tags, records the directory
// entry of each measured section and ends the file with the directory and
// the trailer.
//
// Every write is checked: the state remembers the first write that fell
// short (a full disk), and Complete() answers whether the whole file was
// written. A typed write that falls short also throws (the stream layer's
// failure), which ends the save.
//
// The objects' stored records are not touched while the file is written:
// their new numbers are kept here and go into the objects only when the
// caller, knowing the whole save succeeded, calls StoreRecords.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "document/doc_resource_list.h"
#include "document/doc_stat_rec.h"
#include "document/file/file_layout.h"
#include "document/file/resource_records.h"
#include "document/info/doc_info.h"
#include "document/persist/obj_list_writer.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "foundation/stream/data_store.h"

namespace zn {

class TznFileOutState : public TReleaseObj, public IObjBlockSink {
 public:
  TznFileOutState();

  // Binds the output stream, the resource list of the file and kind and
  // lists every object of Objects with its descendants. False without a
  // stream or resource list or when no persistent object was listed. For a
  // project doc file the block counter continues after the largest block
  // number the objects hold.
  bool BeginWrite(TDataStream* stream, TDocResourceList* resources, const std::vector<IznLinkObj*>& objects,
                  TznFileKind kind);

  // The 8-byte header of documents and clipboard objects.
  bool WriteHeader();

  // A new block of Kind in memory.
  std::unique_ptr<TDataStream> NewBlock(int32_t kind) override;
  // Written: the block is closed, copied into the output at its present
  // position and listed for the DataRef section; its number. Not written,
  // or a copy that fell short: the block is dropped and 0 comes back (a
  // short copy also marks the file incomplete).
  int32_t CommitBlock(std::unique_ptr<TDataStream> stream, bool written) override;
  // The highest block number given out.
  int32_t GetBlockCounter() const { return store_->LastBlockID; }

  // The object streams as data blocks, framed as the RawData section; with
  // StoreBack the objects' new records are kept for StoreRecords.
  void WriteRawData(bool storeBack);
  // After a successful save with StoreBack: every object's stored record
  // takes its id, parent id and block numbers in this file.
  void StoreRecords();

  // Every listed object that uses resources records them in the resource
  // list (whose servers the caller attached).
  void CollectResources();
  // Every listed object gets ready for its fonts to be written (text marks
  // the glyphs it shows).
  void PrepareResources();

  // Fonts: one record per font item of the resource list; true when there
  // is at least one.
  bool BuildFontList();
  // PrepareResources, BuildFontList and, with records, the FontDat section
  // holding the glyph caches of the TrueType fonts.
  void WriteFontData();
  void WriteFontBlocks();
  // The glyph cache of face Face (0 the font, 1 to 3 its companions) of a
  // font item as one data block; its number, 0 when nothing was written.
  int32_t WriteFontCacheBlock(const TStorageItem& item, int32_t face);
  // The FontTbl section; nothing without records.
  void WriteFontTable();

  // Textures: one reference per texture item of the resource list; true
  // when there is at least one. A document or clipboard file embeds the
  // textures that live only in memory and those of ids from
  // kEmbeddedTextureFirstID on; a project doc file embeds from
  // kProjectEmbeddedTextureFirstID on and keeps the blocks the textures
  // were read from.
  bool BuildTextureRefs();
  bool BuildProjectTextureRefs();
  // With references, the Tx32Dat section holding the embedded textures
  // (its tags even when none is embedded).
  void WriteTextureData();
  void WriteTextureBlocks();
  // The Tx32Tbl section; nothing without references.
  void WriteTextureTable();
  // The measured sections.
  void WriteDataRef();
  void WriteObjList();
  // Colours and gradients of the resource list: the count, then the items.
  void WriteUniColors();
  void WriteGradients();
  // The thumbnail as a JPEG of quality 100, written past the CRC counting
  // (its entry's CRC stays 0); nothing for null.
  void WriteThumbnail(const TBitmap32* bitmap);
  // Nothing for null.
  void WriteDocInfo(const TznDocInfo* info);
  void WriteDocStat(const TDocStatRec& rec);
  // The directory, framed by its tags, then the 25-byte trailer.
  void WriteIndexAndTrailer();

  // One 13-byte tag.
  void WriteSectionTag(std::string_view text);

  // True while every write of the file moved all its bytes.
  bool Complete() const { return complete_; }
  const TznDirectory& Directory() const { return directory_; }
  const TznFileTrailer& Trailer() const { return trailer_; }
  TObjListWriter& Objects() { return objects_; }
  const std::vector<TznFontListRec>& FontRecords() const { return fontRecords_; }
  const TReleaseList<TznTextureRef>& TextureRefs() const { return textureRefs_; }

 protected:
  ~TznFileOutState() override = default;

 private:
  // Opening tag, the body inside a CRC block (its measurement goes into
  // directory entry Entry), closing tag. Body answers whether it wrote all.
  void WriteMeasuredSection(TznDirectoryIndex entry, std::string_view word, const std::function<bool()>& body);
  void Check(bool ok) { complete_ = complete_ && ok; }
  bool BuildRefs(int32_t embedFromID, bool keepBlocks);
  TDataStream& Out() { return *stream_; }

  TDataStream* stream_ = nullptr;
  TRef<TDocResourceList> resources_;
  TznFileTrailer trailer_;
  TznDirectory directory_{};
  TRef<TDataStore> store_;
  TObjListWriter objects_;
  std::vector<TDataBlockRef*> flushed_;  // the DataRef entries, owned by the store
  TReleaseList<TznTextureRef> textureRefs_;
  std::vector<TznFontListRec> fontRecords_;
  bool storeBack_ = false;
  bool complete_ = true;
};

}  // namespace zn
