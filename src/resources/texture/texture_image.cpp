/*
 * Keeps a texture as up to three bitmaps (full image, preview, thumbnail) with records of where
 * their encoded bytes lie. Opening a file reads only the header, and SetLoaded fetches bitmaps
 * later through ReadImage; a stream block is decoded at once, as it cannot be reopened. Every save
 * goes through BuildBody, which assembles header and images in memory before anything is written
 * out. The bitmap slots are guarded by imagesMutex_, which methods lock again while already
 * holding it, so it must stay recursive.
 */
#include "resources/texture/texture_image.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/assertion.h"
#include "foundation/bitmap/bitmap_shrink.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/file_read_stream.h"
#include "platform/atomic_file.h"
#include "resources/texture/texture_codec.h"
#include "resources/texture/texture_resample.h"

namespace zn {
namespace {

constexpr char kOpenTag[] = "<FileTexture>";
constexpr char kCloseTag[] = "</FileTexture>";

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// The larger side becomes Size, the other one keeps the proportion
// (rounded to nearest, at least 1).
void ThumbnailSize(int32_t w, int32_t h, int32_t size, int32_t& tw, int32_t& th) {
  ZN_ASSERT_MSG(std::max(w, h) > 0, "Texture image without pixels");
  auto scaled = [size](int64_t side, int64_t larger) {
    // Adding half the divisor rounds to nearest: 300 x 200 at size 64 gives (2 * 200 * 64 + 300) /
    // 600 = 43 for the shorter side. For 1000 x 1 the division gives 0, and the maximum raises it
    // to 1. The 64-bit parameters keep the product from overflowing.
    return int32_t(std::max<int64_t>(1, (2 * side * size + larger) / (2 * larger)));
  };
  if (w >= h) {
    tw = size;
    th = scaled(h, w);
  } else {
    th = size;
    tw = scaled(w, h);
  }
}

std::unique_ptr<TBitmap32> Resampled(const TBitmap32& source, int32_t size) {
  int32_t tw, th;
  ThumbnailSize(source.Width(), source.Height(), size, tw, th);
  return BoxResample32(&source, tw, th);
}

}  // namespace

// A finished body: the header, then the encoded images, with their records indexed by TSlot. The
// records are kept apart from the texture's own, so a save that fails, or one that goes to a
// stream, does not change where the texture reloads from.
struct TFileTexture32::TBody {
  TMemoryStream Bytes;
  TTextureImageRec Recs[3];
};

TFileTexture32::TFileTexture32() { InitFileResHeader(0, kTextureResKind, Header); }

TRef<TFileTexture32> TFileTexture32::CreateFromBitmap(std::unique_ptr<TBitmap32> bitmap, const TFileResHeader& header,
                                                      uint8_t pixelKind) {
  if (!bitmap || bitmap->Empty()) return nullptr;
  auto texture = MakeRef<TFileTexture32>();
  texture->Header = header;
  texture->SetID(header.ResID);
  // The size has to be read before the bitmap is moved into its slot below.
  texture->Width = bitmap->Width();
  texture->Height = bitmap->Height();
  texture->PixelKind = pixelKind;
  texture->SetSlot(slImage, std::move(bitmap));
  return texture;
}

void TFileTexture32::ApplyHeader(const TTextureFileHeader& header) {
  Header = header.Res;
  // The object's own ID must follow the header's resource ID, as both are used for lookup and
  // comparison elsewhere.
  SetID(header.Res.ResID);
  Width = header.Width;
  Height = header.Height;
  PixelKind = header.PixelKind;
  Flags = header.Flags;
  ThumbRec = header.ThumbRec;
  PreviewRec = header.PreviewRec;
  ImageRec = header.ImageRec;
}

TRef<TFileTexture32> TFileTexture32::LoadHeaderFromFile(const std::string& fileName, std::string* error) {
  TFileReadStream file(fileName);
  TTextureFileHeader::TStoredBytes bytes;
  if (!file.IsOpen()) {
    SetError(error, "Cannot open texture file: " + fileName);
    return nullptr;
  }
  if (file.Read(bytes.data(), bytes.size()) != int64_t(bytes.size())) {
    SetError(error, "Texture file too short: " + fileName);
    return nullptr;
  }
  const TTextureFileHeader header = TTextureFileHeader::FromBytes(bytes);
  if (!header.HasMagic()) {
    SetError(error, "Not a texture file: " + fileName);
    return nullptr;
  }
  auto texture = MakeRef<TFileTexture32>();
  texture->ApplyHeader(header);
  // SetLoaded opens the file again under this name when a bitmap is wanted.
  texture->FileName = fileName;
  return texture;
}

TRef<TFileTexture32> TFileTexture32::LoadFromStream(TDataStream& stream, std::string* error) {
  // Taken before the tag is read, because the image offsets count from the first byte of the
  // block.
  const int64_t base = stream.GetPosition();
  std::string tag, fileName;
  TTextureFileHeader::TStoredBytes bytes;
  try {
    // A damaged length fails the stream's read check, which throws.
    if (!stream.ReadAnsiString(tag) || !stream.ReadAnsiString(fileName) || !stream.ReadBuffer(bytes.data(), bytes.size())) {
      SetError(error, "Texture block cut short");
      return nullptr;
    }
  } catch (const std::exception&) {
    SetError(error, "Texture block cut short");
    return nullptr;
  }
  TTextureFileHeader header = TTextureFileHeader::FromBytes(bytes);
  if (!header.HasMagic()) {
    SetError(error, "Not a texture block");
    return nullptr;
  }
  // Cleared before ApplyHeader, which copies it into the object's ID as well, so the texture does
  // not pass for the catalogue item it was saved from.
  header.Res.ResID = 0;
  auto texture = MakeRef<TFileTexture32>();
  texture->ApplyHeader(header);
  texture->FileName = fileName;
  // Stops SetLoaded from applying these records to FileName: their offsets are relative to the
  // block, not to that file.
  texture->MemoryOnly = true;

  TStream& raw = *stream.Stream();
  std::string imageError;
  // The full image is required. The two smaller ones are optional, and a failure to read them
  // merely leaves their slots empty, since they can be made again from the full image.
  std::unique_ptr<TBitmap32> image = texture->ReadImage(raw, texture->ImageRec, base, &imageError);
  if (!image) {
    SetError(error, "Texture block without full image: " + imageError);
    return nullptr;
  }
  texture->SetSlot(slImage, std::move(image));
  // Reading the images moves the stream back and forth, so the end of the block is worked out as
  // the furthest end among the images that were read. In blocks from SaveToStream the full image
  // is written last and sets it.
  int64_t end = base + int64_t(texture->ImageRec.Offset) + texture->ImageRec.Size;
  for (const TSlot slot : {slPreview, slThumbnail}) {
    const TTextureImageRec& rec = texture->RecOf(slot);
    if (!rec.IsUsable()) continue;
    if (std::unique_ptr<TBitmap32> bitmap = texture->ReadImage(raw, rec, base)) {
      texture->SetSlot(slot, std::move(bitmap));
      end = std::max(end, base + int64_t(rec.Offset) + rec.Size);
    }
  }
  stream.SetPosition(end);
  std::string closing;
  const int64_t closingLength = int64_t(sizeof(kCloseTag)) - 1;
  // The closing string takes a 4-byte length and 14 characters, 18 bytes in all. If fewer remain,
  // or they hold something else, the position stays at the end of the images so that the next
  // reader starts there.
  if (stream.GetSize() - end >= 4 + closingLength) {
    try {
      if (!stream.ReadAnsiString(closing) || closing != kCloseTag) stream.SetPosition(end);
    } catch (const std::exception&) {
      stream.SetPosition(end);
    }
  }
  return texture;
}

bool TFileTexture32::CanWrite() const { return HasImage() && PixelKind != 0 && Width != 0 && Height != 0; }

// Brings the smaller bitmaps up to date, then encodes thumbnail, preview and full image in that
// order behind the header. bodyOffset is the position the header will have in the final output,
// and the recorded offsets include it. The lock is held throughout so that no other thread can
// free the image between CanWrite and the encoding.
bool TFileTexture32::BuildBody(int64_t bodyOffset, TBody& body) {
  std::lock_guard lock(imagesMutex_);
  if (!CanWrite()) return false;
  if (NeedsPreview()) {
    if (!HasPreview()) MakePreview();
  } else {
    // A preview left from earlier is dropped when the image is too small to need one, so it is not
    // written.
    SetSlot(slPreview, nullptr);
  }
  if (!HasThumbnail()) MakeThumbnail(kTextureThumbnailSize);

  const TTextureFileHeader::TStoredBytes zeros{};
  // Reserves the header's space with zeros, because the records in it are known only after the
  // images have been encoded; the real header overwrites them at the end.
  body.Bytes.WriteBuffer(zeros.data(), int64_t(zeros.size()));
  // WriteTextureImage subtracts the origin, so a negative one adds the offset: with bodyOffset 26,
  // an image at position 500 in memory is recorded at 526.
  const int64_t origin = -bodyOffset;
  if (TTextureBitmap thumb = Thumbnail())
    if (!WriteTextureImage(body.Bytes, origin, *thumb, TTextureCompression::tcFP, 0, body.Recs[slThumbnail]))
      return false;
  const TTextureCompression packed =
      PixelKind == kPixelKindGrey ? TTextureCompression::tcFP8 : TTextureCompression::tcFP;
  if (TTextureBitmap preview = Preview())
    if (!WriteTextureImage(body.Bytes, origin, *preview, packed, 0, body.Recs[slPreview])) return false;
  if (Flags & kTextureFlagJpegSource) JpegQuality = kTextureJpegQuality;
  // Quality 0 selects the packed encoding here, so the rule that 0 means 100 in WriteTextureImage
  // does not come into play for textures. A JPEG source has just been given its fixed quality and
  // therefore stays a JPEG.
  const TTextureCompression full = JpegQuality >= 1 ? TTextureCompression::tcJpg : packed;
  if (!WriteTextureImage(body.Bytes, origin, *Image(), full, JpegQuality, body.Recs[slImage])) return false;

  TTextureFileHeader header;
  header.Res = Header;
  header.Magic = kTextureMagic;
  header.Width = Width;
  header.Height = Height;
  header.PixelKind = PixelKind;
  header.Flags = Flags;
  header.ThumbRec = body.Recs[slThumbnail];
  header.PreviewRec = body.Recs[slPreview];
  header.ImageRec = body.Recs[slImage];
  const TTextureFileHeader::TStoredBytes bytes = header.ToBytes();
  body.Bytes.SetPosition(0);
  body.Bytes.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  body.Bytes.Seek(0, soEnd);
  return true;
}

bool TFileTexture32::WriteBody(TStream& stream) {
  TBody body;
  // The recorded offsets count from the start of the stream, not from the body, so the body must
  // be written at this very position.
  if (!BuildBody(stream.GetPosition(), body)) return false;
  stream.WriteBuffer(body.Bytes.Bytes().data(), body.Bytes.GetSize());
  return true;
}

// Two strings, each with a 4-byte length, precede the header. With a file name of 5 bytes the body
// starts at 4 + 13 + 4 + 5 = 26. Any change to what is written before the body must be matched in
// this sum.
bool TFileTexture32::SaveToStream(TDataStream& stream) {
  // The offsets count from the block's first byte, wherever the block
  // lands in the stream.
  const int64_t bodyOffset = 4 + int64_t(sizeof(kOpenTag)) - 1 + 4 + int64_t(FileName.size());
  TBody body;
  if (!BuildBody(bodyOffset, body)) return false;
  return stream.WriteAnsiString(kOpenTag) && stream.WriteAnsiString(FileName) &&
         stream.WriteBuffer(body.Bytes.Bytes().data(), size_t(body.Bytes.GetSize())) &&
         stream.WriteAnsiString(kCloseTag);
}

bool TFileTexture32::SaveToFile(const std::string& fileName) {
  TBody body;
  FileName = fileName;
  bool written = BuildBody(0, body);
  // The file is touched only once the whole body exists, so a texture that cannot be encoded
  // leaves a file already there unchanged.
  if (written) {
    try {
      const auto& bytes = body.Bytes.Bytes();
      WriteFileAtomic(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception&) {
      written = false;
    }
  }
  if (!written) {
    FileName.clear();
    return false;
  }
  // Taken over only after the write has succeeded; from here on, freed bitmaps are read back from
  // the new file.
  ThumbRec = body.Recs[slThumbnail];
  PreviewRec = body.Recs[slPreview];
  ImageRec = body.Recs[slImage];
  return true;
}

TTextureBitmap TFileTexture32::Slot(TSlot slot) const {
  std::lock_guard lock(imagesMutex_);
  // The caller gets its own share of the bitmap, which stays valid after the slot is cleared.
  // GetThumbnail relies on this.
  return images_[slot];
}

void TFileTexture32::SetSlot(TSlot slot, TTextureBitmap bitmap) {
  std::lock_guard lock(imagesMutex_);
  images_[slot] = std::move(bitmap);
}

TTextureImageRec& TFileTexture32::RecOf(TSlot slot) {
  return slot == slThumbnail ? ThumbRec : slot == slPreview ? PreviewRec : ImageRec;
}

bool TFileTexture32::HasImage() const { return Slot(slImage) != nullptr; }
bool TFileTexture32::HasThumbnail() const { return Slot(slThumbnail) != nullptr; }
bool TFileTexture32::HasPreview() const { return Slot(slPreview) != nullptr; }
TTextureBitmap TFileTexture32::Image() const { return Slot(slImage); }
TTextureBitmap TFileTexture32::Thumbnail() const { return Slot(slThumbnail); }
TTextureBitmap TFileTexture32::Preview() const { return Slot(slPreview); }

// Brings one slot to the wanted state and does nothing if it is there already. Loading can fail
// without a report, for example when the file is gone, so callers test the slot afterwards as
// LoadImage does.
void TFileTexture32::SetLoaded(TSlot slot, bool value) {
  std::lock_guard lock(imagesMutex_);
  if ((Slot(slot) != nullptr) == value) return;
  if (slot == slImage) {
    // The preview goes with the full image, both on unloading and just before a reload.
    SetSlot(slImage, nullptr);
    SetSlot(slPreview, nullptr);
  } else {
    SetSlot(slot, nullptr);
  }
  if (!value || MemoryOnly || !RecOf(slot).IsUsable()) return;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec)) return;
  TFileReadStream file(FileName);
  if (file.IsOpen()) SetSlot(slot, ReadImage(file, RecOf(slot)));
}

