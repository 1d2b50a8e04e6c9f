/*
 * Tests turning a resource catalogue into the bytes of a cache file and back, entirely in memory.
 * A file is a 12-byte head with magic, entry count and unpacked body size, followed by one zlib
 * stream. The body holds a version, the folder count, an 8-byte stamp for each folder, a 48-byte
 * header for each entry, and then the folder and entry paths as CR LF lines. Some helpers build
 * the same layout by hand, which lets the tests feed the decoder bodies that break a single rule.
 * Both directions leave their output alone when they fail.
 */
#include "foundation/resources/resource_cache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "foundation/stream/byte_order.h"

namespace zn {
namespace {

TFileResHeader Header(int32_t id, int32_t kind = 77) {
  TFileResHeader header;
  InitFileResHeader(id, kind, header);
  return header;
}

// Keeps to what the decoder demands: the root folder "." comes first and the IDs ascend. The
// negative stamp and the blank in a file name check that both survive the round trip.
TResCacheContent ThreeEntries() {
  TResCacheContent content;
  content.Folders = {{".", 111}, {"sub", 222}, {"sub/deeper", -333}};
  content.Entries = {{Header(3), "a.tex"}, {Header(8), "sub/b.tex"}, {Header(40), "sub/deeper/c d.tex"}};
  content.Entries[1].Header.Reserved[0] = 9;  // a kind's own mark survives
  return content;
}

std::string Encoded(const TResCacheContent& content) {
  std::string bytes;
  EXPECT_TRUE(EncodeResCache(content, bytes));
  return bytes;
}

// Goes through StoreLE32, so the bytes come out the same whatever the byte order of the host.
std::string Le32(int32_t value) {
  uint8_t bytes[4];
  StoreLE32(bytes, static_cast<uint32_t>(value));
  return std::string(reinterpret_cast<const char*>(bytes), 4);
}

// A cache file of Body as given: magic, Count, the body size, the zlib stream.
std::string CacheOfBody(const std::string& body, int32_t count) {
  // compressBound gives the largest possible size, and compress2 then sets length to the bytes
  // really written. Without the later resize the unused rest would count as trailing bytes, which
  // the decoder refuses.
  uLongf length = compressBound(static_cast<uLong>(body.size()));
  std::string packed(length, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(body.data()),
                      static_cast<uLong>(body.size()), Z_DEFAULT_COMPRESSION),
            Z_OK);
  packed.resize(length);
  return Le32(kResCacheMagic) + Le32(count) + Le32(static_cast<int32_t>(body.size())) + packed;
}

std::string HeaderBytes(int32_t id) {
  const auto bytes = Header(id).ToBytes();
  return std::string(bytes.begin(), bytes.end());
}

// A version-2 body with the root folder (stamp 0) and entries of the IDs,
// followed by Lines as given.
std::string Body(const std::vector<int32_t>& ids, const std::string& lines) {
  // The folder count is 1 and the eight zero bytes are that folder's stamp, so the lines passed in
  // must begin with the root folder's line.
  std::string body = Le32(kResCacheVersion) + Le32(1) + std::string(8, '\0');
  for (int32_t id : ids) body += HeaderBytes(id);
  return body + lines;
}

TEST(ResourceCacheTest, ContentRoundTripsThroughTheFileBytes) {
  const TResCacheContent content = ThreeEntries();
  const std::string bytes = Encoded(content);
  TResCacheContent read;
  // Filled beforehand to show that a successful decode clears the message.
  std::string error = "unset";
  ASSERT_TRUE(DecodeResCache(bytes, read, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(read.Folders, content.Folders);
  EXPECT_EQ(read.Entries, content.Entries);
}

TEST(ResourceCacheTest, FileHasTheMagicCountBodySizeAndAZlibBody) {
  const std::string bytes = Encoded(ThreeEntries());
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(LoadLE32(p), 12345678u);
  EXPECT_EQ(LoadLE32(p + 4), 3u);
  const std::string lines = ".\r\nsub\r\nsub/deeper\r\na.tex\r\nsub/b.tex\r\nsub/deeper/c d.tex\r\n";
  // Version and folder count take 4 bytes each, three stamps 24 and three headers 144, which makes
  // 176. The lines add 58, so the body has 234 bytes.
  const uint32_t bodySize = 4 + 4 + 3 * 8 + 3 * 48 + static_cast<uint32_t>(lines.size());
  EXPECT_EQ(LoadLE32(p + 8), bodySize);
  std::string body(bodySize, '\0');
  uLongf length = bodySize;
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(body.data()), &length, p + 12, bytes.size() - 12), Z_OK);
  EXPECT_EQ(body.substr(0, 8), Le32(2) + Le32(3));
  // The stamp 111 is 0x6F, stored in 64 bits with the low byte first. The explicit length is
  // needed because the literal contains zero bytes.
  EXPECT_EQ(body.substr(8, 8), std::string("\x6F\0\0\0\0\0\0\0", 8));
  // The headers start after the two numbers and the three stamps: 8 + 3 * 8 = 32.
  EXPECT_EQ(body.substr(32, 48), HeaderBytes(3));
  EXPECT_EQ(body.substr(bodySize - lines.size()), lines);
}

TEST(ResourceCacheTest, EmptyCatalogueRoundTrips) {
  TResCacheContent content;
  // A catalogue without entries still has its root folder; a body with no folder is refused as
  // damaged.
  content.Folders = {{".", 5}};
  TResCacheContent read;
  std::string error;
  ASSERT_TRUE(DecodeResCache(Encoded(content), read, error));
  EXPECT_EQ(read.Folders, content.Folders);
  EXPECT_TRUE(read.Entries.empty());
}

TEST(ResourceCacheTest, DamagedFilesAreRefusedWithTheReason) {
  const std::string good = Encoded(ThreeEntries());
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x55;
  // The announced size is now one byte more than the stream unpacks to.
  std::string longerBody = good;
  StoreLE32(reinterpret_cast<uint8_t*>(longerBody.data()) + 8,
            LoadLE32(reinterpret_cast<const uint8_t*>(good.data()) + 8) + 1);
  std::string moreEntries = good;
  // Byte 4 is the low byte of the entry count, so the file claims four entries while its body has
  // three.
  moreEntries[4] = 4;
  const std::string rootLine = ".\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // A sound body has one line for the root folder and one for each entry, each closed by CR LF.
  // Thus Body({3, 8}, ...) with the single name "a" is one line short, and "a\nb" fails for its
  // lone line feed.
  const Case cases[] = {
      {"empty", "", "Not a resource cache file"},
      {"short header", good.substr(0, 11), "Not a resource cache file"},
      {"wrong magic", Le32(12345679) + good.substr(4), "Not a resource cache file"},
      {"header only", good.substr(0, 12), "Damaged resource cache"},
      {"truncated stream", good.substr(0, good.size() - 5), "Damaged resource cache"},
      {"garbled stream", flipped, "Damaged resource cache"},
      {"trailing bytes", good + "x", "Damaged resource cache"},
      {"body size off", longerBody, "Damaged resource cache"},
      {"negative count", Le32(kResCacheMagic) + Le32(-1) + good.substr(8), "Damaged resource cache"},
      {"absurd body size", good.substr(0, 8) + Le32(0x7FFFFFFF) + good.substr(12), "Damaged resource cache"},
      {"count above lines", moreEntries, "Damaged resource cache"},
      // The first body form began with a resource header.
      {"first body form", CacheOfBody(HeaderBytes(3) + "a.tex\r\n", 1), "Resource cache of another version"},
      {"fewer name lines", CacheOfBody(Body({3, 8}, rootLine + "a\r\n"), 2), "Damaged resource cache"},
      {"more name lines", CacheOfBody(Body({3}, rootLine + "a\r\nb\r\n"), 1), "Damaged resource cache"},
      {"last line open", CacheOfBody(Body({3}, rootLine + "a"), 1), "Damaged resource cache"},
      {"stray line feed", CacheOfBody(Body({3}, rootLine + "a\nb\r\n"), 1), "Damaged resource cache"},
      {"descending IDs", CacheOfBody(Body({8, 3}, rootLine + "a\r\nb\r\n"), 2), "Damaged resource cache"},
      {"duplicate IDs", CacheOfBody(Body({3, 3}, rootLine + "a\r\nb\r\n"), 2), "Damaged resource cache"},
      {"no root folder", CacheOfBody(Le32(kResCacheVersion) + Le32(0), 0), "Damaged resource cache"},
      {"counts beyond body", CacheOfBody(Le32(kResCacheVersion) + Le32(1), 0), "Damaged resource cache"},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so that a decoder writing entries before it has checked everything would
    // be noticed.
    TResCacheContent read = ThreeEntries();
    std::string error;
    EXPECT_FALSE(DecodeResCache(c.bytes, read, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(read.Entries, ThreeEntries().Entries) << c.name << ": output touched";
  }
  // The hand-made body itself is sound.
  TResCacheContent read;
  std::string error;
  // Serves as the control: without it, the hand-made cases above might all be refused for a flaw
  // they share.
  EXPECT_TRUE(DecodeResCache(CacheOfBody(Body({3, 8}, rootLine + "a\r\nb\r\n"), 2), read, error)) << error;
}

TEST(ResourceCacheTest, PathsWithLineBreaksAreNotWritten) {
  // Line breaks separate the paths in the body, so a path holding CR or LF could not be read back
  // as one line. The preset bytes show that a refusal leaves the output alone.
  for (const char* path : {"a\r\nb", "a\nb", "a\rb"}) {
    TResCacheContent content = ThreeEntries();
    content.Entries[0].RelPath = path;
    std::string bytes = "kept";
    EXPECT_FALSE(EncodeResCache(content, bytes));
    EXPECT_EQ(bytes, "kept");
  }
}

}  // namespace
}  // namespace zn
