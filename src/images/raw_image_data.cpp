/*
 * Keeps a picture as a fixed header plus a decoded image, source file bytes or both, and moves it
 * to and from a stream. The header is the raw byte array itself, read and changed in place through
 * HeaderInt and SetHeaderInt. SetImage and SetSourceBytes call UpdateKind so that the kind byte
 * follows the contents. When only file bytes are present, NeedImage decodes them on demand under
 * the lock that guards Image.
 */
#include "images/raw_image_data.h"

#include "foundation/text/utf_text.h"
#include "images/image_loader.h"
#include "platform/code_page.h"

namespace zn {

TRawImageData::TRawImageData() { SetHeaderInt(0, kRawImageMagic); }

uint32_t TRawImageData::HeaderInt(int at) const {
  // Putting the value together byte by byte gives the same result on any host byte order: A4 15 58
  // CB reads as 0xCB5815A4.
  return uint32_t{Header[size_t(at)]} | uint32_t{Header[size_t(at) + 1]} << 8 | uint32_t{Header[size_t(at) + 2]} << 16 |
         uint32_t{Header[size_t(at) + 3]} << 24;
}

void TRawImageData::SetHeaderInt(int at, uint32_t value) {
  for (int i = 0; i < 4; ++i) Header[size_t(at + i)] = static_cast<uint8_t>(value >> (8 * i));
}

TRef<TRawImageData> TRawImageData::ReadFromStream(TStream& stream) {
  auto raw = MakeRef<TRawImageData>();
  if (stream.Read(raw->Header.data(), kRawImageHeaderSize) != kRawImageHeaderSize) return nullptr;
  if (raw->HeaderInt(0) != kRawImageMagic) return nullptr;
  const int64_t length = raw->GetDataLength();
  // Checked before the resize below, so a false length near 4 GB fails here instead of allocating
  // that much.
  if (stream.Remaining() < length) return nullptr;
  switch (raw->GetKind()) {
    case kRawKindSource: {
      if (length == 0) return nullptr;  // file bytes announced, none there
      raw->SourceBytes.resize(static_cast<size_t>(length));
      if (stream.Read(raw->SourceBytes.data(), length) != length) return nullptr;
      return raw;
    }
    case kRawKindNative: {
      auto image = MakeRef<TNativeImageData>();
      if (!image->LoadFromStream(stream)) return nullptr;
      // The pixels are what they are; a header that says otherwise is wrong.
      const std::array<uint8_t, kRawImageHeaderSize> stored = raw->Header;
      raw->SetImage(std::move(image));
      raw->SetHeaderInt(8, stored[8] | stored[9] << 8 | stored[10] << 16 | uint32_t{stored[11]} << 24);
      return raw;
    }
    default: return nullptr;
  }
}

void TRawImageData::UpdateKind() {
  const bool hasImage = GetImage() != nullptr;
  // Source bytes win over an image, so a picture decoded by NeedImage is still written as its
  // original file. GetImage takes imageLock_, which is not recursive, so UpdateKind must not be
  // called with that lock held.
  Header[4] = HasSource() ? kRawKindSource : hasImage ? kRawKindNative : kRawKindNone;
}

TNativeImageData* TRawImageData::GetImage() const {
  const std::lock_guard<std::mutex> lock(imageLock_);
  // The bare pointer lasts only while something holds a reference to the image; GetImageRef
  // returns one that keeps it alive.
  return Image.get();
}

TRef<TNativeImageData> TRawImageData::GetImageRef() const {
  const std::lock_guard<std::mutex> lock(imageLock_);
  return Image;
}

bool TRawImageData::WriteToStream(TStream& stream) {
  // The length starts at 0 and is filled in below, once the kind is known.
  SetHeaderInt(8, 0);
  UpdateKind();
  const int64_t start = stream.GetPosition();
  if (stream.Write(Header.data(), kRawImageHeaderSize) != kRawImageHeaderSize) return false;
  switch (GetKind()) {
    case kRawKindNative: {
      if (!GetImageRef()->SaveToStream(stream)) return false;
      const int64_t end = stream.GetPosition();
      // The header again, now with the length of what followed it.
      SetHeaderInt(8, static_cast<uint32_t>(end - start - kRawImageHeaderSize));
      stream.SetPosition(start);
      const bool ok = stream.Write(Header.data(), kRawImageHeaderSize) == kRawImageHeaderSize;
      stream.SetPosition(end);
      return ok;
    }
    case kRawKindSource: {
      SetHeaderInt(8, static_cast<uint32_t>(SourceBytes.size()));
      stream.SetPosition(start);
      const auto size = static_cast<int64_t>(SourceBytes.size());
      return stream.Write(Header.data(), kRawImageHeaderSize) == kRawImageHeaderSize &&
             stream.Write(SourceBytes.data(), size) == size;
    }
    default: return true;
  }
}

void TRawImageData::SetImage(TRef<TNativeImageData> image) {
  // A null image drops the picture but leaves the size, format and palette count in the header as
  // they were.
  if (image) {
    SetHeaderInt(12, static_cast<uint32_t>(image->Width));
    SetHeaderInt(16, static_cast<uint32_t>(image->Height));
    Header[20] = image->Format;
    SetHeaderInt(24, static_cast<uint32_t>(image->GetPaletteCount()));
  }
  {
    // The inner scope releases the lock before UpdateKind takes it again.
    const std::lock_guard<std::mutex> lock(imageLock_);
    Image = std::move(image);
  }
  UpdateKind();
}

void TRawImageData::SetSourceBytes(std::vector<uint8_t> bytes) {
  SourceBytes = std::move(bytes);
  UpdateKind();
}

bool TRawImageData::NeedImage() {
  const std::lock_guard<std::mutex> lock(imageLock_);
  if (!Image && HasSource()) {
    // The header keeps what the document said; the decoded image must agree
    // with it, or the picture would change size on loading.
    TRef<TNativeImageData> image = TRawImageLoader::DecodeBytes(SourceBytes);
    // An image of another size is discarded and the result is false; Image stays null, so the next
    // call decodes again.
    if (image && image->Width == GetWidth() && image->Height == GetHeight()) Image = std::move(image);
  }
  return Image != nullptr;
}

std::string TRawImageData::GetSourceName() const {
  const std::string bytes(Header.begin() + 29, Header.begin() + 29 + Header[28]);
  return Utf16ToUtf8(Cp1252ToUtf16(bytes));
}

void TRawImageData::SetSourceName(const std::string& utf8Name) {
  std::string bytes;
  for (char16_t unit : Utf8ToUtf16(utf8Name)) {
    uint8_t byte = '?';
    Utf16ToCp1252(unit, byte);
    // The length has to fit in one byte, so characters past the 255th are cut off.
    if (bytes.size() == 255) break;
    bytes.push_back(static_cast<char>(byte));
  }
  // Clears the length byte and all 255 characters, so a shorter name leaves no tail of the
  // previous one.
  std::fill(Header.begin() + 28, Header.begin() + 284, uint8_t{0});
  Header[28] = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), Header.begin() + 29);
}

}  // namespace zn
