#pragma once
// TStandardFileViewer: which files get which thumbnail, and the thumbnails
// themselves, read straight from the files: the picture stored in a native
// document, the preview bitmap of an older-version file, a clip-art file's
// paths drawn, or the image itself reduced.
//
// Every reader answers null for a missing, short, damaged or unreadable
// file and never throws; none of them reports anything. All of them may run
// on any thread: they share nothing but the constant kind table.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <QImage>

#include "drawing/thumbnails/older_file_preview.h"
#include "drawing/thumbnails/thumbnail_frame.h"
#include "foundation/bitmap/bitmap32.h"

namespace zn {

// File kinds: 0 no such file, 2 no thumbnail; the others name their source.
enum TFileKind : int32_t {
  fkMissing = 0,
  fkOther = 2,
  fkDocument = 3,  // thumbnail stored in the native file
  fkOlder = 4,     // preview bitmap stored in an older-version file
  fkClipArt = 5,   // paths of a clip-art file
  fkImage = 6,     // a picture file
};

// Clip-art files larger than this are not read.
inline constexpr int64_t kMaxThumbnailSourceBytes = int64_t(256) << 20;

class TStandardFileViewer {
 public:
  TStandardFileViewer();

  // fkMissing when FileName does not exist, fkOther when its extension is
  // not in the table.
  int32_t GetFileKind(const std::string& fileName) const;
  // The framed Size x Size thumbnail (the raw picture when Size is 0); null
  // when the file gives none.
  std::unique_ptr<TBitmap32> GetThumbnail(const std::string& fileName, int32_t size) const;
  // The picture file (reduced on reading, keeping its proportions, where the
  // format can when SizeHint is above 0); transparent parts show on light
  // grey. A null image when it cannot be read.
  static QImage LoadImage(const std::string& fileName, int32_t sizeHint);

 private:
  std::map<std::string, int32_t> kinds_;
};

// The document's stored thumbnail; the grey "?" picture when the directory
// holds no thumbnail; null for no native file or a damaged picture.
std::unique_ptr<TBitmap32> ReadDocThumbnail(const std::string& fileName);

}  // namespace zn
