// The raster pass: the image blocks of an Illustrator file. A block reads
//   %AI5_BeginRaster
//   ... XG / ... Xh
//   [a b c d tx ty] llx lly urx ury width height bits channels . . 0 mask XF
//   %%BeginData: ...
//   ... XI
//   hexadecimal samples, up to the %AI5_EndRaster line
// and every size is checked before any sample memory is taken.
#include <array>

#include "import/ai/ai_pass_loaders.h"

namespace zn {
namespace {

bool ReadHeader(const TaiAtomList& atoms, TAiRawImage& image) {
  if (atoms.Count() != 13 || atoms.GetKind(0) != akArray) return false;
  std::array<float, 12> n{};
  for (int32_t i = 1; i <= 12; ++i)
    if (atoms.GetKind(i) != akNumber || !atoms.GetAtom(i)->GetFloat(n[size_t(i - 1)])) return false;
  if (n[10] != 0) return false;  // binary samples are not read
  const TAiAtom& array = *atoms.GetAtom(0);
  std::array<float, 6> m{};
  if (array.GetCount() != 6) return false;
  for (int32_t i = 0; i < 6; ++i)
    if (array.GetItemKind(i) != akNumber || !array.GetItemFloat(i, m[size_t(i)])) return false;
  image.Matrix = {m[4], m[5], m[0], m[1], m[2], m[3]};
  image.Bounds = {n[0], n[1], n[2], n[3]};
  if (!atoms.GetAtom(5)->GetInt(image.Width) || !atoms.GetAtom(6)->GetInt(image.Height) ||
      !atoms.GetAtom(7)->GetInt(image.BitsPerComponent) || !atoms.GetAtom(8)->GetInt(image.Channels))
    return false;
  image.IsMask = n[11] > 0;
  return image.Width > 0 && image.Height > 0 && image.BitsPerComponent == 8 &&
         (image.Channels == 1 || image.Channels == 3 || image.Channels == 4);
}

// The image of the block from line Begin to line End, or false.
bool ReadRaster(const TAIStream& stream, int32_t begin, int32_t end, TAiRawImage& image) {
  if (!stream.LineEndsWith(begin + 1, "XG") || !stream.LineEndsWith(begin + 2, "Xh") ||
      !stream.LineStartsWith(begin + 4, "%%BeginData:") || !stream.LineEndsWith(begin + 5, "XI"))
    return false;
  const std::unique_ptr<TaiAtomList> header = stream.ParseLine(begin + 3);
  if (!header || !ReadHeader(*header, image)) return false;
  const int64_t size = int64_t(image.Width) * image.Height * image.Channels;
  if (size > kAiMaxRasterBytes) return false;
  const int32_t first = stream.LineStart(begin + 6), last = stream.LineStart(end) - 1;
  // Two digits per byte: a block too short for its samples is refused
  // before their memory is taken.
  if (first < 0 || end <= begin + 6 || int64_t(last) - first + 1 < 2 * size) return false;
  image.Data.assign(size_t(size), 0);
  return stream.ReadHexBytes(first, last, image.Data);
}

}  // namespace

void AiLoadRasters(const TAIStream& stream, TAIPrimList& prims, int32_t first, int32_t last, bool flipped) {
  int32_t from = std::max(first, prims.FirstLine());
  const int32_t to = std::min(last, prims.LastLine());
  while (from <= to) {
    const int32_t begin = stream.FindLine(from, to, "%AI5_BeginRaster");
    if (begin < 0) return;
    const int32_t end = stream.FindLine(begin + 1, to, "%AI5_EndRaster");
    if (end < 0) return;
    TAiRawImage image;
    if (ReadRaster(stream, begin, end, image)) prims.Put(begin, std::make_unique<TAiPrimImage>(image, flipped));
    from = end + 1;
  }
}

}  // namespace zn
