/*
 * Converts component trees from and to the binary streaming form, with one class for each
 * direction over its own memory stream. The reader goes down from ReadRoot through ReadComponent,
 * ReadProperties and ReadValue, which call one another for nested data and leave the stream just
 * behind what they consumed. The writer mirrors that path, choosing an overload by the type a
 * value holds. The two must agree on type bytes and on the 0 bytes that end lists. Not everything
 * survives a round trip: child positions, item orders and the original number types are dropped.
 */
#include "framework/gui_def/component_binary.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/read_error.h"
#include "foundation/stream/stream.h"
#include "foundation/text/utf_text.h"
#include "platform/code_page.h"

namespace zn {
namespace {

constexpr uint8_t kPrefixMark = 0xF0;
constexpr uint8_t kFlagInherited = 0x01;
constexpr uint8_t kFlagChildPos = 0x02;
constexpr uint8_t kFlagInline = 0x04;
// Components, lists and collections nest by recursion; a hostile stream
// must not run the stack out.
constexpr int kMaxNesting = 256;
// An extended number: 64-bit mantissa with its integer bit, then sign and
// 15-bit exponent.
constexpr int kExtendedBias = 16383;

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// An identifier or a chain of them joined by single dots ("ToolText.Caption"),
// as the text form's names are.
bool IsIdentifierName(std::string_view name) {
  // True at the start of each dotted part. In "ToolText.Caption" the dot sets it again and the C
  // clears it; "", ".A", "A..B" and "A." fail because a part is left without its first letter.
  bool atStart = true;
  for (const char c : name) {
    if (atStart) {
      if (!IsIdentStart(c)) return false;
      atStart = false;
    } else if (c == '.') {
      atStart = true;
    } else if (!IsIdentChar(c)) {
      return false;
    }
  }
  return !atStart;
}

// The words that open and close blocks in the text form cannot name a
// property there.
bool IsBlockKeyword(std::string_view name) {
  // Just the part before the first dot counts, in any letter case: "End.Width" is a keyword here,
  // while "Width.End" and "Ending" are not.
  const std::string_view first = name.substr(0, name.find('.'));
  for (const std::string_view keyword : {"object", "inherited", "inline", "end"}) {
    if (first.size() != keyword.size()) continue;
    bool same = true;
    for (size_t i = 0; i < first.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(first[i])) == keyword[i];
    if (same) return true;
  }
  return false;
}

// Extended from a finite double: exact, since the extended mantissa is wider.
void WriteExtended(TStream& stream, double value) {
  uint64_t mantissa = 0;
  uint16_t signExponent = std::signbit(value) ? 0x8000 : 0;
  // Zero has no leading mantissa bit to normalize, so its mantissa and exponent stay 0 and the
  // sign bit alone tells -0.0 from 0.0.
  if (value != 0) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    // Scaling by 2^64 puts the leading 1 in bit 63, the explicit integer bit. For -2.5, frexp
    // gives 0.625 and exponent 2, so the mantissa is 0xA000000000000000.
    mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
    // frexp's fraction is below 1 but the format's mantissa is in [1, 2), hence the minus 1. For
    // -2.5 the field is 2 - 1 + 16383 = 0x4000, and with the sign 0xC000.
    signExponent = static_cast<uint16_t>(signExponent | (exponent - 1 + kExtendedBias));
  }
  WriteLE(stream, mantissa);
  WriteLE(stream, signExponent);
}

class TBinaryReader {
 public:
  explicit TBinaryReader(std::string_view bytes) {
    stream_.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // Writing leaves the position at the end, so it must go back before the first read.
    stream_.SetPosition(0);
  }

  TComponentText ReadRoot() {
    char signature[4];
    if (stream_.Remaining() < 4) Fail();
    stream_.ReadBuffer(signature, 4);
    if (std::string_view(signature, 4) != kBinaryComponentSignature) Fail();
    return ReadComponent();
  }

