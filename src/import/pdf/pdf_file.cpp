/*
 * Opens a PDF held in bytes_ by following its chain of cross-reference sections, then fetches
 * objects by number and decodes stream data. Open has to succeed first: it reads the sections from
 * newest to oldest and leaves entries_ sorted with one entry per number, which the binary search
 * in FindEntry depends on. GetObject parses the object anew on each call, from the file body or
 * out of an object stream, and the caller owns the result. Only the unpacked object streams are
 * kept between calls, in objectStreams_.
 */
#include "import/pdf/pdf_file.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

#include "import/pdf/pdf_atom_builder.h"
#include "import/pdf/pdf_filters.h"
#include "import/pdf/pdf_predictor.h"
#include "import/pdf/pdf_tokenizer.h"
#include "import/pdf/pdf_xref_stream.h"

namespace zn {
namespace {

constexpr size_t kTailSize = 256;
constexpr size_t kXRefEntrySize = 20;
// Object streams whose decoded data is kept for the next fetches.
constexpr size_t kCachedObjectStreams = 4;

// Leading spaces are skipped, but the number must then run to the end of the text: "  15" gives
// 15, while "15 " fails. Negative and overflowing numbers fail too.
bool ParseDecimal(std::string_view text, int64_t& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= 0;
}

bool IsKeyword(const TPDFAtom* atom, std::string_view word) {
  const auto* literal = PdfAs<TPDFLiteral>(atom);
  return literal && literal->Bytes == word;
}

// "Prev" of a trailer, when it is a number.
int64_t PrevOf(const TPDFDic& trailer) {
  int64_t prev = 0;
  const auto* number = PdfAs<TPDFNumber>(trailer.Find("Prev"));
  return number && number->AsInt64(prev) ? prev : 0;
}

// Sorted by object number, generation and level; one entry per number (the
// highest generation, then the newest section).
void KeepNewest(std::vector<TPDFXRef>& entries) {
  std::sort(entries.begin(), entries.end(), [](const TPDFXRef& a, const TPDFXRef& b) {
    if (a.ObjNum != b.ObjNum) return a.ObjNum < b.ObjNum;
    if (a.GenNum != b.GenNum) return a.GenNum < b.GenNum;
    return a.Level < b.Level;
  });
  std::vector<TPDFXRef> kept;
  kept.reserve(entries.size());
  // The sort puts the entry to keep last in each run of equal numbers. Of two entries for object 7
  // with generation 0 at levels -1 and 0, the level 0 one follows and survives, since older
  // sections have lower levels.
  for (size_t i = 0; i < entries.size(); ++i)
    if (i + 1 == entries.size() || entries[i + 1].ObjNum != entries[i].ObjNum) kept.push_back(entries[i]);
  entries = std::move(kept);
}

// Ownership moves on only when the type fits; otherwise the atom is destroyed and null comes back.
// A null atom also gives null, so the result of a failed fetch can be passed straight in.
template <class T>
std::unique_ptr<T> Narrow(TPDFAtomPtr atom) {
  if (!dynamic_cast<T*>(atom.get())) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(atom.release()));
}

// The predictor parameters of one filter's "DecodeParms" dictionary.
TPdfPredictor PredictorOf(const TPDFAtom* parms) {
  TPdfPredictor params;
  if (const auto* dic = PdfAs<TPDFDic>(parms)) {
    dic->GetIntValue("Predictor", params.Predictor);
    dic->GetIntValue("Colors", params.Colors);
    dic->GetIntValue("BitsPerComponent", params.BitsPerComponent);
    dic->GetIntValue("Columns", params.Columns);
  }
  return params;
}

// The length of stream data starting at Offset that runs up to the next
// "endstream" keyword, the end of line before it left out; 0 when there is
// no such keyword.
int64_t LengthToEndstream(std::string_view bytes, int64_t offset) {
  if (offset < 0 || offset >= static_cast<int64_t>(bytes.size())) return 0;
  const size_t end = bytes.find("endstream", static_cast<size_t>(offset));
  if (end == std::string_view::npos) return 0;
  size_t length = end - static_cast<size_t>(offset);
  // At most one line end is taken off: "data\r\n" loses two bytes, "data\n\n" only one, because
  // the rest may belong to the data.
  if (length > 0 && bytes[static_cast<size_t>(offset) + length - 1] == '\n') --length;
  if (length > 0 && bytes[static_cast<size_t>(offset) + length - 1] == '\r') --length;
  return static_cast<int64_t>(length);
}

}  // namespace

