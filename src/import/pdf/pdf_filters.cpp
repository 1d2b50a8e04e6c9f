/*
 * Turns the encoded bytes of a PDF stream into plain bytes, one filter at a time. FilterKindOfName
 * maps a dictionary name to a kind number, and CreateFilter makes the decoder for that kind. The
 * decoders have no fields: each keeps its working state in locals of Decode, so one object can
 * decode several streams in turn. Output goes through Append or AppendByte, which hold the whole
 * of Dest to the limit, including what it held before the call. When a decoder throws, the bytes
 * it has already appended stay in Dest.
 */
#include "import/pdf/pdf_filters.h"

#include <zlib.h>

#include <array>

#include "import/pdf/pdf_atoms.h"

namespace zn {
namespace {

// The position in this array is the kind number, so the order must match the kPdfFilter constants
// in the header.
constexpr std::array<std::string_view, 11> kFilterNames = {
    "",          "ASCIIHexDecode", "ASCII85Decode", "LZWDecode", "FlateDecode", "RunLengthDecode",
    "CCITTDecode", "JBIG2Decode",  "DCTDecode",     "JPXDecode", "Crypt"};

[[noreturn]] void TooLarge() { throw EPdfError("PDFStreamClass: decoded stream too large"); }

void Append(std::string& dest, size_t limit, std::string_view bytes) {
  // The first test keeps the subtraction from wrapping: with a limit of 10 and 12 new bytes, limit
  // - 12 would become a huge unsigned number and the second test would pass.
  if (bytes.size() > limit || dest.size() > limit - bytes.size()) TooLarge();
  dest.append(bytes);
}

void AppendByte(std::string& dest, size_t limit, uint8_t byte) {
  if (dest.size() >= limit) TooLarge();
  dest.push_back(static_cast<char>(byte));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class TPDFFilterRaw final : public TPDFFilter {
 public:
  uint8_t GetKind() const override { return kPdfFilterRaw; }
  size_t Decode(std::string_view source, std::string& dest, size_t limit) const override {
    Append(dest, limit, source);
    return source.size();
  }
};

class TPDFFilterAsciiHex final : public TPDFFilter {
 public:
  uint8_t GetKind() const override { return kPdfFilterAsciiHex; }
  size_t Decode(std::string_view source, std::string& dest, size_t limit) const override {
    const size_t start = dest.size();
    // Holds the first digit of a pair until its partner arrives, -1 when none is waiting.
    // Characters that are not hex digits are skipped even inside a pair, so "4 1" still gives
    // 0x41.
    int high = -1;
    for (char c : source) {
      if (c == '>') break;
      const int digit = HexDigit(c);
      if (digit < 0) continue;
      if (high < 0) {
        high = digit;
      } else {
        AppendByte(dest, limit, static_cast<uint8_t>(high << 4 | digit));
        high = -1;
      }
    }
    // An odd last digit counts as the high half with a zero after it: "7>" gives 0x70.
    if (high >= 0) AppendByte(dest, limit, static_cast<uint8_t>(high << 4));
    return dest.size() - start;
  }
};

class TPDFFilterAscii85 final : public TPDFFilter {
 public:
  uint8_t GetKind() const override { return kPdfFilterAscii85; }
  size_t Decode(std::string_view source, std::string& dest, size_t limit) const override {
    const size_t start = dest.size();
    uint32_t group = 0;
    int digits = 0;
    auto put = [&](int count) {
      // The group's most significant byte goes out first; a count below 4 drops the low bytes.
      for (int i = 0; i < count; ++i) AppendByte(dest, limit, static_cast<uint8_t>(group >> (24 - 8 * i)));
    };
    for (char c : source) {
      if (c == '~') break;
      if (c == 'z') {
        // "z" stands for a whole group of four zero bytes, so it may not appear inside a group
        // already begun.
        if (digits != 0) throw EPdfError("Invalid Stream content (01)");
        put(4);  // group is 0 between groups
        continue;
      }
      if (c < '!' || c > 'u') continue;
      group = group * 85 + static_cast<uint32_t>(c - '!');
      if (++digits == 5) {
        put(4);
        group = 0;
        digits = 0;
      }
    }
    // A short last group of n digits yields n - 1 bytes. It is filled up with the highest digit,
    // 84, so that the bytes kept are not rounded down: "5l" has digits 20 and 75, is padded to
    // 1090685999 and its top byte is 65, "A". A single left-over digit holds no full byte and is
    // dropped.
    if (digits >= 2) {
      for (int i = digits; i < 5; ++i) group = group * 85 + 84;
      put(digits - 1);
    }
    return dest.size() - start;
  }
};

// LZW with early change: codes grow one code before the table needs it.
class TPDFFilterLZW final : public TPDFFilter {
 public:
  uint8_t GetKind() const override { return kPdfFilterLZW; }
  size_t Decode(std::string_view source, std::string& dest, size_t limit) const override {
    constexpr int kTableSize = 4096, kClear = 256, kEnd = 257, kFirstFree = 258;
    std::array<uint16_t, kTableSize> prefix{};
    std::array<uint8_t, kTableSize> last{};
    std::array<uint8_t, kTableSize> first{};  // first byte of each entry's string
    for (int i = 0; i < 256; ++i) last[i] = first[i] = static_cast<uint8_t>(i);
    std::array<uint8_t, kTableSize> stack{};

    const size_t start = dest.size();
    int nextFree = kFirstFree, width = 9, previous = -1;
    uint32_t bits = 0;
    int bitCount = 0;
    size_t in = 0;
    // Following the prefixes gives a string from its last byte to its first, so the bytes are
    // stacked and written in reverse. An entry's prefix is always a lower code, which ends the
    // walk and keeps the depth within the table size.
    auto emit = [&](int code) {
      int depth = 0;
      for (int c = code; c >= 256; c = prefix[c]) stack[depth++] = last[c];
      stack[depth++] = static_cast<uint8_t>(code >= 256 ? first[code] : code);
      while (depth > 0) AppendByte(dest, limit, stack[--depth]);
    };
    while (true) {
      while (bitCount < width && in < source.size()) {
        bits = bits << 8 | static_cast<uint8_t>(source[in++]);
        bitCount += 8;
      }
      if (bitCount < width) break;  // truncated input ends the output
      // Codes are packed from the high bit down. After two bytes bitCount is 16, so a 9-bit code
      // is shifted down by 7 and those 7 bits stay for the next code; the mask removes bits of
      // codes already used.
      const int code = static_cast<int>(bits >> (bitCount - width)) & ((1 << width) - 1);
      bitCount -= width;
      if (code == kEnd) break;
      if (code == kClear) {
        nextFree = kFirstFree;
        width = 9;
        previous = -1;
        continue;
      }
      if (previous < 0) {
        if (code > 255) break;  // invalid data: a first code must be a byte
        emit(code);
        previous = code;
        continue;
      }
      // A code beyond the next free entry is invalid data: decoding stops.
      if (code > nextFree || (code == nextFree && nextFree >= kTableSize)) break;
      // A code equal to nextFree names the entry about to be made: the previous string plus that
      // string's own first byte. After code 97 ("a"), code 258 thus means "aa". The entry has to
      // be stored before emit reads it.
      const uint8_t firstByte = code == nextFree ? first[previous] : first[code];
      if (nextFree < kTableSize) {
        prefix[nextFree] = static_cast<uint16_t>(previous);
        last[nextFree] = firstByte;
        first[nextFree] = first[previous];
        ++nextFree;
      }
      emit(code);
      previous = code;
      // Filling entry 510 makes nextFree 511, and the next code is read with 10 bits. The encoder
      // is one entry ahead of this table at that point. Once the width is 12 it stays there until
      // a clear code.
      if ((nextFree == 511 || nextFree == 1023 || nextFree == 2047) && width < 12) ++width;
    }
    return dest.size() - start;
  }
};

class TPDFFilterFlate final : public TPDFFilter {
 public:
  uint8_t GetKind() const override { return kPdfFilterFlate; }
  size_t Decode(std::string_view source, std::string& dest, size_t limit) const override {
    const size_t start = dest.size();
    // Zeroing the structure leaves the allocator fields null, which makes zlib use its own
    // allocator.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw EPdfError("PDFStreamClass: zlib cannot start");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
    zs.avail_in = static_cast<uInt>(std::min<size_t>(source.size(), UINT32_MAX));
    std::array<char, 65536> chunk;
    int status = Z_OK;
    do {
      zs.next_out = reinterpret_cast<Bytef*>(chunk.data());
      zs.avail_out = chunk.size();
      status = inflate(&zs, Z_NO_FLUSH);
      const size_t produced = chunk.size() - zs.avail_out;
      // What this last call produced is discarded; chunks from earlier rounds are already in Dest.
      if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR) {
        inflateEnd(&zs);
        throw EPdfError("PDFStreamClass: zlib error " + std::to_string(status));
      }
      // Append throws when the limit is reached, and zlib's state must be released before the
      // exception leaves.
      try {
        Append(dest, limit, std::string_view(chunk.data(), produced));
      } catch (...) {
        inflateEnd(&zs);
        throw;
      }
      // Z_BUF_ERROR with all input used: a truncated stream ends the output.
      if (status == Z_BUF_ERROR && zs.avail_in == 0) break;
    } while (status != Z_STREAM_END);
    inflateEnd(&zs);
    return dest.size() - start;
  }
};

}  // namespace

uint8_t FilterKindOfName(std::string_view name) {
  for (size_t i = 1; i < kFilterNames.size(); ++i)
    if (kFilterNames[i] == name) return static_cast<uint8_t>(i);
  return kPdfFilterRaw;
}

// Callers must check for null: it marks a kind whose data has to stay encoded.
std::unique_ptr<TPDFFilter> CreateFilter(uint8_t kind) {
  switch (kind) {
    case kPdfFilterRaw: return std::make_unique<TPDFFilterRaw>();
    case kPdfFilterAsciiHex: return std::make_unique<TPDFFilterAsciiHex>();
    case kPdfFilterAscii85: return std::make_unique<TPDFFilterAscii85>();
    case kPdfFilterLZW: return std::make_unique<TPDFFilterLZW>();
    case kPdfFilterFlate: return std::make_unique<TPDFFilterFlate>();
    default: return nullptr;
  }
}

}  // namespace zn