 private:
  [[noreturn]] static void Fail(const char* what = "Invalid stream format") { throw EReadError(what); }

  // Holds one nesting level for the life of a ReadValue or ReadComponent call. Both count in the
  // same depth_, so lists inside child components use up the same 256 levels. The destructor gives
  // the level back on return and on an exception.
  class TNesting {
   public:
    explicit TNesting(int& depth) : depth_(depth) {
      if (++depth_ > kMaxNesting) Fail("Nesting too deep");
    }
    ~TNesting() { --depth_; }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

   private:
    int& depth_;
  };

  uint8_t ReadByte() { return ReadLE<uint8_t>(stream_); }
  uint8_t PeekByte() {
    const uint8_t b = ReadByte();
    stream_.SetPosition(stream_.GetPosition() - 1);
    return b;
  }
  // Consumes the 0 byte that ends a list when it is next.
  bool EndOfList() {
    // A byte other than 0 stays in the stream, because it is already the type, name length or
    // prefix of the next element.
    if (PeekByte() != vaNull) return false;
    ReadByte();
    return true;
  }

  // A byte count read from the stream, checked against the bytes left.
  size_t CheckedLength(int64_t count, int64_t unitSize) {
    // Dividing the bytes left avoids the overflow that multiplying the count could cause. With 5
    // bytes left and 2-byte units, 2 units pass and 3 fail. The check comes before the caller
    // allocates, so a huge count costs no memory.
    if (count < 0 || count > stream_.Remaining() / unitSize) Fail("Stream read error");
    return static_cast<size_t>(count);
  }

  std::string ReadBytes(size_t count) {
    std::string bytes(count, '\0');
    if (count) stream_.ReadBuffer(bytes.data(), static_cast<int64_t>(count));
    return bytes;
  }

  std::string ReadShortString() { return ReadBytes(CheckedLength(ReadByte(), 1)); }

  std::string ReadName(bool mayBeEmpty) {
    std::string name = ReadShortString();
    // An empty name passes just for a component's own name; class, property and identifier names
    // need at least one character.
    if (!(mayBeEmpty && name.empty()) && !IsIdentifierName(name)) Fail("Invalid identifier");
    return name;
  }

  // The caller has already consumed the type byte. Types that are not integers fail here, which
  // also checks the child position in a component prefix.
  int64_t ReadInteger(uint8_t type) {
    switch (type) {
      case vaInt8:
        return ReadLE<int8_t>(stream_);
      case vaInt16:
        return ReadLE<int16_t>(stream_);
      case vaInt32:
        return ReadLE<int32_t>(stream_);
      case vaInt64:
        return ReadLE<int64_t>(stream_);
      default:
        Fail();
    }
  }

  static double Finite(double value) {
    if (!std::isfinite(value)) Fail("Invalid floating point value");
    return value;
  }

  double ReadExtended() {
    const uint64_t mantissa = ReadLE<uint64_t>(stream_);
    const uint16_t signExponent = ReadLE<uint16_t>(stream_);
    const int exponent = signExponent & 0x7FFF;
    if (exponent == 0x7FFF) Fail("Invalid floating point value");
    // The mantissa is read as a whole number whose top bit is worth 2^63, so 63 is taken off the
    // exponent. For 1.0 the mantissa is 2^63 and the exponent 16383, giving 2^63 * 2^-63.
    const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent - kExtendedBias - 63);
    // The extended range is wider than that of a double; a value too large becomes infinite in
    // ldexp and is refused here.
    return Finite(signExponent & 0x8000 ? -magnitude : magnitude);
  }

  // Strings are kept as UTF-8 in the component tree, whichever encoding the stream used.
  std::string ReadCodePageString(size_t count) { return Utf16ToUtf8(Cp1252ToUtf16(ReadBytes(count))); }