std::optional<int64_t> TPDF_File::FindStartXref() const {
  if (bytes_.size() < kTailSize) return std::nullopt;
  const std::string_view tail = std::string_view(bytes_).substr(bytes_.size() - kTailSize);
  // The last "startxref": an update appended to the file may leave the
  // older one within the tail, and that one leads to the stale table.
  const size_t start = tail.rfind("startxref");
  const size_t eof = start == std::string_view::npos ? start : tail.find("%%EOF", start);
  // The keyword has 9 characters, so the number lies between start + 9 and the "%%EOF" after it,
  // and at least two characters must stand there. "startxref\r\n1234\r\n%%EOF" gives 1234 once
  // line ends and spaces are dropped.
  if (start == std::string_view::npos || eof == std::string_view::npos || eof <= start + 10) return std::nullopt;
  std::string digits;
  for (char c : tail.substr(start + 9, eof - start - 9))
    if (c != '\r' && c != '\n' && c != ' ') digits += c;
  int64_t offset = 0;
  if (digits.empty() || !ParseDecimal(digits, offset) || offset >= static_cast<int64_t>(bytes_.size()))
    return std::nullopt;
  return offset;
}

// Returns the text up to LF, CR or CR LF and leaves pos behind that line end, so that repeated
// calls walk through the lines.
std::string TPDF_File::ReadLine(size_t& pos) const {
  std::string line;
  while (pos + 1 < bytes_.size()) {
    const char c = bytes_[pos++];
    if (c == '\n') {
      if (pos < bytes_.size() && static_cast<unsigned char>(bytes_[pos]) < 0x20) ++pos;
      break;
    }
    if (c == '\r') {
      if (pos < bytes_.size() && bytes_[pos] == '\n') ++pos;
      break;
    }
    // The keyword may share its line with what follows it: for "trailer << /Size 6 >>" the line
    // ends at the space and pos stands on "<<", where ReadTrailer starts its parser.
    if (c == ' ' && (line == "trailer" || line == "xref")) break;
    line += c;
  }
  return line;
}

