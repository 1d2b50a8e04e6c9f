#include "platform/jpeg_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zn {
namespace {

// A JPEG of a small picture whose frame header then declares Width x Height.
std::string JpegDeclaring(uint16_t width, uint16_t height) {
  std::vector<uint32_t> pixels(32 * 16, 0xFF336699u);
  std::string bytes;
  EXPECT_TRUE(EncodeJpeg(pixels.data(), 32, 16, 90, bytes));
  const size_t frame = bytes.find("\xFF\xC0");
  EXPECT_NE(frame, std::string::npos);
  // Marker, length, precision, then height and width, high byte first.
  bytes[frame + 5] = char(height >> 8);
  bytes[frame + 6] = char(height);
  bytes[frame + 7] = char(width >> 8);
  bytes[frame + 8] = char(width);
  return bytes;
}

TEST(JpegCodec, DecodesWhatItEncodes) {
  const std::string bytes = JpegDeclaring(32, 16);
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
  std::string error;
  ASSERT_TRUE(DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1 << 20, pixels, width, height,
                         error))
      << error;
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 16);
  EXPECT_EQ(pixels.size(), 32u * 16u);
}

TEST(JpegCodec, RefusesAHeaderDeclaringMorePixelsThanItsBytesCanHold) {
  // A few hundred bytes that claim 60000 x 600 pixels: within the limit
  // given, but no real JPEG codes that many pixels in so few bytes.
  const std::string bytes = JpegDeclaring(60000, 600);
  std::vector<uint32_t> pixels{1, 2, 3};
  int32_t width = -1, height = -1;
  std::string error;
  EXPECT_FALSE(DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), int64_t{1} << 30, pixels,
                          width, height, error));
  EXPECT_EQ(error, "JPEG data too short for its picture");
  EXPECT_EQ(pixels.size(), 3u) << "outputs untouched";
  EXPECT_EQ(width, -1);
}

}  // namespace
}  // namespace zn