  std::string ReadWideString() {
    // The length counts UTF-16 units, so a surrogate pair counts as two and the bytes needed are
    // twice the count.
    const size_t units = CheckedLength(ReadLE<int32_t>(stream_), 2);
    std::u16string text(units, u'\0');
    for (char16_t& unit : text) unit = ReadLE<uint16_t>(stream_);
    return Utf16ToUtf8(text);
  }

  TComponentValue ReadValue() {
    // Lists and collections reach their inner values through this function again, so this one
    // guard bounds both.
    const TNesting nesting(depth_);
    const uint8_t type = ReadByte();
    switch (type) {
      case vaList: {
        // A 0 byte inside a list is taken by EndOfList and ends it; a 0 byte where a single value
        // is expected reaches the default case and fails.
        TComponentValue::List list;
        while (!EndOfList()) list.Items.push_back(ReadValue());
        return {std::move(list)};
      }
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64:
        return {ReadInteger(type)};
      case vaExtended:
        return {ReadExtended()};
      case vaSingle:
        // Singles, doubles, dates and currency become a plain double, so the tree no longer tells
        // them apart and the writer puts them out as extended numbers.
        return {Finite(ReadLE<float>(stream_))};
      case vaDouble:
      case vaDate:
        return {Finite(ReadLE<double>(stream_))};
      case vaCurrency:
        // The integer counts ten-thousandths: 12500 gives 1.25.
        return {static_cast<double>(ReadLE<int64_t>(stream_)) / 10000.0};
      case vaString:
        return {ReadCodePageString(CheckedLength(ReadByte(), 1))};
      case vaLString:
        return {ReadCodePageString(CheckedLength(ReadLE<int32_t>(stream_), 1))};
      case vaUTF8String:
        // Malformed sequences become U+FFFD, as everywhere UTF-8 comes in.
        return {Utf16ToUtf8(Utf8ToUtf16(ReadBytes(CheckedLength(ReadLE<int32_t>(stream_), 1))))};
      case vaWString:
        return {ReadWideString()};
      case vaIdent:
        return {TComponentValue::Identifier{ReadName(false)}};
      case vaFalse:
        // The tree has no boolean or nil type; these words are kept as identifiers, and
        // WriteIdentifier turns them back into their one-byte forms.
        return {TComponentValue::Identifier{"False"}};
      case vaTrue:
        return {TComponentValue::Identifier{"True"}};
      case vaNil:
        return {TComponentValue::Identifier{"nil"}};
      case vaBinary:
        return {ReadBinary()};
      case vaSet: {
        TComponentValue::Set set;
        // The empty string that ends the set is consumed by the loop's last read, so nothing is
        // left to skip.
        for (std::string element = ReadShortString(); !element.empty(); element = ReadShortString()) {
          if (!IsIdentifierName(element)) Fail("Invalid identifier");
          set.Names.push_back(std::move(element));
        }
        return {std::move(set)};
      }
      case vaCollection:
        return {ReadCollection()};
      default:
        Fail();
    }
  }

  TComponentValue::Binary ReadBinary() {
    const std::string bytes = ReadBytes(CheckedLength(ReadLE<int32_t>(stream_), 1));
    return {std::vector<uint8_t>(bytes.begin(), bytes.end())};
  }

  TComponentValue::Collection ReadCollection() {
    TComponentValue::Collection collection;
    while (!EndOfList()) {
      // An item may carry its order as an integer; the text form has no place
      // for it.
      uint8_t type = ReadByte();
      // An order of type vaInt64 is not accepted and fails at the list check below.
      if (type == vaInt8 || type == vaInt16 || type == vaInt32) {
        ReadInteger(type);
        type = ReadByte();
      }
      // The list byte is consumed here; ReadProperties then reads up to and including the item's
      // closing 0, leaving the stream at the next item or the collection's end.
      if (type != vaList) Fail();
      collection.Items.push_back(ReadProperties());
    }
    return collection;
  }