void TFileTexture32::SetImageLoaded(bool value) { SetLoaded(slImage, value); }
void TFileTexture32::SetThumbnailLoaded(bool value) { SetLoaded(slThumbnail, value); }
void TFileTexture32::SetPreviewLoaded(bool value) { SetLoaded(slPreview, value); }

bool TFileTexture32::LoadImage() {
  SetImageLoaded(true);
  return HasImage();
}

bool TFileTexture32::LoadPreview() {
  std::lock_guard lock(imagesMutex_);
  SetPreviewLoaded(true);
  // The fallback uses a full image already in memory but does not load one, so LoadPreview can
  // fail although the file holds a full image.
  if (!HasPreview() && HasImage()) MakePreview();
  return HasPreview();
}

bool TFileTexture32::EnsureThumbnail() {
  std::lock_guard lock(imagesMutex_);
  SetThumbnailLoaded(true);
  if (!HasThumbnail() && HasImage()) MakeThumbnail(kTextureThumbnailSize);
  return HasThumbnail();
}

bool TFileTexture32::NeedsPreview() const {
  const int32_t previewSize = PreviewSize == 0 ? kTextureDefaultPreviewSize : PreviewSize;
  // The test is strict: with PreviewSize 100 a longer side of 400 needs no preview, while 401
  // does.
  return std::max(Width, Height) > 4 * previewSize;
}

