#include "shell/file_dialog/clip_art_preview.h"

#include <algorithm>
#include <limits>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap_shrink.h"
#include "foundation/stream/guarded_stream_io.h"
#include "foundation/stream/stream.h"
#include "foundation/stream/zlib_codec.h"
#include "geometry/affine_matrix.h"
#include "platform/file_bytes.h"

namespace zn {

namespace {

// The smallest record: the fixed fields and one point.
constexpr size_t kFixedRecordBytes = 4 + 1 + 4 + 4 + 4 + 4 + 4;
constexpr size_t kBytesPerPoint = 1 + 2 + 2;

constexpr TRect2D kEmptyBox{float(1u << 31), float(1u << 31), -float(1u << 31), -float(1u << 31)};

uint32_t U32At(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
  return value;
}

void Grow(TRect2D& box, const TRect2D& other) {
  box.Left = std::min(box.Left, other.Left);
  box.Top = std::min(box.Top, other.Top);
  box.Right = std::max(box.Right, other.Right);
  box.Bottom = std::max(box.Bottom, other.Bottom);
}

bool ColorUsed(uint32_t code) { return code >= 0x10000000 && code <= 0x10FFFFFF; }
QColor ColorOf(uint32_t code) { return QColor(int(code >> 16 & 0xFF), int(code >> 8 & 0xFF), int(code & 0xFF)); }

class TBodyReader {
 public:
  explicit TBodyReader(const std::string& body) { stream_.Write(body.data(), int64_t(body.size())); stream_.SetPosition(0); }

  // One record; false when it fails (the reading ends there).
  bool ReadPath(TRawGDIPathStream& path) {
    return GuardedRead([&] {
      if (size_t(stream_.Remaining()) < kFixedRecordBytes) return false;
      if (ReadLE<uint32_t>(stream_) != kClipPathTag) return false;
      path.Flag = ReadLE<uint8_t>(stream_);
      path.FillColor = ReadLE<uint32_t>(stream_);
      path.PenColor = ReadLE<uint32_t>(stream_);
      path.Width = ReadLE<float>(stream_);
      const int32_t count = ReadLE<int32_t>(stream_);
      if (count < 1 || count > kMaxClipPathPoints) return false;
      const size_t n = size_t(count);
      if (size_t(stream_.Remaining()) < n * kBytesPerPoint + 4) return false;
      TPackedPathData packed;
      packed.Types.resize(n);
      stream_.ReadBuffer(packed.Types.data(), int64_t(n));
      packed.X.resize(n);
      for (uint16_t& x : packed.X) x = ReadLE<uint16_t>(stream_);
      packed.Y.resize(n);
      for (uint16_t& y : packed.Y) y = ReadLE<uint16_t>(stream_);
      if (ReadLE<int32_t>(stream_) != 0) return false;
      packed.Unpack(path);
      return true;
    });
  }

