/*
 * Decodes the three file kinds into one document structure, moving a single cursor forward through
 * the bytes. ReadBytes picks the reader for the kind; each checks its head tag, jumps past the
 * head, reads the font table and then the pages with their things. Failures travel as two
 * exceptions that end in ReadBytes: a refusal drops everything read so far, while running out of
 * bytes keeps it once there is something worth keeping. The finished document reaches the loader
 * only at the end, so a failed read leaves it without one.
 */
#include "import/older/v2_doc_loader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "import/older/v2_byte_cursor.h"
#include "import/older/v2_thing_reader.h"

namespace zn {
namespace {

// File heads and record tags.
constexpr uint16_t kDocumentHead = 7;
constexpr uint16_t kPageHead = 8;
constexpr uint16_t kObjectsHead = 6;
constexpr uint16_t kFontTableTag = 5;
constexpr uint16_t kPageTag = 10;
constexpr uint16_t kDocInfoTag = 11;

constexpr size_t kFontEntrySize = 35;
constexpr size_t kFaceNameField = 32;
constexpr size_t kDocHeaderSize = 1028;
constexpr int16_t kDocHeaderMark = 567;
constexpr size_t kPageDataSize = 80;
constexpr size_t kExtendedPageDataSize = 160;
constexpr size_t kDocInfoSize = 840;
// Page sizes below this (millimetres), or not numbers, are taken as this.
constexpr float kMinPageSize = 10.0f;
// The page that receives the things of an objects file.
constexpr float kObjectsPageSize = 1000.0f;

// Thrown with one of the reader's messages.
struct EV2Refused {
  const char* Message;
};

// A file too short to hold the tag is refused with the same message as a wrong tag, so it does not
// count as damaged here.
void ExpectTag(TV2Cursor& in, uint16_t tag, const char* message) {
  try {
    if (in.U16() == tag) return;
  } catch (const EV2Short&) {
  }
  throw EV2Refused{message};
}

// The head's u32 K: reading goes on at offset K + 6.
void SkipHead(TV2Cursor& in) { in.Seek(uint64_t{in.U32()} + 6); }

void ReadFontTable(TV2Cursor& in, TV2Document& doc) {
  ExpectTag(in, kFontTableTag, kV2MissingFontTable);
  const int16_t count = in.I16();
  if (count <= 0) return;
  // A count the remaining bytes cannot hold throws here, before the first record is read.
  in.Need(static_cast<size_t>(count), kFontEntrySize);
  for (int16_t i = 0; i < count; ++i) {
    TV2RFontObj font;
    // The name field has a fixed width: a length of 5 reads 5 characters and skips 26, and with
    // the length byte and 3 trailing bytes that makes 35. A length above 31 is cut to 31.
    const size_t length = std::min<size_t>(in.U8(), kFaceNameField - 1);
    font.FaceName = in.Chars(length);
    in.Skip(kFaceNameField - 1 - length);
    font.Style = in.U8();
    font.FontNo = in.U8();
    in.Skip(1);
    doc.Fonts.push_back(std::move(font));
  }
}

float PageSize(float value) { return std::isnan(value) || value < kMinPageSize ? kMinPageSize : value; }

TV2PageObjData ReadPageInfo(TV2Cursor& in, bool extended) {
  TV2PageObjData page;
  page.Width = PageSize(in.Single());
  page.Height = PageSize(in.Single());
  in.Skip(1);
  page.PageData = in.Bytes(extended ? kExtendedPageDataSize : kPageDataSize);
  in.Skip(4);
  return page;
}

void ReadDocInfo(TV2Cursor& in, TV2Document& doc) {
  doc.DocData = in.Bytes(kDocInfoSize);
  const int16_t last = in.I16();
  // last is the highest index, not a count: 2 gives three strings, -1 gives none. The wider i can
  // pass 32767 without wrapping.
  for (int32_t i = 0; i <= last; ++i) doc.DocStrings.push_back(in.Chars(in.U8()));
}

void ReadDocument(TV2Cursor& in, TV2Document& doc) {
  ExpectTag(in, kDocumentHead, kV2NotDocument);
  SkipHead(in);
  ReadFontTable(in, doc);
  const std::vector<uint8_t> header = in.Bytes(kDocHeaderSize);
  if (static_cast<int16_t>(header[0] | header[1] << 8) != kDocHeaderMark) throw EV2Refused{kV2InvalidHeader};
  const bool extended = header[3] == header[4] && header[3] != 0;
  while (!in.AtEnd()) {
    const uint16_t tag = in.U16();
    if (tag == kPageTag) {
      doc.Pages.push_back(ReadPageInfo(in, extended));
      // The page is already in doc, so things stored in it before a short read throws are kept.
      ReadV2Things(in, doc.Pages.back().Things);
    } else if (tag == kDocInfoTag) {
      ReadDocInfo(in, doc);
    } else {
      // An unknown tag ends the document quietly; the pages read so far stand.
      return;
    }
  }
}

void ReadPageFile(TV2Cursor& in, TV2Document& doc) {
  ExpectTag(in, kPageHead, kV2NotPage);
  SkipHead(in);
  ReadFontTable(in, doc);
  ExpectTag(in, kPageTag, kV2MissingPageInfo);
  doc.Pages.push_back(ReadPageInfo(in, true));
  ReadV2Things(in, doc.Pages.back().Things);
}

void ReadObjectsFile(TV2Cursor& in, TV2Document& doc) {
  ExpectTag(in, kObjectsHead, kV2NotObjects);
  SkipHead(in);
  ReadFontTable(in, doc);
  // ReadBytes has to add the receiving page first: back() on an empty list is undefined.
  ReadV2Things(in, doc.Pages.back().Things);
}

}  // namespace

int32_t TV2DocLoader::KindOfFile(const std::string& fileName) {
  std::string ext = std::filesystem::path(fileName).extension().string();
  // Taking c as unsigned char matters, as toupper is undefined for most negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
  if (ext == ".ZJB" || ext == ".BAK" || ext == ".ZCF") return kV2KindDocument;
  if (ext == ".ZNP") return kV2KindPage;
  if (ext == ".ZNO") return kV2KindObjects;
  return 0;
}

bool TV2DocLoader::OpenV2File(const std::string& fileName) {
  document_.reset();
  error_.clear();
  const int32_t kind = KindOfFile(fileName);
  if (kind == 0) return false;
  std::ifstream file(fileName, std::ios::binary);
  if (!file) {
    error_ = kV2AccessError + std::to_string(errno != 0 ? -errno : -1);
    return false;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) {
    error_ = kV2AccessError + std::to_string(-EIO);
    return false;
  }
  return ReadBytes(bytes.data(), bytes.size(), kind);
}

bool TV2DocLoader::ReadBytes(const uint8_t* data, size_t size, int32_t kind) {
  document_.reset();
  error_.clear();
  auto doc = std::make_unique<TV2Document>();
  doc->Kind = kind;
  TV2Cursor in(data, size);
  try {
    switch (kind) {
      case kV2KindDocument:
        ReadDocument(in, *doc);
        break;
      case kV2KindPage:
        ReadPageFile(in, *doc);
        break;
      case kV2KindObjects:
        doc->Pages.push_back({kObjectsPageSize, kObjectsPageSize, {}, {}});
        ReadObjectsFile(in, *doc);
        break;
      default:
        return false;
    }
  } catch (const EV2Refused& refused) {
    error_ = refused.Message;
    return false;
  } catch (const EV2Short&) {
    // What was read before the damage is still the user's work.
    const bool anyRead = !doc->Pages.empty() && (kind != kV2KindObjects || !doc->Pages.front().Things.empty());
    // An objects file gets its page before reading starts, so there only a thing proves that
    // anything was read.
    if (!anyRead) {
      error_ = kV2Damaged;
      return false;
    }
    error_ = kV2DamagedKept;
  }
  document_ = std::move(doc);
  return true;
}

}  // namespace zn