void TFileTexture32::MakeThumbnail(int32_t size) {
  std::lock_guard lock(imagesMutex_);
  SetSlot(slThumbnail, nullptr);
  if (TTextureBitmap image = Image()) SetSlot(slThumbnail, Resampled(*image, size));
}

void TFileTexture32::MakePreview() {
  std::lock_guard lock(imagesMutex_);
  SetSlot(slPreview, nullptr);
  TTextureBitmap image = Image();
  if (!image) return;
  auto preview = std::make_unique<TBitmap32>(ShrinkBy4(*image));
  // An empty result of the shrinking is not stored, so HasPreview stays false for it.
  if (!preview->Empty()) SetSlot(slPreview, std::move(preview));
}

// Makes a separate bitmap for the caller and leaves the thumbnail slot alone. Large textures are
// sampled from the preview, which avoids decoding the full image when a preview is stored. Null
// when the chosen source cannot be loaded.
std::unique_ptr<TBitmap32> TFileTexture32::GetThumbnail(int32_t size) {
  std::lock_guard lock(imagesMutex_);
  const bool fromPreview = NeedsPreview();
  const TSlot slot = fromPreview ? slPreview : slImage;
  const bool wasLoaded = Slot(slot) != nullptr;
  if (fromPreview ? !LoadPreview() : !LoadImage()) return nullptr;
  TTextureBitmap source = Slot(slot);
  // Releases only what this call loaded. source was taken first and keeps the bitmap alive for the
  // resampling.
  if (!wasLoaded) SetLoaded(slot, false);
  return Resampled(*source, size);
}

