#include "document/file/file_out_state.h"

#include <string>
#include <utility>

#include "platform/jpeg_codec.h"

namespace zn {

TznFileOutState::TznFileOutState() : store_(MakeRef<TDataStore>()) {}

bool TznFileOutState::BeginWrite(TDataStream* stream, const std::vector<IznLinkObj*>& objects, TznFileKind kind) {
  if (!stream) return false;
  stream_ = stream;
  trailer_.Kind = kind;
  for (IznLinkObj* obj : objects)
    if (obj) objects_.AddObject(obj, 0, true);
  if (objects_.Objects().empty()) return false;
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
    store_->AbortBlock(std::move(stream));
    return 0;
  }
  const int32_t id = store_->CloseBlock(std::move(stream));
  TDataBlockRef* block = store_->FindBlock(id);
  if (!store_->FlushTo(block, stream_)) {
    Check(false);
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
  Out().BeginBlock();
  const bool wrote = body();
  TDataBlockInfo info = Out().EndBlock();
  if (!wrote) info.OK = 0;
  Check(info.OK == 1);
  directory_[static_cast<size_t>(entry)] = info;
  WriteSectionTag(ClosingTag(word));
}

void TznFileOutState::WriteRawData(bool storeBack) {
  WriteSectionTag(OpeningTag(kSecRawData));
  objects_.WriteObjectStreams(*this, storeBack);
  WriteSectionTag(ClosingTag(kSecRawData));
}

void TznFileOutState::WriteDataRef() {
  WriteMeasuredSection(kDirDataRef, kSecDataRef, [this] { return WriteBlockRecs(Out(), flushed_); });
}

void TznFileOutState::WriteObjList() {
  WriteMeasuredSection(kDirObjList, kSecObjList, [this] { return objects_.WriteObjList(Out()); });
}

void TznFileOutState::WriteUniColors() {
  WriteMeasuredSection(kDirUniClrs, kSecUniClrs, [this] { return Out().WriteInteger(0); });
}

void TznFileOutState::WriteGradients() {
  WriteMeasuredSection(kDirGradnts, kSecGradnts, [this] { return Out().WriteInteger(0); });
}

void TznFileOutState::WriteThumbnail(const TBitmap32* bitmap) {
  if (!bitmap) return;
  std::string jpeg;
  if (!EncodeJpeg(bitmap->Bits(), bitmap->Width(), bitmap->Height(), kThumbnailJpegQuality, jpeg)) return;
  WriteSectionTag(OpeningTag(kSecThumb32));
  TDataBlockInfo& info = directory_[kDirThumb32];
  info.Start = Out().GetPosition();
  const auto size = static_cast<int64_t>(jpeg.size());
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
  trailer_.DirectoryOffset = Out().GetPosition();
  const TznDirectoryBytes directory = DirectoryToBytes(directory_);
  Check(Out().WriteBuffer(directory.data(), directory.size()));
  WriteSectionTag(ClosingTag(kSecIndxRec));
  const TznFileTrailer::TStoredBytes trailer = trailer_.ToBytes();
  Check(Out().WriteBuffer(trailer.data(), trailer.size()));
}

}  // namespace zn
