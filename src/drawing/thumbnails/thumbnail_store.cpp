/*
 * Keeps thumbnails as deflated pixels in a list ordered by use, with a map from path to list node,
 * and converts the whole to and from checksummed file bytes. Put packs a bitmap and Insert files
 * it; Find unpacks it and renews its place. Load and Save wrap FromBytes and ToBytes. One mutex
 * guards the list, the map and the changed flag, which must agree with each other.
 */
#include "drawing/thumbnails/thumbnail_store.h"

#include <filesystem>
#include <system_error>

#include "drawing/thumbnails/thumbnail_frame.h"
#include "foundation/stream/checksum.h"
#include "foundation/stream/guarded_stream_io.h"
#include "foundation/stream/stream.h"
#include "foundation/stream/zlib_codec.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/host_folders.h"

namespace zn {

namespace {

// The smallest record: a one-byte path and an empty packed block.
constexpr size_t kMinRecordBytes = 4 + 1 + 8 + 8 + 4 + 4 + 4;
// Magic, version and count; the closing CRC is counted separately.
constexpr size_t kHeaderBytes = 12;

void WriteBytes(TMemoryStream& stream, std::string_view bytes) { stream.WriteBuffer(bytes.data(), int64_t(bytes.size())); }

std::string ReadBytes(TMemoryStream& stream, size_t count) {
  std::string bytes(count, '\0');
  stream.ReadBuffer(bytes.data(), int64_t(count));
  return bytes;
}

// Writes each pixel's low byte first, so 0xAARRGGBB becomes BB GG RR AA on any host. Find reverses
// this.
std::string PixelBytes(const TBitmap32& bitmap) {
  std::string bytes;
  bytes.reserve(size_t(bitmap.Width()) * size_t(bitmap.Height()) * 4);
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const uint32_t c = bitmap.Pixel(x, y);
      for (int i = 0; i < 4; ++i) bytes.push_back(char(c >> (8 * i) & 0xFF));
    }
  return bytes;
}

// Also bounds an entry's unpacked pixels to 128 x 128 x 4 = 65,536 bytes.
bool ValidSide(int32_t side) { return side >= 1 && side <= kThumbnailBox; }

}  // namespace

// A miss leaves the entry and its place in the order alone. A hit changes the order but does not
// set changed_.
std::unique_ptr<TBitmap32> TThumbnailStore::Find(const TThumbKey& key) {
  std::lock_guard lock(mutex_);
  const auto found = byPath_.find(key.Path);
  if (found == byPath_.end()) return nullptr;
  const TEntry& entry = *found->second;
  if (entry.Key.Size != key.Size || entry.Key.ModifiedNs != key.ModifiedNs) return nullptr;
  const size_t pixels = size_t(entry.Width) * size_t(entry.Height);
  std::string bytes;
  // The limit stops inflation beyond the expected size: a 128x64 entry must give exactly 32,768
  // bytes.
  if (InflateBounded(entry.Packed, pixels * 4, bytes) != TInflateResult::irDone || bytes.size() != pixels * 4)
    return nullptr;
  auto bitmap = std::make_unique<TBitmap32>(entry.Width, entry.Height);
  for (size_t i = 0; i < pixels; ++i) {
    uint32_t c = 0;
    for (size_t b = 0; b < 4; ++b) c |= uint32_t(uint8_t(bytes[i * 4 + b])) << (8 * b);
    // At width 128, pixel 130 lands at x 2, y 1.
    bitmap->SetPixel(int32_t(i % size_t(entry.Width)), int32_t(i / size_t(entry.Width)), c);
  }
  // Splicing relinks the node without copying it, so the iterator in byPath_ stays valid.
  order_.splice(order_.end(), order_, found->second);  // now the most recently used
  return bitmap;
}

// The caller must hold mutex_. An entry with the same path is removed first, so each path has one
// node and the newest data wins.
void TThumbnailStore::Insert(TEntry entry) {
  if (const auto old = byPath_.find(entry.Key.Path); old != byPath_.end()) {
    order_.erase(old->second);
    byPath_.erase(old);
  }
  // Copied first because the move below may empty the entry's path.
  const std::string path = entry.Key.Path;
  order_.push_back(std::move(entry));
  byPath_[path] = std::prev(order_.end());
  // The map entry goes first, since its key is read from the node that pop_front destroys.
  while (order_.size() > kMaxThumbStoreEntries) {
    byPath_.erase(order_.front().Key.Path);
    order_.pop_front();
  }
}

void TThumbnailStore::Put(const TThumbKey& key, const TBitmap32& bitmap) {
  // The same limits as in FromBytes: one entry outside them would get the whole file rejected on
  // the next load.
  if (!ValidSide(bitmap.Width()) || !ValidSide(bitmap.Height()) || key.Path.empty() ||
      key.Path.size() > kMaxThumbStorePath)
    return;
  // Packed before taking the lock, so other threads need not wait for the compression. If it
  // fails, the path's previous entry stays.
  std::optional<std::string> packed = Deflate(PixelBytes(bitmap), 6);
  if (!packed) return;
  std::lock_guard lock(mutex_);
  Insert({key, bitmap.Width(), bitmap.Height(), std::move(*packed)});
  changed_ = true;
}