// A MemoryOnly texture cannot get these bitmaps back, which is why TStoredTexture32 asks
// CanReloadImages before calling this.
void TFileTexture32::FreeImages(bool keepThumbnail) {
  std::lock_guard lock(imagesMutex_);
  if (!keepThumbnail) SetSlot(slThumbnail, nullptr);
  SetSlot(slPreview, nullptr);
  SetSlot(slImage, nullptr);
}

std::unique_ptr<TBitmap32> TFileTexture32::ReadImage(TStream& stream, const TTextureImageRec& rec, int64_t base,
                                                     std::string* error) {
  if (rec.Size == 0) {
    SetError(error, "No texture image recorded");
    return nullptr;
  }
  const int64_t start = base + rec.Offset;
  // Checked before the buffer is allocated, so a damaged Size cannot claim more memory than the
  // stream has bytes. The sum is formed in 64 bits and cannot wrap.
  if (rec.Offset < 0 || rec.Size < 0 || start + rec.Size > stream.GetSize()) {
    SetError(error, "Texture image lies outside its file");
    return nullptr;
  }
  std::vector<uint8_t> bytes(size_t(rec.Size));
  stream.SetPosition(start);
  if (stream.Read(bytes.data(), rec.Size) != rec.Size) {
    SetError(error, "Texture image cannot be read");
    return nullptr;
  }
  std::string decodeError;
  std::unique_ptr<TBitmap32> bitmap = DecodeTextureImage(bytes.data(), bytes.size(), rec, decodeError);
  if (!bitmap) {
    SetError(error, decodeError);
    return nullptr;
  }
  // Reading a JPEG marks the whole texture, and the next BuildBody then writes its full image as
  // JPEG again at kTextureJpegQuality.
  if (rec.Encoding == TTextureCompression::tcJpg) Flags |= kTextureFlagJpegSource;
  return bitmap;
}

}  // namespace zn