// Returns false only when the keyword is missing, which makes ReadSection try the same offset as a
// cross-reference stream. A row that cannot be read ends the table but keeps the rows before it.
// As pos stays on that row, a table that announces more rows than it has can still reach its
// trailer.
bool TPDF_File::ReadXRefTable(size_t& pos, int32_t level, std::vector<TPDFXRef>& entries) const {
  if (ReadLine(pos) != "xref") return false;
  while (pos < bytes_.size()) {
    const size_t lineStart = pos;
    std::string line = ReadLine(pos);
    if (line == "trailer") {
      // ReadTrailer expects to read the keyword itself, so pos goes back to it.
      pos = lineStart;
      break;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    int32_t first = 0, count = 0;
    // The last number of the group, first + count - 1, may equal kMaxPdfObjNum but not pass it.
    // The test subtracts because first + count could overflow.
    if (line.empty() || !TPDFToken{0, line}.GetIntPair(first, count) || first < 0 || count < 0 ||
        first > kMaxPdfObjNum - count + 1) {
      pos = lineStart;
      break;
    }
    for (int32_t i = 0; i < count; ++i) {
      // A row needs at least 19 bytes, so the columns read below exist even when the file ends
      // right after it.
      if (pos + kXRefEntrySize - 1 > bytes_.size()) return true;
      const std::string_view entry = std::string_view(bytes_).substr(pos, kXRefEntrySize);
      int64_t offset = 0, gen = 0;
      // Columns 0 to 9 hold the offset, 11 to 15 the generation and 17 the kind: "0000000015 00000
      // n" is an object in use at byte 15 with generation 0.
      if (!ParseDecimal(entry.substr(0, 10), offset) || !ParseDecimal(entry.substr(11, 5), gen) ||
          (entry[17] != 'n' && entry[17] != 'f') || gen > INT32_MAX)
        return true;
      entries.push_back({first + i, static_cast<int32_t>(gen), level, offset, entry[17] == 'f'});
      // A 19-byte entry ends in a single CR or LF.
      pos += entry.size() == kXRefEntrySize && static_cast<unsigned char>(entry[19]) > 13 ? kXRefEntrySize - 1
                                                                                           : kXRefEntrySize;
    }
  }
  return true;
}

// Takes the first dictionary found before "startxref". Null stands for a missing keyword, a
// missing dictionary and a parse error alike, so callers need not catch EPdfError here.
std::unique_ptr<TPDFDic> TPDF_File::ReadTrailer(size_t pos) const {
  if (ReadLine(pos) != "trailer") return nullptr;
  try {
    TPDF_Parser parser(bytes_, pos);
    for (TPDFAtomPtr& atom : TPDFAtomBuilder::Build(parser.Tokenize("startxref")))
      if (atom->GetKind() == kPdfDic) return std::unique_ptr<TPDFDic>(static_cast<TPDFDic*>(atom.release()));
  } catch (const EPdfError&) {
  }
  return nullptr;
}

std::unique_ptr<TPDFDic> TPDF_File::ReadXRefStream(int64_t offset, int32_t level,
                                                   std::vector<TPDFXRef>& entries) const {
  try {
    // The object number of the stream is not known beforehand; -1 makes ReadObjectAt accept any.
    std::unique_ptr<TPDFStream> stream = Narrow<TPDFStream>(ReadObjectAt(bytes_, offset, -1));
    TPdfXRefStreamLayout layout;
    if (!stream || !stream->Dic || !ReadXRefStreamLayout(*stream->Dic, layout)) return nullptr;
    // The objects are not known while their table is read: a length kept
    // in another object is found where the data ends, at "endstream".
    const std::optional<std::string> data =
        PdfAs<TPDFLink>(stream->Dic->Find("Length"))
            ? StreamData(*stream, LengthToEndstream(bytes_, stream->Offset), true)
            : GetStreamData(*stream, true);
    if (!data) return nullptr;
    ReadXRefStreamEntries(*data, layout, level, entries);
    // The dictionary of the stream doubles as the trailer of its section, so "Prev" and "Encrypt"
    // are looked up in it the same way.
    return std::move(stream->Dic);
  } catch (const EPdfError&) {
    return nullptr;
  }
}

std::unique_ptr<TPDFDic> TPDF_File::ReadSection(int64_t offset, int32_t level,
                                                std::vector<TPDFXRef>& entries) const {
  size_t pos = static_cast<size_t>(offset);
  std::vector<TPDFXRef> table;
  if (!ReadXRefTable(pos, level, table)) return ReadXRefStream(offset, level, entries);
  std::unique_ptr<TPDFDic> trailer = ReadTrailer(pos);
  int64_t hybrid = 0;
  const auto* stm = trailer ? PdfAs<TPDFNumber>(trailer->Find("XRefStm")) : nullptr;
  if (stm && stm->AsInt64(hybrid) && hybrid > 0 && hybrid < static_cast<int64_t>(bytes_.size())) {
    // A hybrid file: the stream lists the objects that older readers do not
    // see (the table shows them free or not at all); its rows win.
    std::vector<TPDFXRef> streamed;
    // The returned dictionary is dropped because the table's own trailer stays in charge of the
    // section. The rows get the table's level, since both belong to the same section.
    ReadXRefStream(hybrid, level, streamed);
    std::set<int32_t> numbers;
    for (const TPDFXRef& e : streamed) numbers.insert(e.ObjNum);
    // KeepNewest prefers the higher generation, so a free row left in the table could otherwise
    // beat the stream's row for the same object.
    std::erase_if(table, [&](const TPDFXRef& e) { return numbers.count(e.ObjNum) != 0; });
    table.insert(table.end(), streamed.begin(), streamed.end());
  }
  entries.insert(entries.end(), table.begin(), table.end());
  return trailer;
}

bool TPDF_File::Open() {
  // All state is cleared first and the members are filled only at the end, so a failed Open leaves
  // no entries and no trailer. After a failure encrypted_ tells whether an "Encrypt" entry was the
  // reason.
  entries_.clear();
  trailer_.reset();
  objectStreams_.clear();
  encrypted_ = false;
  const std::optional<int64_t> start = FindStartXref();
  if (!start) return false;
  std::vector<TPDFXRef> entries;
  std::unique_ptr<TPDFDic> trailer = ReadSection(*start, 0, entries);
  if (!trailer || entries.empty()) return false;
  encrypted_ = trailer->Find("Encrypt") != nullptr;
  if (encrypted_) return false;
  KeepNewest(entries);

  // Offsets already read are remembered, so a "Prev" that leads back to one of them ends the walk
  // instead of looping.
  std::set<int64_t> read{*start};
  int64_t prev = PrevOf(*trailer);
  // The newest section has level 0 and the older ones get -1, -2 and so on, which is the order
  // KeepNewest relies on. At most kMaxPdfSections older sections are read.
  for (int32_t level = -1; prev > 0 && level >= -kMaxPdfSections; --level) {
    if (prev >= static_cast<int64_t>(bytes_.size()) || !read.insert(prev).second) break;
    const std::unique_ptr<TPDFDic> older = ReadSection(prev, level, entries);
    // Merging after each section keeps the list at one entry per object, however many updates the
    // file has.
    KeepNewest(entries);
    // The rows of a section without a usable trailer still count, but the chain cannot be followed
    // past it.
    if (!older) break;
    // An update that left out the older trailer's "Encrypt" still has
    // enciphered objects.
    encrypted_ = older->Find("Encrypt") != nullptr;
    if (encrypted_) return false;
    prev = PrevOf(*older);
  }
  // Free entries are dropped only after the merge. Dropped earlier, an object deleted by an update
  // would come back through its entry in an older section.
  std::erase_if(entries, [](const TPDFXRef& e) { return e.Free; });
  entries_ = std::move(entries);
  trailer_ = std::move(trailer);
  return true;
}

// The pointer leads into entries_ and holds only until the next Open.
const TPDFXRef* TPDF_File::FindEntry(int32_t objNum) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), objNum,
                                   [](const TPDFXRef& e, int32_t n) { return e.ObjNum < n; });
  return it != entries_.end() && it->ObjNum == objNum ? &*it : nullptr;
}

