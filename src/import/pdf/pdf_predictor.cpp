/*
 * Turns the bytes of a predicted stream back into plain rows. UndoPdfPredictor checks the
 * parameters and works out the row and pixel sizes, then the PNG or the TIFF pass rebuilds the
 * bytes. Both passes run left to right, because a byte may depend on the rebuilt pixel to its
 * left; the PNG pass also needs the rebuilt row above.
 */
#include "import/pdf/pdf_predictor.h"

#include <cstdlib>
#include <vector>

#include "import/pdf/pdf_atoms.h"

namespace zn {
namespace {

constexpr int32_t kTiffPredictor = 2;
constexpr int32_t kFirstPngPredictor = 10;
constexpr int32_t kLastPngPredictor = 15;
constexpr int32_t kMaxColors = 32;
constexpr int32_t kMaxColumns = 1 << 24;

// On a tie a (left) wins over b (above), and b over c (above left), as PNG demands. With a = 10, b
// = 20, c = 15, p is 15, so c at distance 0 is picked.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

void UndoPng(std::string& data, size_t rowBytes, size_t pixelBytes) {
  std::string out;
  out.reserve(data.size());
  std::vector<uint8_t> prior(rowBytes, 0), row(rowBytes);
  for (size_t pos = 0; pos + 1 + rowBytes <= data.size(); pos += 1 + rowBytes) {
    const uint8_t type = static_cast<uint8_t>(data[pos]);
    if (type > 4) throw EPdfError("PDF_Filters: bad PNG row filter");
    for (size_t i = 0; i < rowBytes; ++i) {
      const int x = static_cast<uint8_t>(data[pos + 1 + i]);
      const int a = i >= pixelBytes ? row[i - pixelBytes] : 0;
      const int b = prior[i];
      const int c = i >= pixelBytes ? prior[i - pixelBytes] : 0;
      // Sums are made in int and cut to a byte on storing: 250 + 10 gives 4, while for type 3 the
      // bytes 200 and 100 average to 150.
      int value = x;
      if (type == 1) value = x + a;
      if (type == 2) value = x + b;
      if (type == 3) value = x + (a + b) / 2;
      if (type == 4) value = x + Paeth(a, b, c);
      row[i] = static_cast<uint8_t>(value);
    }
    out.append(reinterpret_cast<const char*>(row.data()), rowBytes);
    prior.swap(row);
  }
  data = std::move(out);
}

// Horizontal differencing of 8-bit components only: other depths are rare
// enough in PDF files that they are left as they are.
void UndoTiff(std::string& data, size_t rowBytes, size_t pixelBytes) {
  // With one colour, the bytes 10, 5, 251 become 10, 15, 10; the first pixel of a row stands as it
  // is.
  for (size_t row = 0; row + rowBytes <= data.size(); row += rowBytes)
    for (size_t i = pixelBytes; i < rowBytes; ++i)
      data[row + i] = static_cast<char>(static_cast<uint8_t>(data[row + i]) +
                                        static_cast<uint8_t>(data[row + i - pixelBytes]));
}

}  // namespace

void UndoPdfPredictor(const TPdfPredictor& params, std::string& data) {
  if (params.Predictor < kTiffPredictor) return;
  const bool png = params.Predictor >= kFirstPngPredictor && params.Predictor <= kLastPngPredictor;
  if (!png && params.Predictor != kTiffPredictor) throw EPdfError("PDF_Filters: unknown predictor");
  const int32_t bits = params.BitsPerComponent;
  if (params.Colors < 1 || params.Colors > kMaxColors || params.Columns < 1 || params.Columns > kMaxColumns ||
      (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16))
    throw EPdfError("PDF_Filters: bad predictor parameters");
  const size_t bitsPerPixel = static_cast<size_t>(params.Colors) * static_cast<size_t>(bits);
  // Rounded up, so that three 1-bit colours still look back one whole byte.
  const size_t pixelBytes = (bitsPerPixel + 7) / 8;
  const size_t rowBytes = (bitsPerPixel * static_cast<size_t>(params.Columns) + 7) / 8;
  if (png) {
    UndoPng(data, rowBytes, pixelBytes);
  } else if (bits == 8) {
    UndoTiff(data, rowBytes, pixelBytes);
  }
}

}  // namespace zn
