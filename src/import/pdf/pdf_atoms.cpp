/*
 * Answers typed queries on PDF objects without the caller knowing their class. The base class
 * refuses each conversion and lookup, and subclasses override the ones they support; the keyed and
 * indexed getters find a child through the virtual ValueOf or ElementAt and then convert it.
 * Failure shows as false or null, not as an exception, and a failed conversion leaves the output
 * value as it was. Pointers handed out belong to the container and are valid only as long as the
 * child lives.
 */
#include "import/pdf/pdf_atoms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <strings.h>

namespace zn {

bool TPDFAtom::AsInteger(int32_t&) const { return false; }
bool TPDFAtom::AsDouble(double&) const { return false; }
bool TPDFAtom::AsString(std::string&) const { return false; }

// Goes through the virtual AsDouble, so subclasses need no version of their own.
bool TPDFAtom::AsSingle(float& value) const {
  double d = 0;
  if (!AsDouble(d)) return false;
  value = static_cast<float>(d);
  return true;
}

const TPDFAtom* TPDFAtom::ValueOf(const std::string&) const { return nullptr; }
const TPDFAtom* TPDFAtom::ElementAt(int32_t) const { return nullptr; }

// A link converts too: with 12 0 R under the key the result is 12. TPDFDic::GetIntValue is the
// stricter query that refuses links.
bool TPDFAtom::GetIntegerOf(const std::string& key, int32_t& value) const {
  const TPDFAtom* a = ValueOf(key);
  return a && a->AsInteger(value);
}
bool TPDFAtom::GetSingleOf(const std::string& key, float& value) const {
  const TPDFAtom* a = ValueOf(key);
  return a && a->AsSingle(value);
}
bool TPDFAtom::GetDoubleOf(const std::string& key, double& value) const {
  const TPDFAtom* a = ValueOf(key);
  return a && a->AsDouble(value);
}
bool TPDFAtom::GetStringOf(const std::string& key, std::string& value) const {
  const TPDFAtom* a = ValueOf(key);
  return a && a->AsString(value);
}
// On failure the output is set to null, unlike in the value getters, which leave theirs alone.
bool TPDFAtom::GetItemOf(const std::string& key, const TPDFAtom*& atom) const {
  atom = ValueOf(key);
  return atom != nullptr;
}
// A bad index behaves like a missing key, as does an index into an atom that is no array.
bool TPDFAtom::GetIntegerAt(int32_t index, int32_t& value) const {
  const TPDFAtom* a = ElementAt(index);
  return a && a->AsInteger(value);
}
bool TPDFAtom::GetSingleAt(int32_t index, float& value) const {
  const TPDFAtom* a = ElementAt(index);
  return a && a->AsSingle(value);
}
bool TPDFAtom::GetDoubleAt(int32_t index, double& value) const {
  const TPDFAtom* a = ElementAt(index);
  return a && a->AsDouble(value);
}
bool TPDFAtom::GetStringAt(int32_t index, std::string& value) const {
  const TPDFAtom* a = ElementAt(index);
  return a && a->AsString(value);
}
bool TPDFAtom::GetItemAt(int32_t index, const TPDFAtom*& atom) const {
  atom = ElementAt(index);
  return atom != nullptr;
}

bool TPDFLink::AsInteger(int32_t& value) const {
  value = ObjNum;
  return true;
}

bool TPDFString::AsString(std::string& value) const {
  value = Bytes;
  return true;
}

bool TPDFNumber::AsInteger(int32_t& value) const {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The range test is negated so that
  // NaN is refused as well; casting a value outside the range would be undefined.
  const double r = std::round(Value);
  if (!(r >= INT32_MIN && r <= INT32_MAX)) return false;
  value = static_cast<int32_t>(r);
  return true;
}

bool TPDFNumber::AsInt64(int64_t& value) const {
  // The largest int64_t has no exact double, hence a strict upper bound here where AsInteger can
  // use an inclusive one.
  const double r = std::round(Value);
  // 2^63 itself is out of range; NaN fails both tests.
  if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18)) return false;
  value = static_cast<int64_t>(r);
  return true;
}

bool TPDFNumber::AsDouble(double& value) const {
  value = Value;
  return true;
}

bool TPDFNumber::AsString(std::string& value) const {
  char buffer[32];
  // The shortest form of a double needs at most 24 characters, so the buffer suffices. The shorter
  // of fixed and exponent notation is taken: 0.5 gives "0.5", but 100000 gives "1e+05".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
  value.assign(buffer, result.ptr);
  return true;
}

bool TPDFName::AsString(std::string& value) const {
  value = Text;
  return true;
}

void TPDFArray::Add(TPDFAtomPtr atom) {
  // Dropping null keeps the rule that an index from 0 to Count() - 1 gives an atom.
  if (atom) items_.push_back(std::move(atom));
}

const TPDFAtom* TPDFArray::ElementAt(int32_t index) const {
  return index >= 0 && index < Count() ? items_[index].get() : nullptr;
}

void TPDFDic::Add(std::string key, TPDFAtomPtr atom) { pairs_.emplace_back(std::move(key), std::move(atom)); }

void TPDFDic::Sort() {
  // The sort must be stable: lookups take the first match, so repeated keys have to keep their
  // reading order. Type, BBox, Length becomes BBox, Length, Type.
  std::stable_sort(pairs_.begin(), pairs_.end(), [](const auto& a, const auto& b) {
    return strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
  });
}

const TPDFAtom* TPDFDic::ValueOf(const std::string& key) const {
  // Scans from the front and respects case, so it works before Sort has run too.
  for (const auto& [k, atom] : pairs_)
    if (k == key) return atom.get();
  return nullptr;
}

bool TPDFDic::GetIntValue(const std::string& key, int32_t& value) const {
  // PdfAs gives null for a missing key as well as for another class, so one test covers both.
  const auto* number = PdfAs<TPDFNumber>(Find(key));
  return number && number->AsInteger(value);
}

bool TPDFDic::GetLinkNum(const std::string& key, int32_t& value) const {
  const auto* link = PdfAs<TPDFLink>(Find(key));
  if (!link) return false;
  value = link->ObjNum;
  return true;
}

bool TPDFDic::GetText(const std::string& key, std::string& value) const {
  const TPDFAtom* atom = Find(key);
  // TPDFLiteral derives from TPDFString, which is how keywords pass this test. A number is refused
  // although its AsString would succeed.
  if (const auto* text = PdfAs<TPDFString>(atom)) return text->AsString(value);
  if (const auto* name = PdfAs<TPDFName>(atom)) return name->AsString(value);
  return false;
}

// Without a dictionary the stream answers as if the key were absent.
const TPDFAtom* TPDFStream::ValueOf(const std::string& key) const { return Dic ? Dic->Find(key) : nullptr; }

std::u16string PDFStringToWide(const std::string& bytes) {
  if (bytes.size() == 1) return std::u16string(1, static_cast<unsigned char>(bytes[0]));
  std::u16string text;
  // The bytes 00 41 00 42 give "AB". A leading byte order mark is kept: FE FF comes out as the
  // unit 0xFEFF.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) << 8 | static_cast<unsigned char>(bytes[i + 1])));
  return text;
}

}  // namespace zn
