/*
 * Writes one container file front to back. Object, font and texture data are built as blocks in
 * memory, appended to the output on commit and remembered in flushed_, and the font and texture
 * tables then store the resulting block numbers. That fixes the order of calls: BeginWrite first,
 * since everything else uses its stream; the data of fonts and textures before their tables;
 * WriteDataRef after the last block; WriteIndexAndTrailer at the very end, because the other
 * sections fill the directory it stores.
 */
#include "document/file/file_out_state.h"

#include <string>
#include <utility>

#include "document/file/file_font_service.h"
#include "document/resource_user.h"
#include "platform/jpeg_codec.h"
#include "resources/colour/colour_item.h"
#include "resources/gradient/stored_gradient.h"
#include "resources/texture/stored_texture.h"

namespace zn {

TznFileOutState::TznFileOutState() : store_(MakeRef<TDataStore>()) {}

namespace {

// The items of List that are of kind T, in order.
template <class T>
std::vector<T*> ItemsOf(const TDocResourceList::TItemList& list) {
  std::vector<T*> items;
  // The cast gives null for an item of another kind, so a count taken from the result matches the
  // items really written.
  for (TStorageItem* item : list)
    if (auto* typed = dynamic_cast<T*>(item)) items.push_back(typed);
  return items;
}

}  // namespace

bool TznFileOutState::BeginWrite(TDataStream* stream, TDocResourceList* resources,
                                 const std::vector<IznLinkObj*>& objects, TznFileKind kind) {
  if (!stream || !resources) return false;
  stream_ = stream;
  resources_ = TRef<TDocResourceList>(resources);
  trailer_.Kind = kind;
  for (IznLinkObj* obj : objects)
    if (obj) objects_.AddObject(obj, 0, true);
  // Refused before a single byte has gone to the output.
  if (objects_.Objects().empty()) return false;
  // Blocks are numbered onward from LastBlockID, so new ones cannot take a number that an object
  // of the project already holds.
  if (kind == kFileKindProjectDoc) store_->LastBlockID = objects_.MaxStoredBlockNumber();
  return true;
}

bool TznFileOutState::WriteHeader() {
  const bool ok = Out().WriteDWord(kFileHeaderMagic) && Out().WriteDWord(kFileHeaderVersion);
  Check(ok);
  return ok;
}

std::unique_ptr<TDataStream> TznFileOutState::NewBlock(int32_t kind) { return store_->NewBlock(kind); }

int32_t TznFileOutState::CommitBlock(std::unique_ptr<TDataStream> stream, bool written) {
  if (!written) {
    // An aborted block reaches neither the output nor flushed_.
    store_->AbortBlock(std::move(stream));
    return 0;
  }
  const int32_t id = store_->CloseBlock(std::move(stream));
  // The stream has been handed over by now, so the block is found again by its number. The store
  // keeps owning it, and the pointers in flushed_ are good only as long as store_ lives.
  TDataBlockRef* block = store_->FindBlock(id);
  if (!store_->FlushTo(block, stream_)) {
    Check(false);
    // The block stays out of flushed_, so DataRef does not list it although some of its bytes may
    // already be in the output.
    return 0;
  }
  flushed_.push_back(block);
  return id;
}

void TznFileOutState::WriteSectionTag(std::string_view text) {
  Check(Out().WriteBuffer(text.data(), text.size()));
}

void TznFileOutState::WriteMeasuredSection(TznDirectoryIndex entry, std::string_view word,
                                           const std::function<bool()>& body) {
  WriteSectionTag(OpeningTag(word));
  // Measuring starts after the opening tag and ends before the closing one, so the directory entry
  // describes the body alone.
  Out().BeginBlock();
  const bool wrote = body();
  TDataBlockInfo info = Out().EndBlock();
  // A body can fail while the stream's own measurement looks fine; its answer overrides the OK
  // flag.
  if (!wrote) info.OK = 0;
  Check(info.OK == 1);
  directory_[static_cast<size_t>(entry)] = info;
  WriteSectionTag(ClosingTag(word));
}

void TznFileOutState::WriteRawData(bool storeBack) {
  WriteSectionTag(OpeningTag(kSecRawData));
  // The list writer receives this object as its block sink, so the object streams come back
  // through NewBlock and CommitBlock.
  objects_.WriteObjectStreams(*this, false);
  storeBack_ = storeBack;
  WriteSectionTag(ClosingTag(kSecRawData));
}

void TznFileOutState::StoreRecords() {
  if (storeBack_) objects_.StoreRecords();
}

// Has to run before the font, texture, colour and gradient sections, which are written from the
// list filled here. Objects without IResourceUser are passed over.
void TznFileOutState::CollectResources() {
  for (const TRef<IPersistantLink>& obj : objects_.Objects())
    if (TRef<IResourceUser> user = Supports<IResourceUser>(obj)) user->CollectResources(*resources_);
}

void TznFileOutState::PrepareResources() {
  for (const TRef<IPersistantLink>& obj : objects_.Objects())
    if (TRef<IResourceUser> user = Supports<IResourceUser>(obj)) user->PrepareResources();
}

bool TznFileOutState::BuildFontList() {
  fontRecords_.clear();
  IFileFontService* fonts = FileFontService();
  for (TStorageItem* item : resources_->Fonts) {
    TznFontListRec rec;
    // Without a service, or when the item holds no font, the item's own name stands in, so each
    // font item still gets a record.
    if (!fonts || !fonts->DescribeFont(*item, rec.FaceName, rec.FamilyKind)) rec.FaceName = item->GetName();
    rec.FontID = item->GetID();
    fontRecords_.push_back(rec);
  }
  return !fontRecords_.empty();
}

void TznFileOutState::WriteFontData() {
  // The glyph marks must be set before the caches are written, since SaveGlyphCache stores only
  // glyphs in use.
  PrepareResources();
  if (!BuildFontList()) return;
  WriteSectionTag(OpeningTag(kSecFontDat));
  WriteFontBlocks();
  WriteSectionTag(ClosingTag(kSecFontDat));
}

void TznFileOutState::WriteFontBlocks() {
  IFileFontService* fonts = FileFontService();
  if (!fonts) return;
  for (TznFontListRec& rec : fontRecords_) {
    const TStorageItem* item = resources_->FindFont(rec.FontID);
    if (!item || !fonts->HasGlyphCaches(*item)) continue;
    // The numbers go into the records, not into the file, which is why WriteFontTable has to come
    // later. A face that writes nothing gets 0 and the next face is still tried.
    for (int32_t face = 0; face < static_cast<int32_t>(rec.CacheBlocks.size()); ++face)
      rec.CacheBlocks[static_cast<size_t>(face)] = WriteFontCacheBlock(*item, face);
  }
}

int32_t TznFileOutState::WriteFontCacheBlock(const TStorageItem& item, int32_t face) {
  IFileFontService* fonts = FileFontService();
  if (!fonts) return 0;
  std::unique_ptr<TDataStream> block = NewBlock(kBlockKindGlyphCache);
  const bool written = fonts->SaveGlyphCache(item, face, *block);
  return CommitBlock(std::move(block), written);
}

void TznFileOutState::WriteFontTable() {
  if (fontRecords_.empty()) return;
  WriteMeasuredSection(kDirFontTbl, kSecFontTbl, [this] {
    if (!Out().WriteInteger(static_cast<int32_t>(fontRecords_.size()))) return false;
    for (const TznFontListRec& rec : fontRecords_) {
      const TznFontListRec::TStoredBytes bytes = rec.ToBytes();
      if (!Out().WriteBuffer(bytes.data(), bytes.size())) return false;
    }
    return true;
  });
}

bool TznFileOutState::BuildRefs(int32_t embedFromID, bool keepBlocks) {
  // A second call starts afresh and forgets the block numbers WriteTextureBlocks has filled in, so
  // the references must not be rebuilt between the texture data and the table.
  textureRefs_.ReleaseAll();
  for (TStoredTexture32* item : ItemsOf<TStoredTexture32>(resources_->Textures)) {
    const TFileTexture32& texture = *item->Texture();
    auto ref = MakeRef<TznTextureRef>();
    ref->FileName = texture.FileName;
    ref->ResourceID = item->GetID();
    ref->SetID(ref->ResourceID);
    ref->TextureID = texture.GetID();
    // A kept number above 0 makes WriteTextureBlocks skip the texture; 0 has it written anew if it
    // is embedded.
    ref->Block = keepBlocks ? texture.BlockNumber : 0;
    // The condition covers both tests: a memory-only texture is embedded whatever its id, another
    // one only from embedFromID on.
    ref->Embed = texture.MemoryOnly || ref->TextureID >= embedFromID ? 1 : 0;
    ref->Item = TRef<TStorageItem>(item);
    textureRefs_.Add(ref.Detach());
  }
  return !textureRefs_.Empty();
}

bool TznFileOutState::BuildTextureRefs() { return BuildRefs(kEmbeddedTextureFirstID, false); }

bool TznFileOutState::BuildProjectTextureRefs() { return BuildRefs(kProjectEmbeddedTextureFirstID, true); }

void TznFileOutState::WriteTextureData() {
  // This builds the references by the document rule. A caller that wants the project rule uses
  // BuildProjectTextureRefs with WriteTextureBlocks instead, or its kept blocks would be lost
  // here.
  if (!BuildTextureRefs()) return;
  WriteSectionTag(OpeningTag(kSecTx32Dat));
  WriteTextureBlocks();
  WriteSectionTag(ClosingTag(kSecTx32Dat));
}

void TznFileOutState::WriteTextureBlocks() {
  for (TznTextureRef* ref : textureRefs_) {
    if (!ref->Embed || ref->Block > 0) continue;
    auto* item = dynamic_cast<TStoredTexture32*>(ref->Item.get());
    if (!item) continue;
    TFileTexture32& texture = *item->Texture();
    // A texture that shows only its thumbnail so far reads its full image
    // from its file for the save (and drops it again): the file must carry
    // the whole texture. One that cannot read it writes nothing.
    const bool wasLoaded = texture.HasImage();
    std::unique_ptr<TDataStream> block = NewBlock(kBlockKindTexture);
    // An image already in memory is not read again.
    const bool written = (wasLoaded || texture.LoadImage()) && texture.SaveToStream(*block);
    if (!wasLoaded) texture.SetImageLoaded(false);
    ref->Block = CommitBlock(std::move(block), written);
  }
}

void TznFileOutState::WriteTextureTable() {
  if (textureRefs_.Empty()) return;
  WriteMeasuredSection(kDirTx32Tbl, kSecTx32Tbl, [this] {
    if (!Out().WriteInteger(textureRefs_.Count())) return false;
    for (const TznTextureRef* ref : textureRefs_)
      if (!ref->SaveToStream(Out())) return false;
    return true;
  });
}

// Lists the blocks in the order they were committed; one committed after this call would be
// missing from the section.
void TznFileOutState::WriteDataRef() {
  WriteMeasuredSection(kDirDataRef, kSecDataRef, [this] { return WriteBlockRecs(Out(), flushed_); });
}

void TznFileOutState::WriteObjList() {
  WriteMeasuredSection(kDirObjList, kSecObjList, [this] { return objects_.WriteObjList(Out()); });
}

namespace {

// The count, then each item's own stream form.
template <class T>
bool WriteItems(TDataStream& out, const TDocResourceList::TItemList& list) {
  const std::vector<T*> items = ItemsOf<T>(list);
  if (!out.WriteInteger(static_cast<int32_t>(items.size()))) return false;
  for (const T* item : items) item->SaveToStream(out);
  return out.LastOK;
}

}  // namespace

void TznFileOutState::WriteUniColors() {
  WriteMeasuredSection(kDirUniClrs, kSecUniClrs, [this] { return WriteItems<TuniColorObj>(Out(), resources_->Colors); });
}

void TznFileOutState::WriteGradients() {
  WriteMeasuredSection(kDirGradnts, kSecGradnts,
                       [this] { return WriteItems<TStoredGradient>(Out(), resources_->Gradients); });
}

void TznFileOutState::WriteThumbnail(const TBitmap32* bitmap) {
  if (!bitmap) return;
  std::string jpeg;
  // A thumbnail that cannot be encoded is left out without marking the file incomplete, as no tag
  // has been written yet.
  if (!EncodeJpeg(bitmap->Bits(), bitmap->Width(), bitmap->Height(), kThumbnailJpegQuality, jpeg)) return;
  WriteSectionTag(OpeningTag(kSecThumb32));
  TDataBlockInfo& info = directory_[kDirThumb32];
  info.Start = Out().GetPosition();
  const auto size = static_cast<int64_t>(jpeg.size());
  // Writing to the underlying stream bypasses the block measurement, so Start, Length and OK are
  // filled in by hand.
  info.OK = Out().Stream()->Write(jpeg.data(), size) == size ? 1 : 0;
  info.Length = Out().GetPosition() - info.Start;
  Check(info.OK == 1);
  WriteSectionTag(ClosingTag(kSecThumb32));
}

void TznFileOutState::WriteDocInfo(const TznDocInfo* info) {
  if (!info) return;
  WriteMeasuredSection(kDirDocInfo, kSecDocInfo, [&] {
    info->SaveToStream(Out());
    return Out().LastOK;
  });
}

void TznFileOutState::WriteDocStat(const TDocStatRec& rec) {
  WriteMeasuredSection(kDirDocStat, kSecDocStat, [&] { return Out().WriteBuffer(rec.Bytes.data(), rec.Bytes.size()); });
}

void TznFileOutState::WriteIndexAndTrailer() {
  WriteSectionTag(OpeningTag(kSecIndxRec));
  // Taken after the opening tag, so it points at the directory itself. With 399 bytes of
  // directory, a 13-byte tag and the 25-byte trailer to follow, it lies 437 bytes before the end:
  // at 9563 in a file of 10000 bytes.
  trailer_.DirectoryOffset = Out().GetPosition();
  // The directory is copied here; a section written later would not appear in it.
  const TznDirectoryBytes directory = DirectoryToBytes(directory_);
  Check(Out().WriteBuffer(directory.data(), directory.size()));
  WriteSectionTag(ClosingTag(kSecIndxRec));
  const TznFileTrailer::TStoredBytes trailer = trailer_.ToBytes();
  Check(Out().WriteBuffer(trailer.data(), trailer.size()));
}

}  // namespace zn