TPDFAtomPtr TPDF_File::ReadObjectAt(std::string_view text, int64_t offset, int32_t objNum) {
  if (offset < 0 || offset >= static_cast<int64_t>(text.size())) return nullptr;
  TPDF_Parser parser(text, static_cast<size_t>(offset));
  const std::vector<TPDFToken> tokens = parser.Tokenize("endobj");
  if (tokens.size() <= 2) return nullptr;
  std::vector<TPDFAtomPtr> atoms = TPDFAtomBuilder::Build(tokens);
  int32_t number = 0;
  // An object reads as number, generation, "obj" and value, so "12 0 obj << >> endobj" has its
  // dictionary in atoms[3]. Comparing the number catches a table whose offset leads to another
  // object; the generation is not compared. An object with nothing before "endobj" gives null.
  if (atoms.size() <= 3 || atoms[0]->GetKind() != kPdfNumber || !atoms[0]->AsInteger(number) ||
      (objNum >= 0 && number != objNum) || !IsKeyword(atoms[2].get(), "obj") || IsKeyword(atoms[3].get(), "endobj"))
    return nullptr;
  return std::move(atoms[3]);
}

TPDFAtomPtr TPDF_File::GetObject(int32_t objNum) const {
  const TPDFXRef* entry = FindEntry(objNum);
  if (!entry) return nullptr;
  // For an object kept in an object stream, Offset is its index within that stream and not a byte
  // position, so it must not reach ReadObjectAt.
  if (entry->StreamNum > 0) return GetCompressedObject(*entry);
  return ReadObjectAt(bytes_, entry->Offset, objNum);
}

