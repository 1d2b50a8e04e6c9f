#pragma once
// The catalogue cache file: what a scan of a resource folder tree found, kept
// so that the next start need not open every resource file again.
//
// Layout, little-endian:
//   0   int32  magic 12,345,678
//   4   int32  entry count N
//   8   int32  size of the uncompressed body
//   12  ...    the body as one zlib stream (RFC 1950, default level)
// Body:
//   int32  body version 2 (the first body form began directly with a
//          resource header, whose first word is its magic number)
//   int32  folder count F (the root and every folder below it)
//   F x int64  modification stamps of those folders
//   N x 48     resource file headers in ascending ID order
//   F + N text lines, each ended by CR LF: the folders' paths relative to
//          the root ("." for the root), then the entries' file paths
//          relative to the root ("name" or "sub/name"), as the host names
//          them (UTF-8)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/resources/file_res.h"

namespace zn {

inline constexpr int32_t kResCacheMagic = 12345678;
inline constexpr int32_t kResCacheVersion = 2;
inline constexpr char kResCacheRootPath[] = ".";

struct TResCacheFolder {
  std::string RelPath;
  int64_t Stamp = 0;
  friend bool operator==(const TResCacheFolder&, const TResCacheFolder&) = default;
};

struct TResCacheEntry {
  TFileResHeader Header;
  std::string RelPath;
  friend bool operator==(const TResCacheEntry&, const TResCacheEntry&) = default;
};

struct TResCacheContent {
  std::vector<TResCacheFolder> Folders;  // the root first
  std::vector<TResCacheEntry> Entries;   // ascending ID
};

// The file bytes of Content. False, Bytes untouched, when a path holds a line
// break (its line could not be read back) or the body outgrows 32-bit sizes.
bool EncodeResCache(const TResCacheContent& content, std::string& bytes);

// Reads the file bytes. False, Content untouched and Error saying why, for
// anything but a whole, well-formed cache of this version: a wrong magic
// ("Not a resource cache file") or body version ("Resource cache of another
// version"); a short or damaged zlib stream, a body of another size than
// recorded, too few bytes for the counts, another number of lines than
// F + N, no root folder, or entry IDs that are not strictly ascending
// ("Damaged resource cache").
bool DecodeResCache(std::string_view bytes, TResCacheContent& content, std::string& error);

}  // namespace zn
