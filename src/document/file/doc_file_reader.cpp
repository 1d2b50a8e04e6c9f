/*
 * Opens a container from its end: the fixed-size trailer gives the directory's offset, and the
 * directory gives the start and length of each section. A successful open has to come first,
 * because SeekSection refuses while the reader is closed and the section reads go through it. The
 * stream is only borrowed, so it must stay alive until Close or the next open.
 */
#include "document/file/doc_file_reader.h"

#include "document/file/stream_window.h"

namespace zn {

// Runs at the start of each open as well, so a failed open leaves no entries from an earlier
// stream. TextureFolders is kept.
void TznDocFileReader::Close() {
  opened_ = false;
  stream_ = nullptr;
  records_.ReleaseAll();
  textureRefs_.ReleaseAll();
  fontRecords_.clear();
  trailer_ = {};
  trailer_.Magic = 0;  // no trailer read
  directory_ = {};
}

bool TznDocFileReader::OpenDocumentStream(TDataStream* stream) {
  Close();
  stream_ = stream;
  if (!stream) return false;
  const int64_t size = stream->GetSize();
  if (size < static_cast<int64_t>(TznFileTrailer::kStoredSize)) return false;
  stream->SetPosition(size - static_cast<int64_t>(TznFileTrailer::kStoredSize));
  TznFileTrailer::TStoredBytes trailer;
  if (!stream->ReadBuffer(trailer.data(), trailer.size())) return false;
  // Stored before the magic is tested and kept on a later failure; LoadDocumentStream reads Magic
  // to choose its error message.
  trailer_ = TznFileTrailer::FromBytes(trailer);
  if (trailer_.Magic != kTrailerMagic) return false;
  const int64_t offset = trailer_.DirectoryOffset;
  if (offset < 0 || offset > size - static_cast<int64_t>(kDirectorySize)) return false;
  stream->SetPosition(offset);
  TznDirectoryBytes directory;
  if (stream->GetPosition() != offset || !stream->ReadBuffer(directory.data(), directory.size())) return false;
  directory_ = DirectoryFromBytes(directory);
  opened_ = true;
  return true;
}

bool TznDocFileReader::SeekSection(TznDirectoryIndex entry) {
  if (!opened_ || !stream_) return false;
  const TDataBlockInfo& info = directory_[static_cast<size_t>(entry)];
  // The length is subtracted from the size so that a huge Start cannot overflow a sum. In a stream
  // of 1000 bytes with Length 300, Start 700 passes and 701 fails.
  if (info.Length <= 0 || info.Start <= 0 || info.Start > stream_->GetSize() - info.Length) return false;
  stream_->SetPosition(info.Start);
  return stream_->GetPosition() == info.Start;
}

std::unique_ptr<TDataStream> TznDocFileReader::SectionStream(TznDirectoryIndex entry) {
  if (!SeekSection(entry)) return nullptr;
  const TDataBlockInfo& info = directory_[static_cast<size_t>(entry)];
  return std::make_unique<TDataStream>(std::make_unique<TStreamWindow>(*stream_->Stream(), info.Start, info.Length),
                                       stream_->FileID);
}

bool TznDocFileReader::ReadObjList() {
  if (!SeekSection(kDirObjList)) return false;
  const TDataBlockInfo& info = directory_[kDirObjList];
  // The qualifier is needed because the member of the same name hides the free function.
  return zn::ReadObjList(stream_, info.Start, info.Length, records_);
}

std::unique_ptr<TReleaseList<TZnLink>> TznDocFileReader::BuildLinks(IDataBlockServer* server) {
  return zn::BuildLinks(records_, server);
}

TRef<TznDocInfo> TznDocFileReader::ReadDocInfo() {
  std::unique_ptr<TDataStream> section = SectionStream(kDirDocInfo);
  if (!section) return nullptr;
  auto info = MakeRef<TznDocInfo>();
  try {
    if (info->LoadFromStream(*section)) return info;
  } catch (const std::exception&) {
    // A short read inside the block: the section is unusable.
  }
  return nullptr;
}

bool TznDocFileReader::ReadDocStat(TDocStatRec& rec) {
  std::unique_ptr<TDataStream> section = SectionStream(kDirDocStat);
  TDocStatRec::TBytes bytes;
  if (!section || !section->ReadBuffer(bytes.data(), bytes.size())) return false;
  rec.Bytes = bytes;
  return true;
}

}  // namespace zn