const TPDF_File::TObjectStream* TPDF_File::LoadObjectStream(int32_t objNum) const {
  for (const auto& [num, cached] : objectStreams_)
    if (num == objNum) return cached.get();
  std::shared_ptr<TObjectStream> loaded;
  // An object stream is itself never compressed: that would let two of
  // them refer to each other.
  const TPDFXRef* entry = FindEntry(objNum);
  std::unique_ptr<TPDFStream> stream =
      entry && entry->StreamNum == 0 ? Narrow<TPDFStream>(ReadObjectAt(bytes_, entry->Offset, objNum)) : nullptr;
  std::string type;
  int32_t n = 0, first = 0;
  if (stream && stream->Dic && stream->Dic->GetText("Type", type) && type == "ObjStm" &&
      stream->Dic->GetIntValue("N", n) && stream->Dic->GetIntValue("First", first)) {
    if (std::optional<std::string> data = GetStreamData(*stream, true)) {
      loaded = std::make_shared<TObjectStream>();
      loaded->Data = std::move(*data);
      loaded->Objects = ReadObjectStreamHeader(loaded->Data, n, first);
    }
  }
  // When the cache is full, the stream loaded first goes, even if it was used last. A pointer
  // returned earlier may die with it, so it has to be used before another stream is loaded. A
  // failed load is stored as null, which saves trying a broken stream again for each of its
  // objects.
  if (objectStreams_.size() >= kCachedObjectStreams) objectStreams_.erase(objectStreams_.begin());
  objectStreams_.emplace_back(objNum, loaded);
  return loaded.get();
}

TPDFAtomPtr TPDF_File::GetCompressedObject(const TPDFXRef& entry) const {
  const TObjectStream* stream = LoadObjectStream(entry.StreamNum);
  if (!stream || entry.Offset < 0 || entry.Offset >= static_cast<int64_t>(stream->Objects.size())) return nullptr;
  const auto [number, start] = stream->Objects[static_cast<size_t>(entry.Offset)];
  // The stream's header must name the same object at this index, or the table and the stream
  // disagree and nothing is returned.
  if (number != entry.ObjNum) return nullptr;
  // The object's text ends where the next one begins.
  size_t end = stream->Data.size();
  if (static_cast<size_t>(entry.Offset) + 1 < stream->Objects.size()) {
    // With starts 0, 40 and 95, the object at index 1 covers bytes 40 to 94. The last object, or
    // one whose successor does not start after it, runs to the end of the data.
    const size_t next = stream->Objects[static_cast<size_t>(entry.Offset) + 1].second;
    if (next > start) end = next;
  }
  TPDF_Parser parser(std::string_view(stream->Data).substr(start, end - start), 0);
  std::vector<TPDFAtomPtr> atoms = TPDFAtomBuilder::Build(parser.Tokenize(""));
  // A stream cannot lie in an object stream: its data offset would point
  // into the wrong bytes.
  if (atoms.empty() || atoms[0]->GetKind() == kPdfStream) return nullptr;
  return std::move(atoms[0]);
}

