#include "platform/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace zn {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the set-up point of the running call. The code
// between setjmp and a possible longjmp keeps no C++ object that needs a
// destructor; buffers are owned outside and freed afterwards.
struct TJpegError {
  jpeg_error_mgr Mgr;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->Message);
  std::longjmp(err->Jump, 1);
}

// Warnings about damaged data stay quiet: the caller sees the result.
void Silent(j_common_ptr) {}

void InitError(TJpegError& err) {
  jpeg_std_error(&err.Mgr);
  err.Mgr.error_exit = JumpOnError;
  err.Mgr.output_message = Silent;
  err.Message[0] = 0;
}

// Pixels in memory are little-endian $AARRGGBB words: bytes B, G, R, A.
constexpr J_COLOR_SPACE kPixelSpace = JCS_EXT_BGRA;

bool Encode(const uint32_t* pixels, int32_t width, int32_t height, int32_t quality, unsigned char** buffer,
            unsigned long* size) {
  jpeg_compress_struct cinfo;
  TJpegError err;
  InitError(err);
  cinfo.err = &err.Mgr;
  if (setjmp(err.Jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buffer, size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 4;
  cinfo.in_color_space = kPixelSpace;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(pixels + size_t(cinfo.next_scanline) * width));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

enum TDecodeStep { dsFailed, dsSized, dsDone };

// First call with Pixels null: reads the header and gives the size. Second
// call with room for the pixels: decodes them.
TDecodeStep Decode(const uint8_t* data, size_t size, uint32_t* pixels, uint32_t* width, uint32_t* height,
                   char* message) {
  jpeg_decompress_struct cinfo;
  TJpegError err;
  InitError(err);
  cinfo.err = &err.Mgr;
  if (setjmp(err.Jump)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.Message);
    jpeg_destroy_decompress(&cinfo);
    return dsFailed;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  if (!pixels) {
    *width = cinfo.image_width;
    *height = cinfo.image_height;
    jpeg_destroy_decompress(&cinfo);
    return dsSized;
  }
  cinfo.out_color_space = kPixelSpace;
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + size_t(cinfo.output_scanline) * cinfo.output_width);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return dsDone;
}

}  // namespace

bool HasJpegEncoder() { return true; }

bool EncodeJpeg(const uint32_t* pixels, int32_t width, int32_t height, int32_t quality, std::string& out) {
  if (!pixels || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
    return false;
  quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = Encode(pixels, width, height, quality, &buffer, &size);
  if (ok) out.append(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return ok;
}

bool DecodeJpeg(const uint8_t* data, size_t size, int64_t maxPixels, std::vector<uint32_t>& pixels, int32_t& width,
                int32_t& height, std::string& error) {
  char message[JMSG_LENGTH_MAX] = "";
  uint32_t w = 0, h = 0;
  if (!data || size == 0) {
    error = "No JPEG data";
    return false;
  }
  if (Decode(data, size, nullptr, &w, &h, message) == dsFailed) {
    error = std::string("Not a readable JPEG image: ") + message;
    return false;
  }
  if (w == 0 || h == 0) {
    error = "JPEG image without pixels";
    return false;
  }
  if (int64_t(w) * int64_t(h) > maxPixels) {
    error = "JPEG image too large";
    return false;
  }
  if (int64_t(w) * int64_t(h) > kMaxJpegPixelsPerByte * int64_t(size)) {
    error = "JPEG data too short for its picture";
    return false;
  }
  std::vector<uint32_t> decoded(size_t(w) * h);
  if (Decode(data, size, decoded.data(), &w, &h, message) == dsFailed) {
    error = std::string("Not a readable JPEG image: ") + message;
    return false;
  }
  pixels = std::move(decoded);
  width = int32_t(w);
  height = int32_t(h);
  return true;
}

}  // namespace zn
