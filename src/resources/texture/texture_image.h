#pragma once
// TFileTexture32: a 32-bit bitmap used as a fill pattern, with up to three
// images: a thumbnail whose larger side is 96 pixels (pick lists), a preview
// of a quarter the size in each direction (only for textures over 2048
// pixels, so that zoomed-out fills need not touch the full image), and the
// full image.
//
// A texture lives in a texture file (".texture") or inside a document as a
// "<FileTexture>" block; both hold the 200-byte texture header
// (texture_records.h) followed by the encoded images (texture_codec.h). A
// texture from a file starts with its header only and loads its images when
// asked, dropping them again to save memory; a texture read from a document
// or made from a bitmap has its images in memory and never reads them back.
//
// A texture file: the header at offset 0, then the thumbnail, the preview
// (when there is one) and the full image; record offsets count from the
// start of the file. A "<FileTexture>" block: the AnsiString "<FileTexture>",
// the AnsiString file name, the texture body as in a file, the AnsiString
// "</FileTexture>"; record offsets count from the block's first byte.
//
// The image slots are guarded, so that painters on other threads may load,
// draw and drop images while the GUI thread does the same; the bitmaps are
// handed out shared, so a dropped image lives on while a painter holds it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/release_obj.h"
#include "foundation/resources/file_res.h"
#include "foundation/stream/stream.h"
#include "platform/point_rect.h"
#include "resources/texture/texture_records.h"

namespace zn {

class TCanvas;
class TDataStream;

using TTextureBitmap = std::shared_ptr<const TBitmap32>;

inline constexpr int32_t kTextureThumbnailSize = 96;
inline constexpr int32_t kTextureDefaultPreviewSize = 512;
// A pick-list cell and the big preview, in pixels.
inline constexpr int32_t kTextureCellWidth = 120;
inline constexpr int32_t kTextureCellHeight = 126;
inline constexpr int32_t kTexturePreviewWidth = 300;
inline constexpr int32_t kTexturePreviewHeight = 332;

class TFileTexture32 : public TRefObj {
 public:
  // Empty: a texture header with ID 0, pixel kind 0 (nothing to write).
  TFileTexture32();

  // Takes Bitmap as the full image; size from the bitmap, header and pixel
  // kind as given, the texture's ID the header's resource ID. Null for a null
  // or empty bitmap.
  static TRef<TFileTexture32> CreateFromBitmap(std::unique_ptr<TBitmap32> bitmap, const TFileResHeader& header,
                                               uint8_t pixelKind);
  // The header of a texture file: a texture with no image loaded whose
  // FileName is FileName and whose ID is the header's resource ID. Null, with
  // Error saying why, when the file is missing, shorter than a header or
  // without the texture magic.
  static TRef<TFileTexture32> LoadHeaderFromFile(const std::string& fileName, std::string* error = nullptr);
  // Reads a "<FileTexture>" block at the stream's position: a MemoryOnly
  // texture with ID 0 and the full image loaded (preview and thumbnail when
  // their records are usable and readable). Null, with Error saying why,
  // when the block is cut short, has no texture magic or its full image
  // cannot be read; never throws for damaged bytes. Afterwards the stream
  // stands after the block's last image and, when present, its closing tag.
  static TRef<TFileTexture32> LoadFromStream(TDataStream& stream, std::string* error = nullptr);

  // Writes a "<FileTexture>" block. False, with nothing written, unless the
  // full image is loaded and pixel kind, width and height are set, or when an
  // image cannot be encoded.
  [[nodiscard]] bool SaveToStream(TDataStream& stream);
  // Writes a texture file, replacing FileName whole (an old file stays as it
  // was when writing fails); the records then describe that file and
  // FileName names it. False, with FileName cleared, when there is nothing to
  // write or the file cannot be written.
  [[nodiscard]] bool SaveToFile(const std::string& fileName);
  // Writes header and images at the stream's position, record offsets being
  // stream positions. Makes the preview (for a texture that NeedsPreview; a
  // smaller one drops it) and the thumbnail when missing. False, with nothing
  // written, under the conditions of SaveToStream.
  [[nodiscard]] bool WriteBody(TStream& stream);

  bool HasImage() const;
  bool HasThumbnail() const;
  bool HasPreview() const;
  // The loaded images; null when not loaded.
  TTextureBitmap Image() const;
  TTextureBitmap Thumbnail() const;
  TTextureBitmap Preview() const;

