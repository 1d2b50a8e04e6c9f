/*
 * Turns a component tree into indented text, appended to one output string by recursive calls.
 * WriteComponent writes the header line, properties and children, and WriteValue picks an overload
 * by the type a value holds. The overloads share a convention: they begin with one blank or line
 * break and leave the last line open, so that the caller can end it. StringParts and FloatText do
 * the quoting and number formatting.
 */
#include "framework/gui_def/component_text_writer.h"

#include <charconv>
#include <cmath>
#include <variant>

#include "foundation/read_error.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

// Characters of a string part on one line before it is continued.
constexpr size_t kStringPartLength = 64;
// Hex digits of binary data on one line.
constexpr size_t kBinaryLineLength = 64;

std::string Indent(int level) { return std::string(size_t(level) * 2, ' '); }

// The string's parts: quoted runs of printable ASCII and #nnn codes.
std::vector<std::string> StringParts(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false;
  for (const char16_t unit : Utf8ToUtf16(text)) {
    // The length counts quotes and codes as well as characters, and is tested before a unit is
    // added, so a part can run slightly past 64. An open quote is closed first, which lets each
    // part stand alone.
    if (part.size() >= kStringPartLength) {
      if (quoted) part += '\'';
      parts.push_back(std::move(part));
      part.clear();
      quoted = false;
    }
    // Quotes open and close as the text moves between printable and other units, and a quote
    // character is doubled. The text It's followed by a line feed becomes 'It''s'#10.
    if (unit >= 32 && unit < 127) {
      if (!quoted) part += '\'';
      quoted = true;
      part += static_cast<char>(unit);
      if (unit == '\'') part += '\'';
    } else {
      if (quoted) part += '\'';
      quoted = false;
      part += '#' + std::to_string(unsigned(unit));
    }
  }
  if (quoted) part += '\'';
  // An empty string still needs a token after the equals sign.
  if (part.empty()) part = "''";
  parts.push_back(std::move(part));
  return parts;
}

std::string FloatText(double value) {
  if (!std::isfinite(value)) throw EWriteError("Invalid floating point value");
  char buffer[32];
  // Without a format argument to_chars gives the shortest text that reads back to the same double;
  // 32 characters hold any of them.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // Without a point or exponent it would read back as an integer.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

class TTextWriter {
 public:
  // Moves the text out, so it is to be called once, after writing.
  std::string Result() { return std::move(out_); }

  void WriteComponent(const TComponentText& component, int level) {
    out_ += Indent(level) + (component.Inherited ? "inherited " : "object ");
    out_ += component.Name.empty() ? component.ClassName : component.Name + ": " + component.ClassName;
    out_ += '\n';
    WriteProperties(component.Properties, level + 1);
    for (const TComponentText& child : component.Children) WriteComponent(child, level + 1);
    out_ += Indent(level) + "end\n";
  }

 private:
  void WriteProperties(const std::vector<TComponentProperty>& properties, int level) {
    for (const TComponentProperty& property : properties) {
      // No blank follows the equals sign because the value brings its own, or a line break when it
      // is a string of several parts.
      out_ += Indent(level) + property.Name + " =";
      WriteValue(property.Value, level + 1);
      out_ += '\n';
    }
  }

  // Writes " value" after what is on the line; values that span lines
  // continue at Level.
  void WriteValue(const TComponentValue& value, int level) {
    std::visit([&](const auto& v) { WriteAlternative(v, level); }, value.Value);
  }

  void WriteAlternative(int64_t v, int) { out_ += ' ' + std::to_string(v); }
  void WriteAlternative(double v, int) { out_ += ' ' + FloatText(v); }
  void WriteAlternative(const std::string& v, int level) {
    const std::vector<std::string> parts = StringParts(v);
    if (parts.size() == 1) {
      out_ += ' ' + parts[0];
      return;
    }
    for (size_t i = 0; i < parts.size(); ++i)
      out_ += '\n' + Indent(level) + parts[i] + (i + 1 < parts.size() ? " +" : "");
  }
  void WriteAlternative(const TComponentValue::Identifier& v, int) { out_ += ' ' + v.Name; }
  void WriteAlternative(const TComponentValue::Set& v, int) {
    out_ += " [";
    for (size_t i = 0; i < v.Names.size(); ++i) out_ += (i ? ", " : "") + v.Names[i];
    out_ += ']';
  }
  void WriteAlternative(const TComponentValue::List& v, int level) {
    out_ += " (";
    for (const TComponentValue& item : v.Items) {
      out_ += '\n' + Indent(level);
      // Each item starts its own line; drop the blank WriteValue puts first.
      const size_t mark = out_.size();
      // For the number 5 this adds " 5", and erasing at mark leaves "5" right after the indent.
      // For a string of several parts the erased character is the line break, so the first part
      // stays on the item's line.
      WriteValue(item, level + 1);
      out_.erase(mark, 1);
    }
    out_ += ')';
  }
  void WriteAlternative(const TComponentValue::Binary& v, int level) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out_ += " {";
    std::string line;
    for (const uint8_t b : v.Bytes) {
      // A byte adds two digits, so a full line has exactly 64 digits, or 32 bytes. The last line
      // is written after the loop.
      if (line.size() >= kBinaryLineLength) {
        out_ += '\n' + Indent(level) + line;
        line.clear();
      }
      line += kHex[b >> 4];
      line += kHex[b & 15];
    }
    if (!line.empty()) out_ += '\n' + Indent(level) + line;
    out_ += '}';
  }
  void WriteAlternative(const TComponentValue::Collection& v, int level) {
    out_ += " <";
    for (const auto& item : v.Items) {
      out_ += '\n' + Indent(level) + "item\n";
      WriteProperties(item, level + 1);
      // No line break follows, so the closing bracket lands right behind the last "end"; an empty
      // collection gives " <>".
      out_ += Indent(level) + "end";
    }
    out_ += '>';
  }

  std::string out_;
};

}  // namespace

std::string FormatComponentText(const TComponentText& component) {
  TTextWriter writer;
  writer.WriteComponent(component, 0);
  return writer.Result();
}

}  // namespace zn
