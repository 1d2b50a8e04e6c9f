#pragma once
// TznDocFileReader: reads a container file from its trailer: the directory
// first, then each section through its directory entry. Every offset and
// length read from the file is checked against the stream before it is
// used, and each section is read through a window over its own bytes.
#include <cstdint>
#include <memory>

#include "document/doc_stat_rec.h"
#include "document/file/file_layout.h"
#include "document/info/doc_info.h"
#include "document/persist/obj_list_reader.h"
#include "foundation/release_obj.h"

namespace zn {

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

  bool Opened() const { return opened_; }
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
  TReleaseList<TObjDataRef> records_;
  TznFileTrailer trailer_;
  TznDirectory directory_{};
};

}  // namespace zn
