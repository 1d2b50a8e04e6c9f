/*
 * Reads RTF in one pass and writes it into a QTextDocument through a cursor. Read splits the input
 * into braces, controls and characters; braces push and pop a TRtfState, so a format change ends
 * with its group. Character sends a byte to the font table, to the colour table or, by way of
 * Unit, to pending_. Pending text is inserted with the state of that moment, so a change of font
 * or character format, and a closing brace, must flush first. Paragraph alignment is set on a
 * block when it ends.
 */
#include "import/richtext/rtf_reader.h"

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace zn {
namespace {

// Where the characters of a group go.
enum class TRtfDest { Text, FontTable, ColourTable, Skip };

// What a group keeps of its outer group's state.
struct TRtfState {
  // Dest is inherited too, so groups nested in a skipped or table group stay there until a control
  // word changes it.
  TRtfDest Dest = TRtfDest::Text;
  int Font = -1;
  // Font size in half points: 24 is 12 points, the RTF default.
  int HalfPoints = 24;
  // Index into colours_; 0 leaves the document's default colour.
  int Colour = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  int Vertical = 0;  // 1 superscript, 2 subscript
  int UnicodeSkip = 1;
  Qt::Alignment Alignment = Qt::AlignLeft;
};

// Destinations whose content is no text of the document.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::string_view kSkipped[] = {
      "stylesheet", "info",      "pict",      "object",        "header",      "footer",    "headerl",
      "headerr",    "headerf",   "footerl",   "footerr",       "footerf",     "fldinst",   "themedata",
      "datastore",  "xmlnstbl",  "listtable", "listoverridetable", "rsidtbl", "generator", "latentstyles",
      "colorschememapping", "mmathPr", "filetbl", "revtbl", "footnote", "bkmkstart", "bkmkend", "nonshppict"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

class TRtfReader {
 public:
  TRtfReader(std::string_view rtf, QTextDocument& document) : rtf_(rtf), cursor_(&document) {}

  void Read() {
    // The bottom state stands for text outside all groups. It is never popped, so State() has an
    // element to return.
    states_.push_back({});
    while (pos_ < rtf_.size()) {
      const char c = rtf_[pos_++];
      switch (c) {
        case '{':
          if (states_.size() >= size_t(kMaxRtfDepth)) return Finish();
          states_.push_back(states_.back());
          break;
        case '}':
          // Before EndGroup, since the text belongs to the format of the group being closed.
          FlushText();
          if (states_.size() <= 1) return Finish();
          EndGroup();
          break;
        case '\\':
          ReadControl();
          break;
        case '\r':
        case '\n':
          break;
        default:
          Character(static_cast<uint8_t>(c));
          break;
      }
    }
    Finish();
  }

 private:
  TRtfState& State() { return states_.back(); }

  void EndGroup() {
    const TRtfState inner = states_.back();
    states_.pop_back();
    // A font table entry written without its own group ends at ';'; one in
    // a group ends with it.
    if (inner.Dest == TRtfDest::FontTable && !fontName_.empty()) EndFontName();
  }

  void ReadControl() {
    if (pos_ >= rtf_.size()) return;
    const char c = rtf_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    const size_t start = pos_;
    while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_]))) ++pos_;
    const std::string_view word = rtf_.substr(start, pos_ - start);
    bool hasValue = false;
    long value = 0;
    bool negative = false;
    if (pos_ < rtf_.size() && rtf_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    // Parameters are 16 or 32-bit numbers; longer digit runs are cut.
    int digits = 0;
    while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_]))) {
      // Further digits are still consumed, so that they do not turn up as text.
      if (digits++ < 10) value = value * 10 + (rtf_[pos_] - '0');
      hasValue = true;
      ++pos_;
    }
    if (negative) value = -value;
    // One blank after a control word belongs to it: "\b Hi" gives "Hi", while a second blank would
    // be text.
    if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
    ControlWord(word, hasValue, static_cast<int>(std::clamp<long>(value, -2147483647L, 2147483647L)));
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Character(static_cast<uint8_t>(c));
        break;
      case '~':
        Unit(u'\u00A0');
        break;
      case '_':
        Unit(u'\u2011');
        break;
      case '\'': {
        if (pos_ + 2 > rtf_.size()) return;
        // \'e9 gives byte 0xE9, which is é in code page 1252. Two characters are consumed even
        // when they are not hex digits, and then nothing is stored.
        const std::string hex(rtf_.substr(pos_, 2));
        pos_ += 2;
        char* end = nullptr;
        const long byte = std::strtol(hex.c_str(), &end, 16);
        if (end == hex.c_str() + 2) Character(static_cast<uint8_t>(byte));
        break;
      }
      case '*':
        // An optional destination this reader does not know is passed over.
        State().Dest = TRtfDest::Skip;
        break;
      default:
        break;
    }
  }

  void ControlWord(std::string_view word, bool hasValue, int value) {
    TRtfState& s = State();
    // A switch without a number turns on: "\b" and "\b1" are bold, "\b0" is not.
    const bool on = !hasValue || value != 0;
    // The table words are tested before Dest, so that a table marked with \* is still read.
    if (word == "fonttbl") {
      s.Dest = TRtfDest::FontTable;
    } else if (word == "colortbl") {
      s.Dest = TRtfDest::ColourTable;
      colourEntry_ = QColor(0, 0, 0);
      colourSet_ = false;
    } else if (IsSkippedDestination(word)) {
      s.Dest = TRtfDest::Skip;
    } else if (s.Dest == TRtfDest::ColourTable) {
      ColourWord(word, value);
    } else if (word == "f") {
      if (s.Dest == TRtfDest::FontTable) {
        fontNumber_ = value;
        fontName_.clear();
      } else {
        // Flush first: pending_ must go out with the old font.
        FormatChange();
        s.Font = value;
      }
    } else if (s.Dest != TRtfDest::Text) {
      return;
    } else if (word == "par") {
      EndParagraph();
    } else if (word == "line") {
      Unit(u'\u2028');
    } else if (word == "tab") {
      Unit(u'\t');
    } else if (word == "u" && hasValue) {
      Unit(static_cast<char16_t>(value < 0 ? value + 65536 : value));
      skip_ = s.UnicodeSkip;
    } else if (word == "uc" && hasValue) {
      s.UnicodeSkip = std::clamp(value, 0, 8);
    } else if (word == "pard") {
      s.Alignment = Qt::AlignLeft;
    } else if (word == "ql" || word == "qc" || word == "qr" || word == "qj") {
      s.Alignment = word == "qc" ? Qt::AlignHCenter : word == "qr" ? Qt::AlignRight
                                                      : word == "qj" ? Qt::AlignJustify : Qt::AlignLeft;
    } else {
      // Words this reader does not know end up here as well and change no format; the flush they
      // cause merely splits the insertion.
      CharWord(word, hasValue, value, on);
    }
  }

  void CharWord(std::string_view word, bool hasValue, int value, bool on) {
    TRtfState& s = State();
    FormatChange();
    if (word == "plain") {
      // Defaults come from a fresh TRtfState; Alignment and UnicodeSkip are no character format
      // and stay.
      const TRtfState reset;
      s.Font = reset.Font;
      s.HalfPoints = reset.HalfPoints;
      s.Colour = reset.Colour;
      s.Bold = s.Italic = s.Underline = s.Strike = false;
      s.Vertical = 0;
    } else if (word == "b") {
      s.Bold = on;
    } else if (word == "i") {
      s.Italic = on;
    } else if (word == "ul") {
      s.Underline = on;
    } else if (word == "ulnone") {
      s.Underline = false;
    } else if (word == "strike") {
      s.Strike = on;
    } else if (word == "fs" && hasValue && value > 0) {
      s.HalfPoints = std::min(value, 3276);
    } else if (word == "cf" && hasValue) {
      s.Colour = value;
    } else if (word == "super") {
      s.Vertical = 1;
    } else if (word == "sub") {
      s.Vertical = 2;
    } else if (word == "nosupersub") {
      s.Vertical = 0;
    }
  }

  void ColourWord(std::string_view word, int value) {
    const int v = std::clamp(value, 0, 255);
    if (word == "red") colourEntry_.setRed(v);
    if (word == "green") colourEntry_.setGreen(v);
    if (word == "blue") colourEntry_.setBlue(v);
    // Any word that gets here marks the entry as set, so black written as \red0\green0\blue0
    // differs from an empty entry.
    colourSet_ = true;
  }

  // One byte of text in the code page.
  void Character(uint8_t byte) {
    TRtfState& s = State();
    if (s.Dest == TRtfDest::FontTable) {
      if (byte == ';')
        EndFontName();
      else
        fontName_.push_back(static_cast<char>(byte));
      return;
    }
    if (s.Dest == TRtfDest::ColourTable) {
      // Each ';' stores one entry, even an empty one, as \cf counts them: in
      // "{\colortbl;\red255;}" entry 0 is automatic and \cf1 is red.
      if (byte == ';') {
        // An empty first entry is the automatic colour.
        colours_.push_back(colourSet_ ? colourEntry_ : QColor());
        colourEntry_ = QColor(0, 0, 0);
        colourSet_ = false;
      }
      return;
    }
    if (s.Dest != TRtfDest::Text) return;
    const std::u16string wide = Cp1252ToUtf16(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    Unit(wide.empty() ? u'?' : wide[0]);
  }

  void Unit(char16_t unit) {
    if (State().Dest != TRtfDest::Text) return;
    // The characters standing in for a \u character are passed over.
    if (skip_ > 0) {
      // A byte, a \' escape and a symbol such as \~ each count as one; skip_ is not saved with the
      // group.
      --skip_;
      return;
    }
    pending_.push_back(unit);
  }

  void EndFontName() {
    std::string name = fontName_;
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    // A name that is blank or has no \f number is dropped; a repeated number replaces the earlier
    // name.
    const size_t first = name.find_first_not_of(' ');
    if (first != std::string::npos && fontNumber_ >= 0)
      fonts_[fontNumber_] = QString::fromStdU16String(Cp1252ToUtf16(name.substr(first)));
    fontName_.clear();
  }

  QTextCharFormat Format() {
    const TRtfState& s = State();
    QTextCharFormat format;
    if (const auto it = fonts_.find(s.Font); it != fonts_.end()) format.setFontFamilies({it->second});
    format.setFontPointSize(s.HalfPoints / 2.0);
    format.setFontWeight(s.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(s.Italic);
    format.setFontUnderline(s.Underline);
    format.setFontStrikeOut(s.Strike);
    if (s.Vertical != 0)
      format.setVerticalAlignment(s.Vertical == 1 ? QTextCharFormat::AlignSuperScript
                                                  : QTextCharFormat::AlignSubScript);
    // Colour 0, a number beyond the table and an automatic entry all leave the foreground unset.
    if (s.Colour > 0 && s.Colour < int(colours_.size()) && colours_[size_t(s.Colour)].isValid())
      format.setForeground(colours_[size_t(s.Colour)]);
    return format;
  }

  // The text so far keeps the format it was typed in.
  void FormatChange() { FlushText(); }

  void FlushText() {
    if (pending_.empty()) return;
    cursor_.insertText(QString::fromStdU16String(pending_), Format());
    pending_.clear();
  }

  void EndParagraph() {
    FlushText();
    // The alignment in force at \par goes to the block that ends here. insertBlock then opens the
    // next one with the same block format, whose alignment is set anew when that block ends.
    QTextBlockFormat block = cursor_.blockFormat();
    block.setAlignment(State().Alignment);
    cursor_.setBlockFormat(block);
    cursor_.insertBlock();
  }

  void Finish() {
    FlushText();
    // The last block is not closed by \par, so its alignment is set here.
    QTextBlockFormat block = cursor_.blockFormat();
    block.setAlignment(states_.empty() ? Qt::AlignLeft : State().Alignment);
    cursor_.setBlockFormat(block);
  }

  std::string_view rtf_;
  size_t pos_ = 0;
  QTextCursor cursor_;
  std::vector<TRtfState> states_;
  std::map<int, QString> fonts_;
  int fontNumber_ = -1;
  std::string fontName_;
  std::vector<QColor> colours_;
  QColor colourEntry_;
  bool colourSet_ = false;
  std::u16string pending_;
  int skip_ = 0;
};

}  // namespace

bool ReadRtfDocument(std::string_view rtf, QTextDocument& document) {
  // Cleared even when the text is then refused.
  document.clear();
  // Leading white space is tolerated; the opening is not optional.
  const size_t start = rtf.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || rtf.substr(start, 5) != "{\\rtf") return false;
  TRtfReader(rtf.substr(start), document).Read();
  return true;
}

}  // namespace zn
