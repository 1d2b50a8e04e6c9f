/*
 * Converts a catalogue to the bytes of its cache file and back. EncodeResCache checks paths and
 * counts, lets EncodeBody lay out the body, and puts a fixed header before the compressed result.
 * DecodeResCache goes the other way in stages (header, Inflate, version word, DecodeBody), each
 * stage checking the sizes the next one relies on. Both fill the caller's output only after their
 * last check has passed.
 */
#include "foundation/resources/resource_cache.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "foundation/stream/byte_order.h"
#include "foundation/stream/stream.h"
#include "foundation/stream/zlib_codec.h"

namespace zn {
namespace {

// Three 32-bit words: magic, entry count and body size.
constexpr size_t kFileHeaderSize = 12;
constexpr char kLineEnd[] = "\r\n";
constexpr char kNotACache[] = "Not a resource cache file";
constexpr char kOtherVersion[] = "Resource cache of another version";
constexpr char kDamaged[] = "Damaged resource cache";

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The order of writing must match the offsets DecodeBody computes. The counts are cast unchecked,
// as EncodeResCache has already bounded them.
std::string EncodeBody(const TResCacheContent& content) {
  TMemoryStream body;
  WriteLE<int32_t>(body, kResCacheVersion);
  WriteLE<int32_t>(body, static_cast<int32_t>(content.Folders.size()));
  for (const TResCacheFolder& folder : content.Folders) WriteLE<int64_t>(body, folder.Stamp);
  for (const TResCacheEntry& entry : content.Entries) {
    const auto header = entry.Header.ToBytes();
    body.WriteBuffer(header.data(), header.size());
  }
  std::string text;
  for (const TResCacheFolder& folder : content.Folders) text.append(folder.RelPath).append(kLineEnd);
  for (const TResCacheEntry& entry : content.Entries) text.append(entry.RelPath).append(kLineEnd);
  body.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  return std::string(body.Bytes().begin(), body.Bytes().end());
}

// Splits Text into lines ended by CR LF; false when the text does not end
// with a line end or a line holds a stray CR or LF.
bool SplitLines(std::string_view text, std::vector<std::string>& lines) {
  // An empty text gives no lines and counts as well-formed; DecodeBody's line count then decides.
  while (!text.empty()) {
    const size_t end = text.find(kLineEnd);
    if (end == std::string_view::npos) return false;
    const std::string_view line = text.substr(0, end);
    if (HoldsLineBreak(line)) return false;
    lines.emplace_back(line);
    text.remove_prefix(end + 2);
  }
  return true;
}

// A zlib stream cannot expand more than about 1032-fold, so a recorded body
// size above that is a damaged file, refused before anything is allocated.
bool Inflate(std::string_view compressed, int64_t bodySize, std::string& body) {
  if (bodySize > static_cast<int64_t>(compressed.size() * kMaxInflateRatio)) return false;
  body.assign(static_cast<size_t>(bodySize), '\0');
  uLongf bodyLength = static_cast<uLongf>(bodySize);
  uLong sourceLength = static_cast<uLong>(compressed.size());
  const int result = uncompress2(reinterpret_cast<Bytef*>(body.data()), &bodyLength,
                                 reinterpret_cast<const Bytef*>(compressed.data()), &sourceLength);
  // uncompress2 sets both lengths to what it really wrote and read. Comparing them refuses a
  // stream that ends short of the recorded size as well as extra bytes after the stream.
  return result == Z_OK && bodyLength == static_cast<uLongf>(bodySize) && sourceLength == compressed.size();
}

// A body of at least 8 bytes whose version word was found right.
bool DecodeBody(std::string_view body, int32_t entryCount, TResCacheContent& content) {
  // The entry count must not be negative, which DecodeResCache has ensured.
  const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
  const auto folderCount = static_cast<int32_t>(LoadLE32(bytes + 4));
  if (folderCount < 1) return false;
  // Computed in 64 bits so that large counts cannot overflow. With 2 folders and 3 entries of 48
  // bytes it is 8 + 16 + 144 = 168, where the text begins. Comparing it with the body size also
  // bounds both counts before the vectors are resized.
  const int64_t binarySize = 8 + int64_t{folderCount} * 8 + int64_t{entryCount} * TFileResHeader::kStoredSize;
  if (binarySize > static_cast<int64_t>(body.size())) return false;

  std::vector<std::string> lines;
  if (!SplitLines(body.substr(static_cast<size_t>(binarySize)), lines)) return false;
  // The loops below index the lines by folder and entry number without further checks, so the
  // count must match exactly.
  if (static_cast<int64_t>(lines.size()) != int64_t{folderCount} + entryCount) return false;

  // Filled apart from the caller's content, because the ID order test can still fail halfway
  // through the entries.
  TResCacheContent read;
  size_t at = 8;
  read.Folders.resize(static_cast<size_t>(folderCount));
  for (size_t i = 0; i < read.Folders.size(); ++i, at += 8) {
    read.Folders[i].Stamp = static_cast<int64_t>(LoadLE64(bytes + at));
    read.Folders[i].RelPath = std::move(lines[i]);
  }
  read.Entries.resize(static_cast<size_t>(entryCount));
  for (size_t i = 0; i < read.Entries.size(); ++i, at += TFileResHeader::kStoredSize) {
    TFileResHeader::TStoredBytes header;
    std::copy(bytes + at, bytes + at + header.size(), header.begin());
    read.Entries[i].Header = TFileResHeader::FromBytes(header);
    read.Entries[i].RelPath = std::move(lines[read.Folders.size() + i]);
    // Lookups bisect the catalogue, so its IDs must rise strictly.
    if (i > 0 && read.Entries[i].Header.ResID <= read.Entries[i - 1].Header.ResID) return false;
  }
  content = std::move(read);
  return true;
}

}  // namespace

// The caller must supply at least one folder and entries in strictly ascending ID order, as
// DecodeBody refuses anything else.
bool EncodeResCache(const TResCacheContent& content, std::string& bytes) {
  for (const TResCacheFolder& folder : content.Folders)
    if (HoldsLineBreak(folder.RelPath)) return false;
  for (const TResCacheEntry& entry : content.Entries)
    if (HoldsLineBreak(entry.RelPath)) return false;
  // The reader takes the stored counts and the body size as signed 32-bit values, so the limit is
  // the signed maximum.
  constexpr auto kMaxCount = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  if (content.Folders.size() > kMaxCount || content.Entries.size() > kMaxCount) return false;

  const std::string body = EncodeBody(content);
  if (body.size() > kMaxCount) return false;
  const std::optional<std::string> packed = Deflate(body, Z_DEFAULT_COMPRESSION);
  if (!packed) return false;

  uint8_t header[kFileHeaderSize];
  StoreLE32(header, static_cast<uint32_t>(kResCacheMagic));
  StoreLE32(header + 4, static_cast<uint32_t>(content.Entries.size()));
  StoreLE32(header + 8, static_cast<uint32_t>(body.size()));
  // Nothing can be refused from here on, so the output may now be replaced.
  bytes.assign(reinterpret_cast<const char*>(header), kFileHeaderSize);
  bytes += *packed;
  return true;
}

bool DecodeResCache(std::string_view bytes, TResCacheContent& content, std::string& error) {
  const auto fail = [&](const char* message) {
    error = message;
    return false;
  };
  if (bytes.size() < kFileHeaderSize) return fail(kNotACache);
  const auto* header = reinterpret_cast<const uint8_t*>(bytes.data());
  if (static_cast<int32_t>(LoadLE32(header)) != kResCacheMagic) return fail(kNotACache);
  const auto entryCount = static_cast<int32_t>(LoadLE32(header + 4));
  const auto bodySize = static_cast<int32_t>(LoadLE32(header + 8));
  // A stored word with its top bit set reads as negative; the size arithmetic further on expects
  // neither.
  if (entryCount < 0 || bodySize < 0) return fail(kDamaged);
  std::string body;
  if (!Inflate(bytes.substr(kFileHeaderSize), bodySize, body)) return fail(kDamaged);
  // The version word and the folder count take 8 bytes and are loaded without another length
  // check.
  if (body.size() < 8) return fail(kDamaged);
  // Tested before the rest of the body is interpreted, so that another layout is reported as
  // another version and not as damage.
  if (static_cast<int32_t>(LoadLE32(reinterpret_cast<const uint8_t*>(body.data()))) != kResCacheVersion)
    return fail(kOtherVersion);
  if (!DecodeBody(body, entryCount, content)) return fail(kDamaged);
  error.clear();
  return true;
}

}  // namespace zn
