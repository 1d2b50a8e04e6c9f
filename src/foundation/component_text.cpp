/*
 * Turns the text form of a component tree into live components in two steps. A recursive-descent
 * parser first reads the whole text into a TComponentText tree; TComponentFactory then walks that
 * tree, makes each component through the creator registered for its class, and gives it its
 * properties and then its children. Malformed text ends in EParserError before any component
 * exists, while an unknown class or a refused property or child ends in EReadError. Classes must
 * therefore be registered before Create meets them.
 */
#include "foundation/component_text.h"

#include <cctype>
#include <charconv>
#include <cstring>

#include "foundation/text/utf_text.h"

namespace zn {

bool operator==(const TComponentValue::Collection& a, const TComponentValue::Collection& b) {
  return a.Items == b.Items;
}

namespace {

// The cast matters: a char may be negative for bytes above 0x7F, and std::isalpha is undefined for
// such values.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares without regard to ASCII case, so "END" closes an object as "end" does. The length check
// also keeps b[i] in range.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Recursive-descent reader over the text; every failure names its line.
class TComponentTextParser {
 public:
  // Keeps only a view, so the caller's text must outlive the parser; the names and strings in the
  // result are copies.
  explicit TComponentTextParser(std::string_view text) : text_(text) {}

  TComponentText ParseRoot() {
    TComponentText root = ParseObject();
    SkipBlanks();
    if (pos_ != text_.size()) Fail("end of text");
    return root;
  }

 private:
  // Reports the line reached so far. Being noreturn, it lets ParseValue end in a call to it
  // without returning a value.
  [[noreturn]] void Fail(const std::string& expected) const {
    throw EParserError("Line " + std::to_string(line_) + ": " + expected + " expected");
  }

  // Objects, lists and collections nest by recursion; a damaged or hostile
  // file must not run the stack out.
  static constexpr int kMaxNesting = 256;
  // Counts one open level for as long as it is in scope. ParseObject and ParseValue each hold one,
  // so a list item in a property of the root object is at level 3: object, list, item. Level 256
  // still passes and level 257 throws.
  class TNesting {
   public:
    explicit TNesting(TComponentTextParser& parser) : parser_(parser) {
      if (++parser_.depth_ > kMaxNesting)
        throw EParserError("Line " + std::to_string(parser_.line_) + ": Nesting too deep");
    }
    ~TNesting() { --parser_.depth_; }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

   private:
    TComponentTextParser& parser_;
  };

