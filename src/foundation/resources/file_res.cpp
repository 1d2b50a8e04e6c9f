/*
 * Converts between the 48 stored bytes of a resource file header and its fields, and builds
 * catalogue entries from them. ReadFileRes and LoadFileRes differ in where the bytes come from;
 * both require all 48 and then let FileResOfBytes decide by the magic numbers.
 */
#include "foundation/resources/file_res.h"

#include <algorithm>
#include <exception>
#include <fstream>

#include "foundation/stream/byte_order.h"

namespace zn {
namespace {

std::unique_ptr<TFileRes> FileResOfBytes(const TFileResHeader::TStoredBytes& bytes) {
  const TFileResHeader header = TFileResHeader::FromBytes(bytes);
  if (!header.HasMagic()) return nullptr;
  return std::make_unique<TFileRes>(header);
}

}  // namespace

TFileResHeader::TStoredBytes TFileResHeader::ToBytes() const {
  TStoredBytes bytes{};
  // Five 4-byte fields fill offsets 0 to 19 and Reserved the remaining 28 bytes. A ResID of 100 is
  // stored at offset 12 as 64 00 00 00 (hex), whatever the byte order of the machine.
  StoreLE32(&bytes[0], Magic1);
  StoreLE32(&bytes[4], Magic2);
  StoreLE32(&bytes[8], static_cast<uint32_t>(Version));
  StoreLE32(&bytes[12], static_cast<uint32_t>(ResID));
  StoreLE32(&bytes[16], static_cast<uint32_t>(ResKind));
  std::copy(Reserved.begin(), Reserved.end(), bytes.begin() + 20);
  return bytes;
}

// Mirrors ToBytes offset for offset, so the two must change together. Nothing is validated here;
// callers check HasMagic.
TFileResHeader TFileResHeader::FromBytes(const TStoredBytes& bytes) {
  TFileResHeader header;
  header.Magic1 = LoadLE32(&bytes[0]);
  header.Magic2 = LoadLE32(&bytes[4]);
  header.Version = static_cast<int32_t>(LoadLE32(&bytes[8]));
  header.ResID = static_cast<int32_t>(LoadLE32(&bytes[12]));
  header.ResKind = static_cast<int32_t>(LoadLE32(&bytes[16]));
  std::copy(bytes.begin() + 20, bytes.end(), header.Reserved.begin());
  return header;
}

void InitFileResHeader(int32_t id, int32_t kind, TFileResHeader& header) {
  header = TFileResHeader{};
  header.Magic1 = kFileResMagic1;
  header.Magic2 = kFileResMagic2;
  header.Version = kFileResVersion;
  header.ResID = id;
  header.ResKind = kind;
}

std::unique_ptr<TFileRes> ReadFileRes(TStream& stream) {
  TFileResHeader::TStoredBytes bytes;
  try {
    // A short count and an exception both end in null, so callers need only one test.
    if (stream.Read(bytes.data(), bytes.size()) != static_cast<int64_t>(bytes.size())) return nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
  return FileResOfBytes(bytes);
}

std::unique_ptr<TFileRes> LoadFileRes(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return nullptr;
  TFileResHeader::TStoredBytes bytes;
  file.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  // A short file sets the stream's fail state rather than throwing; a 30-byte file gives a count
  // of 30 and is rejected.
  if (file.gcount() != static_cast<std::streamsize>(bytes.size())) return nullptr;
  auto res = FileResOfBytes(bytes);
  if (res) res->FileName = fileName;
  return res;
}

}  // namespace zn
