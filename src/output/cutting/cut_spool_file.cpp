/*
 * Builds, saves and reads a cut spool file: a header, a path of 12-byte records closed by an end
 * record, and an optional preview of 32-bit pixels. Callers fill the header, add contours and
 * perhaps a preview; SaveToFile then assembles the bytes in memory through WriteToStream and puts
 * them on disk in one step. The header holds the preview's offset, so it is written a second time
 * once a preview has followed the path. ReadCutfile goes the other way and checks the offsets
 * before it follows them.
 */
#include "output/cutting/cut_spool_file.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "output/cutting/cut_stream_io.h"
#include "platform/atomic_file.h"

namespace zn {

namespace {

void WriteRecord(TStream& Stream, float X, float Y, uint32_t Op) {
  WriteLE(Stream, X);
  WriteLE(Stream, Y);
  WriteLE(Stream, Op);
}

void WriteRecord(TStream& Stream, TPoint2D P, uint32_t Op) { WriteRecord(Stream, P.X, P.Y, Op); }

}  // namespace

// Order and widths must match ReadFrom field for field, the zero gaps included: 4 bytes of Magic,
// 8 zeros and two 32-bit fields put Reserved20 at byte 20.
void TCutfileHeader::WriteTo(TStream& Stream) const {
  WriteLE(Stream, Magic);
  WriteZeros(Stream, 8);
  WriteLE(Stream, FillRef);
  WriteLE(Stream, JobID);
  WriteLE(Stream, Reserved20);
  WriteLE(Stream, Copies);
  WriteZeros(Stream, 4);
  WriteLE(Stream, Created);
  WriteZeros(Stream, 8);
  WriteLE(Stream, ContourCut);
  WriteRect(Stream, TileRect);
  WriteRect(Stream, CellRect);
  WriteRect(Stream, PathBounds);
  WriteLE(Stream, Color);
  Stream.WriteBuffer(ColorName.data(), ColorName.size());
  Stream.WriteBuffer(SourceName.data(), SourceName.size());
  WriteZeros(Stream, 2);
  WriteLE(Stream, DataOffset);
  WriteLE(Stream, PreviewOffset);
  WriteLE(Stream, PreviewWidth);
  WriteLE(Stream, PreviewHeight);
  WriteZeros(Stream, 84);
}

TCutfileHeader TCutfileHeader::ReadFrom(TStream& Stream) {
  TCutfileHeader H;
  H.Magic = ReadLE<uint32_t>(Stream);
  SkipBytes(Stream, 8);
  H.FillRef = ReadLE<int32_t>(Stream);
  H.JobID = ReadLE<int32_t>(Stream);
  H.Reserved20 = ReadLE<int32_t>(Stream);
  H.Copies = ReadLE<int32_t>(Stream);
  SkipBytes(Stream, 4);
  H.Created = ReadLE<double>(Stream);
  SkipBytes(Stream, 8);
  H.ContourCut = ReadLE<int32_t>(Stream);
  H.TileRect = ReadRect(Stream);
  H.CellRect = ReadRect(Stream);
  H.PathBounds = ReadRect(Stream);
  H.Color = ReadLE<uint32_t>(Stream);
  Stream.ReadBuffer(H.ColorName.data(), H.ColorName.size());
  Stream.ReadBuffer(H.SourceName.data(), H.SourceName.size());
  SkipBytes(Stream, 2);
  H.DataOffset = ReadLE<int32_t>(Stream);
  H.PreviewOffset = ReadLE<int32_t>(Stream);
  H.PreviewWidth = ReadLE<int32_t>(Stream);
  H.PreviewHeight = ReadLE<int32_t>(Stream);
  SkipBytes(Stream, 84);
  return H;
}

TCutfileName MakeCutfileName(std::u16string_view Text) {
  // Zeroed first, so bytes StoreShortString leaves untouched reach the file as zeros.
  TCutfileName Name{};
  StoreShortString(Text, Name.data(), kCutfileNameLength);
  return Name;
}

std::u16string CutfileNameText(const TCutfileName& Name) { return LoadShortString(Name.data(), kCutfileNameLength); }

double CutfileDateTime(std::chrono::system_clock::time_point Time) {
  // 25569 days lie between 30 December 1899 and 1 January 1970.
  const double Seconds = std::chrono::duration<double>(Time.time_since_epoch()).count();
  // Noon on 1 January 1970, 43200 seconds, gives 25569.5; the clock counts in UTC and no time zone
  // is applied.
  return 25569.0 + Seconds / 86400.0;
}

// Takes ownership and returns the index, or -1 for null. A contour without segments is stored, but
// adds nothing to PathBounds and is skipped by WritePath.
int32_t TCutfileData::AddContour(std::unique_ptr<TCutSegContour> Contour) {
  if (!Contour) return -1;
  if (Contour->SegCount() > 0) Header.PathBounds = CutBoundsUnion(Header.PathBounds, Contour->GetBounds());
  FContours.push_back(std::move(Contour));
  return static_cast<int32_t>(FContours.size()) - 1;
}

void TCutfileData::SetPreview(std::unique_ptr<TBitmap32> Bitmap) {
  if (Bitmap.get() == FPreview.get()) return;
  FPreview = std::move(Bitmap);
  Header.PreviewWidth = FPreview ? FPreview->Width() : 0;
  Header.PreviewHeight = FPreview ? FPreview->Height() : 0;
}

// Two joined lines of an open contour 3 in object 1 become start (3, 1), move, line, line and the
// end record: 5 x 12 = 60 bytes. A curve adds a control record before its end point. False means
// there were no contours and nothing was written.
bool TCutfileData::WritePath(TStream& Stream) const {
  if (FContours.empty()) return false;
  int32_t LastNumber = -2147483647;
  for (const auto& Contour : FContours) {
    if (Contour->SegCount() == 0) continue;
    // Pieces cut from one contour share its number and its start record.
    if (Contour->ContourNumber != LastNumber)
      WriteRecord(Stream, float(Contour->ContourNumber), float(Contour->ObjectIndex),
                  Contour->Closed ? kCutOpClosedStart : kCutOpOpenStart);
    // Only the number last written is remembered, so pieces of one contour share a start record
    // just when they follow each other.
    LastNumber = Contour->ContourNumber;
    // Starts afresh for each piece, which therefore begins with a move; a gap inside a piece is
    // bridged by a line record to the next start.
    TPoint2D PreviousEnd{0, 0};
    bool First = true;
    for (const TCutSeg& Seg : Contour->Segments()) {
      if (First)
        WriteRecord(Stream, Seg.StartPt, kCutOpMove);
      else if (!CutPointsMeet(Seg.StartPt, PreviousEnd))
        WriteRecord(Stream, Seg.StartPt, kCutOpLine);
      if (!Seg.IsLine) WriteRecord(Stream, Seg.CtrlPt, kCutOpControl);
      WriteRecord(Stream, Seg.EndPt, kCutOpLine);
      PreviousEnd = Seg.EndPt;
      First = false;
    }
  }
  WriteRecord(Stream, 0, 0, kCutOpEnd);
  return true;
}

bool TCutfileData::WritePreview(TStream& Stream) {
  if (!FPreview) {
    Header.PreviewWidth = 0;
    Header.PreviewHeight = 0;
    return true;
  }
  // Widened before multiplying, since the product of two 32-bit sides may not fit 32 bits.
  const int64_t Count = int64_t(FPreview->Width()) * FPreview->Height();
  const TColor32* Pixels = FPreview->Bits();
  for (int64_t K = 0; K < Count; ++K) WriteLE(Stream, static_cast<uint32_t>(Pixels[K]));
  Header.PreviewWidth = FPreview->Width();
  Header.PreviewHeight = FPreview->Height();
  return true;
}

bool TCutfileData::WriteToStream(TStream* Stream, bool WithPath) {
  if (Stream == nullptr) return false;
  Header.Magic = kCutfileMagic;
  // A larger offset stays and is padded up to; a smaller one would put the path over the header.
  Header.DataOffset = std::max(Header.DataOffset, kCutfileHeaderSize);
  if (!FPreview) Header.PreviewOffset = 0;
  try {
    const int64_t HeaderStart = Stream->GetPosition();
    Header.WriteTo(*Stream);
    if (!WithPath) return true;
    // A stream shorter than the path's offset is padded up to it.
    const int64_t Size = Stream->Seek(0, soEnd);
    if (Size < Header.DataOffset) WriteZeros(*Stream, Header.DataOffset - Size);
    // Offsets count from the beginning of the stream, not from HeaderStart.
    Stream->Seek(Header.DataOffset, soBeginning);
    if (!WritePath(*Stream)) return false;
    if (!FPreview) return true;
    // Known only now that the path is written, hence the second header write below, after which
    // the stream returns to the end of the preview.
    Header.PreviewOffset = static_cast<int32_t>(Stream->GetPosition());
    if (!WritePreview(*Stream)) return false;
    const int64_t PreviewEnd = Stream->GetPosition();
    Stream->Seek(HeaderStart, soBeginning);
    Header.WriteTo(*Stream);
    Stream->Seek(PreviewEnd, soBeginning);
    return true;
  } catch (const EWriteError&) {
    return false;
  }
}

// The bytes are assembled in memory first, so a failure on the way there returns false before the
// file itself is touched.
bool TCutfileData::SaveToFile(const std::filesystem::path& FileName, bool Overwrite) {
  FFileName = FileName;
  std::error_code Error;
  TMemoryStream Bytes;
  const bool Exists = std::filesystem::is_regular_file(FileName, Error);
  if (Exists && !Overwrite) {
    // Keep the existing path and preview; only the header is replaced.
    std::ifstream Old(FileName, std::ios::binary);
    const std::vector<uint8_t> Existing((std::istreambuf_iterator<char>(Old)),
                                        std::istreambuf_iterator<char>());
    if (Old.bad()) return false;
    Bytes.Write(Existing.data(), static_cast<int64_t>(Existing.size()));
    // Back to the start, so the new header overwrites the old one in place and the bytes behind it
    // stay.
    Bytes.SetPosition(0);
    if (!WriteToStream(&Bytes, false)) return false;
  } else {
    if (FileName.has_parent_path()) {
      std::filesystem::create_directories(FileName.parent_path(), Error);
      if (Error) return false;
    }
    if (!WriteToStream(&Bytes, true)) return false;
  }
  // The spooler only picks up names ending in the spool extension; the file
  // is written under a temporary name beside it and renamed into place, so a
  // half-written file never meets the spooler.
  try {
    const std::vector<uint8_t>& Written = Bytes.Bytes();
    WriteFileAtomic(FileName.string(),
                    std::string_view(reinterpret_cast<const char*>(Written.data()), Written.size()));
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

TCutfileContents ReadCutfile(TStream& Stream) {
  TCutfileContents Contents;
  const int64_t Size = Stream.GetSize();
  Stream.SetPosition(0);
  Contents.Header = TCutfileHeader::ReadFrom(Stream);
  const TCutfileHeader& H = Contents.Header;
  if (H.Magic != kCutfileMagic) throw EReadError("Not a cut spool file");
  if (H.DataOffset < kCutfileHeaderSize || H.DataOffset > Size)
    throw EReadError("Cut spool file path offset out of range");
  Stream.SetPosition(H.DataOffset);
  for (;;) {
    // Checked before each record, so a path lacking its end record is reported when fewer than 12
    // bytes remain.
    if (Stream.Remaining() < 12) throw EReadError("Cut spool file path has no end");
    TCutfileRecord Record;
    Record.X = ReadLE<float>(Stream);
    Record.Y = ReadLE<float>(Stream);
    Record.Op = ReadLE<uint32_t>(Stream);
    Contents.Records.push_back(Record);
    if (Record.Op == kCutOpEnd) break;
  }
  if (H.PreviewOffset == 0) return Contents;
  // DataOffset has already passed its lower limit, so the last comparison also rejects a negative
  // PreviewOffset.
  if (H.PreviewWidth < 0 || H.PreviewHeight < 0 || H.PreviewOffset < H.DataOffset)
    throw EReadError("Cut spool file preview out of range");
  // Dividing the room avoids the overflow that Count * 4 could have. With 100 bytes left 25 pixels
  // fit: 5 x 5 passes and 5 x 6 throws, before the pixel array is sized.
  const int64_t Count = int64_t(H.PreviewWidth) * H.PreviewHeight;
  if (H.PreviewOffset > Size || Count > (Size - H.PreviewOffset) / 4)
    throw EReadError("Cut spool file preview out of range");
  Stream.SetPosition(H.PreviewOffset);
  Contents.PreviewPixels.resize(static_cast<size_t>(Count));
  for (uint32_t& Pixel : Contents.PreviewPixels) Pixel = ReadLE<uint32_t>(Stream);
  return Contents;
}

}  // namespace zn