  // The one place that counts lines. This suffices because no other step moves past a line break:
  // names and numbers stop before it, and a quoted string fails on it.
  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  // Moves past blanks but not past the character it returns. At the end of the text it gives '\0',
  // which matches no token, so the callers' tests fail there without a bounds check of their own.
  char Peek() {
    SkipBlanks();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  bool Accept(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  void Expect(char c) {
    if (!Accept(c)) Fail(std::string("'") + c + "'");
  }

  bool AtIdentifier() { return IsIdentStart(Peek()); }

  // A name, possibly dotted ("Font.Name").
  std::string Identifier() {
    if (!AtIdentifier()) Fail("Identifier");
    const size_t start = pos_;
    // A dot belongs to the name only when a letter or underscore follows it; otherwise the name
    // ends before the dot.
    while (pos_ < text_.size() && (IsIdentChar(text_[pos_]) ||
                                   (text_[pos_] == '.' && pos_ + 1 < text_.size() && IsIdentStart(text_[pos_ + 1]))))
      ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // Tests the whole word, so "ending" is not taken for "end", and leaves it unread; callers
  // consume it with Identifier().
  bool AtKeyword(std::string_view word) {
    if (!AtIdentifier()) return false;
    size_t end = pos_;
    while (end < text_.size() && IsIdentChar(text_[end])) ++end;
    return SameWord(text_.substr(pos_, end - pos_), word);
  }

  bool AtObjectStart() { return AtKeyword("object") || AtKeyword("inherited") || AtKeyword("inline"); }

  TComponentText ParseObject() {
    const TNesting nesting(*this);
    if (!AtObjectStart()) Fail("'object'");
    TComponentText obj;
    obj.Inherited = !AtKeyword("object");
    Identifier();
    // Whether this is the name or the class shows only at the next character: in "object Button1:
    // TButton" a colon follows and it is the name, in "object TButton" it is the class.
    std::string first = Identifier();
    if (Accept(':')) {
      obj.Name = std::move(first);
      obj.ClassName = Identifier();
    } else {
      obj.ClassName = std::move(first);
    }
    if (Accept('[')) {
      // The number in brackets after the class must be well formed, but its value is dropped.
      ParseNumber();
      Expect(']');
    }
    for (;;) {
      // Tested before anything else, as "end" would otherwise be read as a property name. If the
      // text stops early, ParseProperty fails for want of an identifier, so the loop cannot run
      // on.
      if (AtKeyword("end")) {
        Identifier();
        return obj;
      }
      if (AtObjectStart())
        obj.Children.push_back(ParseObject());
      else
        obj.Properties.push_back(ParseProperty());
    }
  }

  TComponentProperty ParseProperty() {
    TComponentProperty prop;
    prop.Name = Identifier();
    Expect('=');
    prop.Value = ParseValue();
    return prop;
  }

  // The first character alone decides the kind of value. Words such as True are kept as
  // identifiers, and giving them a meaning is left to whoever reads the property.
  TComponentValue ParseValue() {
    const TNesting nesting(*this);
    const char c = Peek();
    if (c == '\'' || c == '#') return {ParseString()};
    if (IsDigit(c) || c == '-' || c == '+' || c == '$') return ParseNumber();
    if (c == '[') return {ParseSet()};
    if (c == '(') return {ParseList()};
    if (c == '{') return {ParseBinary()};
    if (c == '<') return {ParseCollection()};
    if (IsIdentStart(c)) return {TComponentValue::Identifier{Identifier()}};
    Fail("Property value");
  }

  TComponentValue ParseNumber() {
    SkipBlanks();
    if (pos_ >= text_.size()) Fail("Number");
    const size_t start = pos_;
    if (text_[pos_] == '$') {
      ++pos_;
      while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      uint64_t v = 0;
      const auto r = std::from_chars(text_.data() + start + 1, text_.data() + pos_, v, 16);
      if (r.ec != std::errc() || pos_ == start + 1) Fail("Number");
      // Digits that need all 64 bits wrap to a negative value: $FF gives 255, $FFFFFFFFFFFFFFFF
      // gives -1. Longer values have already failed as out of range.
      return {static_cast<int64_t>(v)};
    }
    if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
    bool isFloat = false;
    while (pos_ < text_.size()) {
      const char d = text_[pos_];
      if (IsDigit(d)) {
        ++pos_;
      } else if (d == '.' || d == 'e' || d == 'E') {
        isFloat = true;
        ++pos_;
        if ((d == 'e' || d == 'E') && pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
      } else {
        break;
      }
    }
    // std::from_chars accepts a leading minus but no plus, so a plus is stepped over here.
    const char* first = text_.data() + start + (text_[start] == '+' ? 1 : 0);
    // Fixed before the type letter is passed, so that the letter stays out of the conversion.
    const char* last = text_.data() + pos_;
    // Floats may carry a type letter: s(ingle), d(ate), c(urrency).
    if (isFloat && pos_ < text_.size() && std::strchr("sdcSDC", text_[pos_])) ++pos_;
    // Rejects a number that runs into a word, such as 12abc.
    if (pos_ < text_.size() && IsIdentChar(text_[pos_])) Fail("Number");
    if (isFloat) {
      double v = 0;
      const auto r = std::from_chars(first, last, v);
      // The scan above is loose and takes 1.2.3 as one number; the conversion stops after 1.2,
      // short of last, and so the text is refused.
      if (r.ec != std::errc() || r.ptr != last) Fail("Number");
      return {v};
    }
    int64_t v = 0;
    const auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc() || r.ptr != last) Fail("Number");
    return {v};
  }

  // 'quoted' parts (a doubled quote stands for one) and #nnn UTF-16 codes,
  // joined across lines by '+'.
  std::string ParseString() {
    std::string out;
    std::u16string codes;  // #nnn units, converted together so pairs join
    // Must run before quoted text is added and once at the end, or the codes would land in the
    // wrong place or be lost. Converting them together turns #55357#56832, a surrogate pair, into
    // the single character U+1F600.
    auto flushCodes = [&] {
      out += Utf16ToUtf8(codes);
      codes.clear();
    };
    bool anyPart = false;
    // Parts written back to back form one string; '+' joins across blanks.
    bool joined = true;
    for (;;) {
      // Blanks are skipped only at the start and after a '+'. In a list, 'a' 'b' therefore stays
      // two items, while 'a' + 'b' is one string.
      if (joined) SkipBlanks();
      joined = false;
      const char c = pos_ < text_.size() ? text_[pos_] : '\0';
      if (c == '\'') {
        flushCodes();
        anyPart = true;
        ++pos_;
        for (;;) {
          if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("Unterminated string; '''");
          if (text_[pos_] == '\'') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
              out += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          out += text_[pos_++];
        }
      } else if (c == '#') {
        anyPart = true;
        ++pos_;
        const size_t start = pos_;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
        uint32_t unit = 0;
        const auto r = std::from_chars(text_.data() + start, text_.data() + pos_, unit);
        // A code must fit one UTF-16 unit, since the cast below would cut off higher bits.
        if (r.ec != std::errc() || pos_ == start || unit > 0xFFFF) Fail("Character code");
        codes.push_back(static_cast<char16_t>(unit));
      } else if (anyPart && Peek() == '+') {
        ++pos_;
        const char n = Peek();
        if (n != '\'' && n != '#') Fail("String");
        // The gathered codes are not flushed here, so a surrogate pair split by '+' still joins.
        joined = true;
      } else {
        break;
      }
    }
    flushCodes();
    return out;
  }

  TComponentValue::Set ParseSet() {
    Expect('[');
    TComponentValue::Set set;
    if (Accept(']')) return set;
    do {
      set.Names.push_back(Identifier());
    } while (Accept(','));
    Expect(']');
    return set;
  }

  TComponentValue::List ParseList() {
    Expect('(');
    TComponentValue::List list;
    while (!Accept(')')) {
      // Accept has skipped the blanks, so this sees the true end of the text and names the missing
      // bracket.
      if (pos_ >= text_.size()) Fail("')'");
      list.Items.push_back(ParseValue());
    }
    return list;
  }

  TComponentValue::Binary ParseBinary() {
    Expect('{');
    TComponentValue::Binary bin;
    // Holds the first digit of a pair, or -1 between bytes. For 4A it becomes 4, and then 4 << 4 |
    // 10 gives 74. Blanks and line breaks may fall between any two digits.
    int high = -1;
    for (;;) {
      const char c = Peek();
      if (c == '}') {
        ++pos_;
        break;
      }
      if (!std::isxdigit(static_cast<unsigned char>(c))) Fail("'}'");
      const int nibble = IsDigit(c) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
      ++pos_;
      if (high < 0) {
        high = nibble;
      } else {
        bin.Bytes.push_back(static_cast<uint8_t>(high << 4 | nibble));
        high = -1;
      }
    }
    if (high >= 0) Fail("Even number of hex digits");
    return bin;
  }

  // Each item is a run of properties between "item" and "end". The bare Identifier() calls consume
  // those two words, which AtKeyword only looked at.
  TComponentValue::Collection ParseCollection() {
    Expect('<');
    TComponentValue::Collection coll;
    while (!Accept('>')) {
      if (!AtKeyword("item")) Fail("'item'");
      Identifier();
      std::vector<TComponentProperty> item;
      while (!AtKeyword("end")) item.push_back(ParseProperty());
      Identifier();
      coll.Items.push_back(std::move(item));
    }
    return coll;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int depth_ = 0;
};

}  // namespace

TComponentText ParseComponentText(std::string_view text) { return TComponentTextParser(text).ParseRoot(); }

// Knows no property; Create turns the false into EReadError.
bool TComponent::ReadProperty(const TComponentProperty&) { return false; }

// Refuses the child, which is freed with the parameter.
bool TComponent::ReadChild(std::unique_ptr<TComponent>) { return false; }

// A second registration under the same name replaces the first creator.
void TComponentFactory::Register(const std::string& className, TCreator creator) {
  creators_[className] = std::move(creator);
}

bool TComponentFactory::IsRegistered(std::string_view className) const {
  return creators_.find(className) != creators_.end();
}

// A component gets its name first, then its properties in text order, then its children. Each
// child is complete, with its own children, before the parent receives it. The first refusal
// throws, and what was built so far is freed by its unique_ptr.
std::unique_ptr<TComponent> TComponentFactory::Create(const TComponentText& description) const {
  const auto it = creators_.find(description.ClassName);
  if (it == creators_.end()) throw EReadError("Class " + description.ClassName + " not found");
  std::unique_ptr<TComponent> component = it->second();
  component->Name = description.Name;
  for (const TComponentProperty& prop : description.Properties) {
    if (!component->ReadProperty(prop))
      throw EReadError("Error reading " + description.Name + "." + prop.Name + ": Property " + prop.Name +
                       " does not exist");
  }
  for (const TComponentText& childText : description.Children) {
    if (!component->ReadChild(Create(childText)))
      throw EReadError("Error reading " + description.Name + ": " + description.ClassName +
                       " cannot hold " + childText.ClassName);
  }
  return component;
}

std::unique_ptr<TComponent> ComponentFromText(std::string_view text, const TComponentFactory& factory) {
  return factory.Create(ParseComponentText(text));
}

}  // namespace zn