 private:
  TMemoryStream stream_;
};

QPainterPath DevicePath(const TRawGDIPathStream& path, const TAffineMatrix& m) {
  QPainterPath device;
  device.setFillRule(Qt::OddEvenFill);
  QPointF bezier[3];
  int pending = 0;
  for (size_t i = 0; i < path.Points.size(); ++i) {
    const TPoint2D p = AffineTransformPt(m, path.Points[i]);
    const QPointF q(p.X, p.Y);
    switch (path.Types[i] & 0x7F) {
      case 0: device.moveTo(q); pending = 0; break;
      case 1: device.lineTo(q); break;
      case 3:
        bezier[pending++] = q;
        if (pending == 3) {
          device.cubicTo(bezier[0], bezier[1], bezier[2]);
          pending = 0;
        }
        break;
      default: break;
    }
    if (path.Types[i] & 0x80) device.closeSubpath();
  }
  return device;
}

}  // namespace

TRect2D TRawGDIPathStream::Bounds() const {
  TRect2D box = kEmptyBox;
  for (const TPoint2D& p : Points) Grow(box, {p.X, p.Y, p.X, p.Y});
  return box;
}

void TPackedPathData::Unpack(TRawGDIPathStream& path) const {
  const size_t n = Types.size();
  path.Types.resize(n);
  path.Points.resize(n);
  uint8_t type = 0;
  uint16_t x = 0, y = 0;
  for (size_t i = 0; i < n; ++i) {
    type = i == 0 ? Types[i] : uint8_t(type + Types[i]);
    x = i == 0 ? X[i] : uint16_t(x + X[i]);
    y = i == 0 ? Y[i] : uint16_t(y + Y[i]);
    path.Types[i] = type;
    path.Points[i] = {float(x * 200.0 / 65535.0), float(y * 200.0 / 65535.0)};
  }
}

std::vector<TRawGDIPathStream> ReadClipPaths(std::string_view bytes) {
  std::vector<TRawGDIPathStream> paths;
  if (bytes.size() < kClipHeaderSize || U32At(bytes, 0) != kClipFileMagic) return paths;
  const int32_t count = int32_t(U32At(bytes, 12));
  if (count < 1) return paths;
  const std::string_view compressed = bytes.substr(kClipHeaderSize);
  const size_t limit = std::min(kMaxClipBodyBytes, compressed.size() * kMaxInflateRatio);
  std::string body;
  if (InflateBounded(compressed, limit, body) == TInflateResult::irDamaged) return paths;
  TBodyReader reader(body);
  for (int32_t i = 0; i < count; ++i) {
    TRawGDIPathStream path;
    if (!reader.ReadPath(path)) break;
    paths.push_back(std::move(path));
  }
  return paths;
}

std::vector<TRawGDIPathStream> LoadClipPaths(const std::string& fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return {};
  return ReadClipPaths(bytes);
}

TBitmap32 RenderClipPaths(const std::vector<TRawGDIPathStream>& paths, int32_t size) {
  TBitmap32 bitmap;
  if (size < 1 || size > kMaxClipPreviewSize * 4) return bitmap;
  bitmap.SetSize(size, size);
  QImage image = WrapBitmap(bitmap);
  image.fill(Qt::white);
  TRect2D box = kEmptyBox;
  for (const TRawGDIPathStream& path : paths) Grow(box, path.Bounds());
  const double width = double(box.Right) - box.Left, height = double(box.Bottom) - box.Top;
  if (paths.empty() || width < 0 || height < 0) return bitmap;
  const double scale = std::min((size - 4) / std::max(width, 1e-6), (size - 4) / std::max(height, 1e-6));
  const float w = float(width * scale), h = float(height * scale);
  const TRect2D target{(size - w) / 2, (size - h) / 2, (size + w) / 2, (size + h) / 2};
  TAffineMatrix m;
  AffineRectToRect(box, target, m);
  QPainter canvas(&image);
  for (const TRawGDIPathStream& path : paths) {
    const bool fill = ColorUsed(path.FillColor), stroke = ColorUsed(path.PenColor);
    if (!fill && !stroke) continue;
    canvas.setBrush(fill ? QBrush(ColorOf(path.FillColor)) : QBrush(Qt::NoBrush));
    canvas.setPen(stroke ? QPen(ColorOf(path.PenColor), 0) : QPen(Qt::NoPen));
    canvas.drawPath(DevicePath(path, m));
  }
  return bitmap;
}

std::unique_ptr<TBitmap32> RenderClipBytes(std::string_view bytes, int32_t size, bool supersample) {
  const std::vector<TRawGDIPathStream> paths = ReadClipPaths(bytes);
  if (paths.empty() || size < 1 || size > kMaxClipPreviewSize) return nullptr;
  TBitmap32 drawn = RenderClipPaths(paths, supersample ? size * 4 : size);
  return std::make_unique<TBitmap32>(supersample ? ShrinkBy4(drawn) : std::move(drawn));
}

std::unique_ptr<TBitmap32> RenderClipFile(const std::string& fileName, int32_t size, bool supersample) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return nullptr;
  return RenderClipBytes(bytes, size, supersample);
}

}  // namespace zn