size_t TThumbnailStore::Count() const {
  std::lock_guard lock(mutex_);
  return order_.size();
}

bool TThumbnailStore::Changed() const {
  std::lock_guard lock(mutex_);
  return changed_;
}

std::string TThumbnailStore::ToBytes() const {
  std::lock_guard lock(mutex_);
  TMemoryStream stream;
  WriteLE<uint32_t>(stream, kThumbStoreMagic);
  WriteLE<uint32_t>(stream, kThumbStoreVersion);
  WriteLE<uint32_t>(stream, uint32_t(order_.size()));
  // Oldest first, so inserting the records in file order on loading restores the order of use.
  for (const TEntry& entry : order_) {
    WriteLE<uint32_t>(stream, uint32_t(entry.Key.Path.size()));
    WriteBytes(stream, entry.Key.Path);
    WriteLE<int64_t>(stream, entry.Key.Size);
    WriteLE<int64_t>(stream, entry.Key.ModifiedNs);
    WriteLE<int32_t>(stream, entry.Width);
    WriteLE<int32_t>(stream, entry.Height);
    WriteLE<uint32_t>(stream, uint32_t(entry.Packed.size()));
    WriteBytes(stream, entry.Packed);
  }
  WriteLE<uint32_t>(stream, CrcOfBuffer(stream.Bytes().data(), stream.Bytes().size()));
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Parses into a local list without the lock and touches the store only at the end, so other
// threads never see a half-read file.
bool TThumbnailStore::FromBytes(std::string_view bytes) {
  std::list<TEntry> entries;
  // At least 16 bytes, so body is never less than the header and the subtraction in the count
  // check cannot wrap.
  const bool read = bytes.size() >= kHeaderBytes + 4 && GuardedRead([&] {
    const size_t body = bytes.size() - 4;
    TMemoryStream stream;
    WriteBytes(stream, bytes);
    stream.SetPosition(int64_t(body));
    if (ReadLE<uint32_t>(stream) != CrcOfBuffer(bytes.data(), body)) return false;
    stream.SetPosition(0);
    if (ReadLE<uint32_t>(stream) != kThumbStoreMagic || ReadLE<uint32_t>(stream) != kThumbStoreVersion) return false;
    const uint32_t count = ReadLE<uint32_t>(stream);
    // Bounds the count by the space available: a body of 100 bytes leaves 88 after the header,
    // room for at most two 33-byte records.
    if (count > kMaxThumbStoreEntries || count > (body - kHeaderBytes) / kMinRecordBytes) return false;
    for (uint32_t i = 0; i < count; ++i) {
      TEntry entry;
      const uint32_t pathLength = ReadLE<uint32_t>(stream);
      if (pathLength < 1 || pathLength > kMaxThumbStorePath || pathLength > body - size_t(stream.GetPosition()))
        return false;
      entry.Key.Path = ReadBytes(stream, pathLength);
      entry.Key.Size = ReadLE<int64_t>(stream);
      entry.Key.ModifiedNs = ReadLE<int64_t>(stream);
      entry.Width = ReadLE<int32_t>(stream);
      entry.Height = ReadLE<int32_t>(stream);
      const uint32_t packed = ReadLE<uint32_t>(stream);
      if (!ValidSide(entry.Width) || !ValidSide(entry.Height) || packed > body - size_t(stream.GetPosition()))
        return false;
      // The pixels are inflated (and checked) only when the entry is used.
      entry.Packed = ReadBytes(stream, packed);
      entries.push_back(std::move(entry));
    }
    return size_t(stream.GetPosition()) == body;
  });
  // Clearing comes before the result is tested, so a failed read also leaves an empty, unchanged
  // store.
  std::lock_guard lock(mutex_);
  order_.clear();
  byPath_.clear();
  changed_ = false;
  if (!read) return false;
  for (TEntry& entry : entries) Insert(std::move(entry));
  return true;
}

bool TThumbnailStore::Load(const std::string& fileName) {
  std::string bytes;
  // No bytes fail the minimum length in FromBytes, so an unreadable file empties the store the
  // same way as a damaged one.
  if (!ReadFileBytes(fileName, bytes)) bytes.clear();
  return FromBytes(bytes);
}

bool TThumbnailStore::Save(const std::string& fileName) {
  if (fileName.empty()) return false;
  std::error_code error;
  // The error is not examined here; whether the write below succeeds decides the result.
  std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), error);
  try {
    WriteFileAtomic(fileName, ToBytes());
  } catch (const std::system_error&) {
    return false;  // the cache simply is not kept this time
  }
  std::lock_guard lock(mutex_);
  changed_ = false;
  return true;
}

// Save refuses the empty name, so without a cache folder nothing is written.
std::string ThumbnailStoreFileName() {
  const THostFolders host = ReadHostFolders();
  if (host.CacheHome.empty()) return {};
  return host.CacheHome + "/" + kMakerFolder + "/thumbnails.cache";
}

}  // namespace zn