  std::vector<TComponentProperty> ReadProperties() {
    std::vector<TComponentProperty> properties;
    while (!EndOfList()) {
      TComponentProperty property;
      property.Name = ReadName(false);
      // Such a name would be a valid identifier, but in the text form its line would open or close
      // a block.
      if (IsBlockKeyword(property.Name)) Fail("Invalid identifier");
      property.Value = ReadValue();
      properties.push_back(std::move(property));
    }
    return properties;
  }

  TComponentText ReadComponent() {
    const TNesting nesting(depth_);
    TComponentText component;
    uint8_t first = PeekByte();
    // The first byte is either a prefix, with 0xF in its high half, or the length of the class
    // name. It is only peeked at, so that a length is still there for ReadName: 0xF1 is a prefix
    // with the inherited flag, 0x07 a seven-letter class name.
    if ((first & 0xF0) == kPrefixMark) {
      ReadByte();
      const uint8_t flags = first & 0x0F;
      // Inline and inherited both end up as Inherited, so an inline component is written again as
      // an inherited one.
      component.Inherited = (flags & (kFlagInherited | kFlagInline)) != 0;
      // The position has no place in the tree, but must be consumed for the class name to be next.
      if (flags & kFlagChildPos) ReadInteger(ReadByte());
    }
    component.ClassName = ReadName(false);
    component.Name = ReadName(true);
    // Properties and children have a closing 0 byte each, so a component without either ends in
    // two of them.
    component.Properties = ReadProperties();
    while (!EndOfList()) component.Children.push_back(ReadComponent());
    return component;
  }

  TMemoryStream stream_;
  int depth_ = 0;
};

class TBinaryWriter {
 public:
  std::string Result() const {
    const std::vector<uint8_t>& bytes = stream_.Bytes();
    return std::string(bytes.begin(), bytes.end());
  }

  void WriteRoot(const TComponentText& component) {
    stream_.WriteBuffer(kBinaryComponentSignature.data(), 4);
    WriteComponent(component);
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) { throw EWriteError(what); }

  void WriteByte(uint8_t b) { WriteLE(stream_, b); }

  void WriteShortString(std::string_view text) {
    // The length has to fit in one byte. The message quotes at most 40 bytes of the text.
    if (text.size() > 255) Fail("Name too long for the binary form: " + std::string(text.substr(0, 40)));
    WriteByte(static_cast<uint8_t>(text.size()));
    stream_.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  }

