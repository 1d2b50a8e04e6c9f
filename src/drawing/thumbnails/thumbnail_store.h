#pragma once
// TThumbnailStore: the open dialog's thumbnails kept between runs in one
// cache file, so a folder shown before lists its pictures at once. An entry
// is found only while its file keeps the size and modification time it had
// when the thumbnail was made; a changed file is a miss and its entry is
// replaced when the new thumbnail is put.
//
// File (little-endian): u32 magic 0x4854375A, u32 version 1, u32 count, the
// records, u32 CRC-32 (the stream CRC) of every byte before it. Record: u32
// path length (1..4096), the UTF-8 path, int64 size, int64 modification time
// (nanoseconds since the epoch), int32 width and height (1..kThumbnailBox),
// u32 packed length, the pixels (0xAARRGGBB words, row by row) deflated.
//
// A file that is damaged in any way (short, bad CRC, a size out of range,
// bytes left over) is dropped as a whole and the store starts empty: it is
// only a cache. Pixels that do not inflate to exactly width x height words
// make their entry a miss. Safe for use from several threads.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

inline constexpr uint32_t kThumbStoreMagic = 0x4854375A;
inline constexpr uint32_t kThumbStoreVersion = 1;
inline constexpr uint32_t kMaxThumbStorePath = 4096;
// The most recently used entries kept; older ones are dropped.
inline constexpr size_t kMaxThumbStoreEntries = 1000;

// What identifies the state of a file when its thumbnail was made.
struct TThumbKey {
  std::string Path;
  int64_t Size = 0;
  int64_t ModifiedNs = 0;
};

class TThumbnailStore {
 public:
  // The thumbnail of Key's file when its size and time still match.
  std::unique_ptr<TBitmap32> Find(const TThumbKey& key);
  // Keeps Bitmap (at most kThumbnailBox square; larger ones are refused) for
  // Key, replacing what the path had.
  void Put(const TThumbKey& key, const TBitmap32& bitmap);
  size_t Count() const;
  bool Changed() const;

  // The store as file bytes, most recently used entries last.
  std::string ToBytes() const;
  // Replaces the content by the file bytes; false (store emptied) when they
  // are damaged.
  bool FromBytes(std::string_view bytes);

  // False (store emptied) for a missing or damaged file.
  bool Load(const std::string& fileName);
  // Writes the file atomically (creating its folder); false when it cannot.
  bool Save(const std::string& fileName);

 private:
  struct TEntry {
    TThumbKey Key;
    int32_t Width = 0, Height = 0;
    std::string Packed;  // the deflated pixels
  };
  void Insert(TEntry entry);

  mutable std::mutex mutex_;
  std::list<TEntry> order_;  // least recently used first
  std::unordered_map<std::string, std::list<TEntry>::iterator> byPath_;
  bool changed_ = false;
};

// CacheHome/CorvaneCorp/thumbnails.cache of this user; empty when the host
// has no cache folder.
std::string ThumbnailStoreFileName();

}  // namespace zn