std::unique_ptr<TPDFDic> TPDF_File::GetDictionary(int32_t objNum) const { return Narrow<TPDFDic>(GetObject(objNum)); }
std::unique_ptr<TPDFStream> TPDF_File::GetStream(int32_t objNum) const {
  return Narrow<TPDFStream>(GetObject(objNum));
}
std::unique_ptr<TPDFArray> TPDF_File::GetArray(int32_t objNum) const { return Narrow<TPDFArray>(GetObject(objNum)); }

std::optional<std::string> TPDF_File::GetStreamData(const TPDFStream& stream, bool decode) const {
  int64_t length = 0;
  const TPDFAtom* lengthAtom = stream.Dic ? stream.Dic->Find("Length") : nullptr;
  // A length kept in another object is fetched through entries_, so this branch needs a finished
  // Open.
  if (const auto* link = PdfAs<TPDFLink>(lengthAtom)) {
    const TPDFAtomPtr linked = GetObject(link->ObjNum);
    const auto* number = PdfAs<TPDFNumber>(linked.get());
    if (!number || !number->AsInt64(length)) return std::nullopt;
  } else if (const auto* number = PdfAs<TPDFNumber>(lengthAtom)) {
    if (!number->AsInt64(length)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return StreamData(stream, length, decode);
}

// Decoding needs stream.Dic to be set. Both callers see to that: GetStreamData finds no length
// without it, and ReadXRefStream tests it beforehand.
std::optional<std::string> TPDF_File::StreamData(const TPDFStream& stream, int64_t length, bool decode) const {
  const int64_t size = static_cast<int64_t>(bytes_.size());
  if (length <= 0 || stream.Offset < 0 || stream.Offset >= size) return std::nullopt;
  // A length that runs past the file is cut: 1000 bytes asked for at offset 9500 of a 10000-byte
  // file give 500.
  std::string data = bytes_.substr(static_cast<size_t>(stream.Offset),
                                   static_cast<size_t>(std::min(length, size - stream.Offset)));
  if (!decode) return data;

  std::vector<uint8_t> kinds;
  const TPDFAtom* filter = stream.Dic->Find("Filter");
  const TPDFAtom* parms = stream.Dic->Find("DecodeParms");
  if (const auto* name = PdfAs<TPDFName>(filter)) kinds.push_back(FilterKindOfName(name->Text));
  if (const auto* list = PdfAs<TPDFArray>(filter))
    for (int32_t i = 0; i < list->Count(); ++i) {
      const auto* element = PdfAs<TPDFName>(list->Get(i));
      // An element that is not a name still takes a slot, so that index i keeps pointing at the
      // matching entry of "DecodeParms".
      kinds.push_back(element ? FilterKindOfName(element->Text) : static_cast<uint8_t>(kPdfFilterRaw));
    }
  // Filters are undone in the order of the list, each working on the output of the one before.
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == kPdfFilterRaw) continue;
    const std::unique_ptr<TPDFFilter> decoder = CreateFilter(kinds[i]);
    if (!decoder) break;  // still-compressed data (images) goes on as it is
    std::string decoded;
    decoder->Decode(data, decoded, kMaxPdfStreamData);
    data = std::move(decoded);
    if (kinds[i] == kPdfFilterFlate || kinds[i] == kPdfFilterLZW) {
      const auto* list = PdfAs<TPDFArray>(parms);
      // With a list of parameters, filter i takes entry i; a single dictionary serves whichever
      // Flate or LZW filter is being undone.
      UndoPdfPredictor(PredictorOf(list ? list->Get(static_cast<int32_t>(i)) : parms), data);
    }
  }
  return data;
}