  // True loads the image from FileName through its record, false drops it;
  // nothing when the state already matches. Loading or dropping the full
  // image drops the preview too. Nothing is read for a MemoryOnly texture,
  // an unusable record or a missing file.
  void SetImageLoaded(bool value);
  void SetThumbnailLoaded(bool value);
  void SetPreviewLoaded(bool value);
  // Each: true when the image is loaded afterwards. LoadPreview makes the
  // preview from a loaded full image when it cannot be read; EnsureThumbnail
  // likewise makes the 96-pixel thumbnail.
  bool LoadImage();
  bool LoadPreview();
  bool EnsureThumbnail();
  // The larger side exceeds four times the preview size (2048 pixels).
  bool NeedsPreview() const;
  // Drops the thumbnail; with a full image loaded, makes it anew with its
  // larger side Size.
  void MakeThumbnail(int32_t size);
  // Drops the preview; with a full image loaded, makes it as the image
  // reduced by four in each direction (the mean of each 4 x 4 block, alpha
  // included, truncated); none when the image is smaller than one block.
  void MakePreview();
  // A new bitmap whose larger side is Size, from the preview of a texture
  // that NeedsPreview, else from the full image, loading and dropping that
  // source again when it was not loaded before. Null when it cannot be had.
  std::unique_ptr<TBitmap32> GetThumbnail(int32_t size);
  void FreeImages(bool keepThumbnail);
  // Decodes the image Rec describes, its offset counted from Base. Null,
  // with Error saying why, when Size is 0, the bytes lie outside the stream,
  // or they cannot be decoded. A JPEG record sets flag bit 0.
  std::unique_ptr<TBitmap32> ReadImage(TStream& stream, const TTextureImageRec& rec, int64_t base = 0,
                                       std::string* error = nullptr);

  // Draws a 120 x 126 pick-list cell at R's top-left: on the canvas brush
  // colour, the thumbnail (a grey square when none) centred in the upper 96
  // + 6 pixels with a soft shadow, shifted one pixel when Selected, and Name
  // centred below it at y = 108.
  void DrawCell(TCanvas& canvas, const TRect& r, bool selected, const std::string& name);
  // A new 300 x 332 white bitmap with the picture (at most 256 pixels a
  // side) centred in the upper 300 x 300 with a soft shadow, a grey line at
  // y = 300 and the caption: the quoted file name without folder and
  // extension, three blanks, "W x H" and the full image's encoding.
  std::unique_ptr<TBitmap32> BuildPreviewImage();
  // The caption of BuildPreviewImage.
  std::string PreviewCaption() const;

  TFileResHeader Header;
  int32_t Height = 0;
  int32_t Width = 0;
  uint8_t PixelKind = kPixelKindNone;
  uint32_t Flags = 0;
  TTextureImageRec ThumbRec;
  TTextureImageRec PreviewRec;
  TTextureImageRec ImageRec;
  // The texture or image file the texture came from (in a document: the
  // name recorded with it).
  std::string FileName;
  // The document data block the texture was read from; 0 when none.
  int32_t BlockNumber = 0;
  // 0 means kTextureDefaultPreviewSize.
  int32_t PreviewSize = 0;
  // 0: the full image is not written as JPEG; else the JPEG quality.
  int32_t JpegQuality = 0;
  // The images are never read from FileName.
  bool MemoryOnly = false;

 protected:
  ~TFileTexture32() override = default;

 private:
  enum TSlot { slThumbnail, slPreview, slImage };
  struct TBody;

  void ApplyHeader(const TTextureFileHeader& header);
  TTextureBitmap Slot(TSlot slot) const;
  void SetSlot(TSlot slot, TTextureBitmap bitmap);
  void SetLoaded(TSlot slot, bool value);
  TTextureImageRec& RecOf(TSlot slot);
  // The whole body as bytes, its image offsets counted as if it began at
  // BodyOffset; false when there is nothing to write or an image cannot be
  // encoded.
  bool BuildBody(int64_t bodyOffset, TBody& body);
  bool CanWrite() const;

  mutable std::recursive_mutex imagesMutex_;
  TTextureBitmap images_[3];
};

}  // namespace zn
