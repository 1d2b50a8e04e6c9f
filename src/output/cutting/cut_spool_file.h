#pragma once
// The cut spool file: one tile of one colour of a cut job, read by the
// separate cut spooler program that drives the plotter. A fixed 288-byte
// header, the knife path as 12-byte point records, then optionally the
// preview of a print-and-cut page. Every byte is part of the interface with
// that program.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/stream/stream.h"
#include "output/cutting/cut_seg_contour.h"

namespace zn {

inline constexpr uint32_t kCutfileMagic = 0x65843399;
inline constexpr int32_t kCutfileHeaderSize = 288;
inline constexpr int32_t kCutfileNameLength = 40;

// Point record operations.
inline constexpr uint32_t kCutOpClosedStart = 0;
inline constexpr uint32_t kCutOpOpenStart = 0x10000;
inline constexpr uint32_t kCutOpMove = 1;
inline constexpr uint32_t kCutOpLine = 2;
inline constexpr uint32_t kCutOpControl = 3;
inline constexpr uint32_t kCutOpEnd = 7;

// A length byte and up to 40 Windows-1252 characters; the bytes after the
// text carry no meaning.
using TCutfileName = std::array<uint8_t, kCutfileNameLength + 1>;

struct TCutfileHeader {
  uint32_t Magic = kCutfileMagic;
  int32_t FillRef = 0;
  int32_t JobID = 0;
  int32_t Reserved20 = 0;
  int32_t Copies = 0;
  double Created = 0;  // days since 30 December 1899, time of day as fraction
  int32_t ContourCut = 0;
  TRect2D TileRect;
  TRect2D CellRect;
  TRect2D PathBounds = kEmptyCutBounds;
  uint32_t Color = 0;  // ARGB
  TCutfileName ColorName{};
  TCutfileName SourceName{};
  int32_t DataOffset = kCutfileHeaderSize;
  int32_t PreviewOffset = 0;
  int32_t PreviewWidth = 0;
  int32_t PreviewHeight = 0;

  void WriteTo(TStream& Stream) const;
  // Throws EReadError on a short stream.
  static TCutfileHeader ReadFrom(TStream& Stream);
};

// UTF-16 text cut to 40 characters in Windows-1252, "?" for a character the
// code page lacks.
TCutfileName MakeCutfileName(std::u16string_view Text);
std::u16string CutfileNameText(const TCutfileName& Name);

// The time as days since 30 December 1899 with the time of day as fraction.
double CutfileDateTime(std::chrono::system_clock::time_point Time);

class TCutfileData {
 public:
  TCutfileHeader Header;

  // Takes ownership; returns the contour's index.
  int32_t AddContour(std::unique_ptr<TCutSegContour> Contour);
  const TCutSegContourList& Contours() const { return FContours; }
  // Replaces the preview (null for none) and records its size in the header.
  void SetPreview(std::unique_ptr<TBitmap32> Bitmap);
  const TBitmap32* Preview() const { return FPreview.get(); }
  TCutfileHeader* GetHeader() { return &Header; }
  const std::filesystem::path& FileName() const { return FFileName; }

  // Header, then (WithPath) path and preview. False on any short write, and
  // for a path without contours.
  bool WriteToStream(TStream* Stream, bool WithPath);
  // A new or overwritten file is written under a temporary name in the same
  // folder and then renamed, so the spooler never sees half a file. Without
  // Overwrite an existing file keeps everything after its header.
  bool SaveToFile(const std::filesystem::path& FileName, bool Overwrite);

 private:
  bool WritePath(TStream& Stream) const;
  bool WritePreview(TStream& Stream);

  std::filesystem::path FFileName;
  TCutSegContourList FContours;
  std::unique_ptr<TBitmap32> FPreview;
};

// One point record as read back.
struct TCutfileRecord {
  float X = 0;
  float Y = 0;
  uint32_t Op = 0;
  friend bool operator==(const TCutfileRecord&, const TCutfileRecord&) = default;
};

// A spool file as read back: its header, its point records up to and
// including the end record, and its preview pixels.
struct TCutfileContents {
  TCutfileHeader Header;
  std::vector<TCutfileRecord> Records;
  std::vector<uint32_t> PreviewPixels;
};

// Reads a whole spool file; throws EReadError for bytes that are not one
// (wrong magic, offsets or sizes outside the file, a path without its end).
TCutfileContents ReadCutfile(TStream& Stream);

}  // namespace zn