std::optional<std::string> TPDF_File::GetPageContents(const TPDFAtom& page) const {
  const TPDFAtom* contents = nullptr;
  if (!page.GetItemOf("Contents", contents)) return std::nullopt;
  // Owns the fetched object for the rest of the method, since contents and parts may point into
  // it.
  TPDFAtomPtr linked;
  if (const auto* link = PdfAs<TPDFLink>(contents)) {
    linked = GetObject(link->ObjNum);
    if (const auto* stream = PdfAs<TPDFStream>(linked.get())) return GetStreamData(*stream, true);
    contents = linked.get();  // an array of streams kept as an object of its own
  }
  const auto* parts = PdfAs<TPDFArray>(contents);
  if (!parts) return std::nullopt;
  std::string data;
  for (int32_t i = 0; i < parts->Count(); ++i) {
    int32_t objNum = 0;
    // A part that cannot be found or decoded is skipped, so the page keeps the content of the
    // others.
    if (!parts->GetIntegerAt(i, objNum)) continue;
    const std::unique_ptr<TPDFStream> stream = GetStream(objNum);
    if (!stream) continue;
    const std::optional<std::string> part = GetStreamData(*stream, true);
    if (!part) continue;
    // Tested before the part is added, with the + 1 for the line end, so data never grows past the
    // limit. This case throws, while missing contents only give an empty result.
    if (data.size() + part->size() + 1 > kMaxPdfStreamData) throw EPdfError("PDF_Parser: page content too large");
    // Parts may end without white space; a line end keeps their last and
    // first tokens apart.
    data += *part;
    data += '\n';
  }
  return data;
}

// The result points into atom when the value is stored directly and into owned when it is a link,
// so both must outlive its use. owned is left untouched for a direct value.
const TPDFAtom* TPDF_File::GetLinkedObject(const TPDFAtom& atom, const std::string& key, TPDFAtomPtr& owned) const {
  const TPDFAtom* value = nullptr;
  if (!atom.GetItemOf(key, value)) return nullptr;
  if (const auto* link = PdfAs<TPDFLink>(value)) {
    owned = GetObject(link->ObjNum);
    return owned.get();
  }
  return value;
}

const TPDFDic* TPDF_File::GetLinkedDictionary(const TPDFAtom& atom, const std::string& key,
                                              TPDFAtomPtr& owned) const {
  const TPDFAtom* value = GetLinkedObject(atom, key, owned);
  const auto* dic = PdfAs<TPDFDic>(value);
  // A linked object of another kind is released at once, so the caller does not hold on to
  // something it gets no pointer to.
  if (!dic) owned.reset();
  return dic;
}

// Walks from the trailer, one key per step, with a name for a dictionary and a decimal index for
// an array. The keys "Root", "Pages", "Kids", "0" lead to the first child of the page tree. Null
// comes back when a step finds nothing or there is no trailer yet.
const TPDFAtom* TPDF_File::ResolvePath(const std::vector<std::string>& keys, std::vector<TPDFAtomPtr>& owned) const {
  const TPDFAtom* current = trailer_.get();
  auto follow = [&](const TPDFAtom* atom) -> const TPDFAtom* {
    const auto* link = PdfAs<TPDFLink>(atom);
    if (!link) return atom;
    // Each fetched object is kept because the next pointer may lead into it. Growth of the vector
    // moves only the owning pointers, not the atoms, so earlier results stay valid. A failed fetch
    // is stored as null and ends the walk at the next key.
    owned.push_back(GetObject(link->ObjNum));
    return owned.back().get();
  };
  for (const std::string& key : keys) {
    if (!current) return nullptr;
    if (const auto* dic = PdfAs<TPDFDic>(current)) {
      current = follow(dic->Find(key));
    } else if (const auto* array = PdfAs<TPDFArray>(current)) {
      int64_t index = 0;
      if (!ParseDecimal(key, index) || index > INT32_MAX) return nullptr;
      current = follow(array->Get(static_cast<int32_t>(index)));
    } else if (current->GetKind() == kPdfLink) {
      current = follow(current);
    } else {
      return nullptr;
    }
  }
  return current;
}

}  // namespace zn