  void WriteLength(size_t count) {
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) Fail("Value too long for the binary form");
    WriteLE(stream_, static_cast<int32_t>(count));
  }

  void WriteInteger(int64_t v) {
    // The smallest type that holds the value is chosen: 127 takes vaInt8, 128 takes vaInt16 and
    // 40000 takes vaInt32.
    if (v >= INT8_MIN && v <= INT8_MAX) {
      WriteByte(vaInt8);
      WriteLE(stream_, static_cast<int8_t>(v));
    } else if (v >= INT16_MIN && v <= INT16_MAX) {
      WriteByte(vaInt16);
      WriteLE(stream_, static_cast<int16_t>(v));
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
      WriteByte(vaInt32);
      WriteLE(stream_, static_cast<int32_t>(v));
    } else {
      WriteByte(vaInt64);
      WriteLE(stream_, v);
    }
  }

  // Text the code page holds goes as 8-bit bytes, anything else as UTF-16,
  // the way the text form's converter chooses.
  void WriteString(const std::string& text) {
    const std::u16string units = Utf8ToUtf16(text);
    std::string bytes;
    for (const char16_t unit : units) {
      uint8_t b = 0;
      // One unit outside the code page sends the whole string as UTF-16. Nothing has been written
      // up to this point, so the bytes gathered so far can simply be dropped.
      if (!Utf16ToCp1252(unit, b)) {
        WriteByte(vaWString);
        WriteLength(units.size());
        for (const char16_t u : units) WriteLE(stream_, static_cast<uint16_t>(u));
        return;
      }
      bytes.push_back(static_cast<char>(b));
    }
    // 255 bytes still fit the one-byte length; 256 need the long form.
    if (bytes.size() <= 255) {
      WriteByte(vaString);
      WriteByte(static_cast<uint8_t>(bytes.size()));
    } else {
      WriteByte(vaLString);
      WriteLength(bytes.size());
    }
    stream_.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  }

  void WriteIdentifier(const std::string& name) {
    if (name == "True" || name == "False" || name == "nil") {
      WriteByte(name == "True" ? vaTrue : name == "False" ? vaFalse : vaNil);
      return;
    }
    WriteByte(vaIdent);
    WriteShortString(name);
  }

  void WriteValue(const TComponentValue& value) {
    // Identifiers have their own type beside std::string, so overload choice keeps a name apart
    // from a quoted string.
    std::visit([this](const auto& v) { WriteAlternative(v); }, value.Value);
  }

  void WriteAlternative(int64_t v) { WriteInteger(v); }
  void WriteAlternative(double v) {
    if (!std::isfinite(v)) Fail("Invalid floating point value");
    // Extended holds a double exactly, so no narrower float type needs to be considered.
    WriteByte(vaExtended);
    WriteExtended(stream_, v);
  }
  void WriteAlternative(const std::string& v) { WriteString(v); }
  void WriteAlternative(const TComponentValue::Identifier& v) { WriteIdentifier(v.Name); }
  void WriteAlternative(const TComponentValue::Set& v) {
    WriteByte(vaSet);
    for (const std::string& name : v.Names) {
      // This also refuses an empty name, which a reader would take for the end of the set.
      if (!IsIdentifierName(name)) Fail("Invalid set element: " + name);
      WriteShortString(name);
    }
    WriteByte(0);
  }
  void WriteAlternative(const TComponentValue::List& v) {
    WriteByte(vaList);
    for (const TComponentValue& item : v.Items) WriteValue(item);
    WriteByte(vaNull);
  }
  void WriteAlternative(const TComponentValue::Binary& v) {
    WriteByte(vaBinary);
    WriteLength(v.Bytes.size());
    stream_.WriteBuffer(v.Bytes.data(), static_cast<int64_t>(v.Bytes.size()));
  }
  void WriteAlternative(const TComponentValue::Collection& v) {
    WriteByte(vaCollection);
    for (const auto& item : v.Items) {
      // Items go out without an order integer, which the reader treats as optional.
      WriteByte(vaList);
      WriteProperties(item);
    }
    WriteByte(vaNull);
  }

  void WriteProperties(const std::vector<TComponentProperty>& properties) {
    for (const TComponentProperty& property : properties) {
      WriteShortString(property.Name);
      WriteValue(property.Value);
    }
    // The 0 stands where the next name's length would be, so a property name must not be empty.
    WriteByte(vaNull);
  }

  void WriteComponent(const TComponentText& component) {
    // Gives 0xF1; an ordinary component has no prefix and starts with its class name.
    if (component.Inherited) WriteByte(kPrefixMark | kFlagInherited);
    WriteShortString(component.ClassName);
    WriteShortString(component.Name);
    WriteProperties(component.Properties);
    for (const TComponentText& child : component.Children) WriteComponent(child);
    // Ends the list of children. An unnamed component of class "TA" with no properties or children
    // is 02 'T' 'A' 00 00 00: class, empty name, end of properties, end of children.
    WriteByte(vaNull);
  }

  TMemoryStream stream_;
};

}  // namespace

TComponentText ParseComponentBinary(std::string_view bytes) { return TBinaryReader(bytes).ReadRoot(); }

std::string FormatComponentBinary(const TComponentText& component) {
  TBinaryWriter writer;
  writer.WriteRoot(component);
  return writer.Result();
}

}  // namespace zn
