#pragma once
// Rich Text (RTF) as other programs put it on the clipboard, read into a Qt
// text document: the characters with their font, size, bold, italic,
// underline, strike-through, super- and subscript and colour, paragraphs
// with their alignment, line breaks and tabs. Fonts and colours come from
// the font and colour tables; pictures, objects, headers and every other
// destination the reader does not know are passed over, as RTF readers must.
//
// The bytes are outside input: groups nested deeper than kMaxRtfDepth, a
// text without the "{\rtf" opening, or one cut short give what was read so
// far (false without the opening); nothing is trusted beyond the bytes.
#include <string_view>

class QTextDocument;

namespace zn {

inline constexpr int kMaxRtfDepth = 200;

// Replaces Document's content with the text of Rtf; false (Document then
// empty) when Rtf is no RTF.
bool ReadRtfDocument(std::string_view rtf, QTextDocument& document);

}  // namespace zn
