// The counts of one text object behind the document's text statistics.
#include "text/object/text_box.h"

namespace zn {

void TznTextBox::AddTextStatistics(int32_t& words, int32_t& charsNoSpaces, int32_t& paragraphs,
                                   int32_t& charsWithSpaces) const {
  if (!TextStream || TextStream->GetCharCount() == 0) return;
  const TZNTextStream& s = *TextStream;
  words += static_cast<int32_t>(s.GetWordRanges(0, s.GetCharCount() - 1).size());
  for (int32_t i = 0; i < s.GetCharCount(); ++i) {
    const TTextChar& c = *s.GetChar(i);
    ++charsWithSpaces;
    if (!c.IsWhiteSpace()) ++charsNoSpaces;
    if (c.IsParagraphEnd()) ++paragraphs;
  }
}

}  // namespace zn
