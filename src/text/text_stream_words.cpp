// Plain text, words and spelling marks of a text stream.
#include <algorithm>

#include "text/spelling/spell_checker.h"
#include "text/spelling/spelling_marks.h"
#include "text/text_stream.h"

namespace zn {
namespace {

// At most this many characters of a word go to the dictionary.
constexpr int32_t kMaxAnsiText = 256;

// The stream as the spell check sees it.
class TCheckedStreamText : public ISpellCheckedText {
 public:
  // Keeps only a reference, so it must not outlive the stream. CheckSpelling creates it for a
  // single call.
  explicit TCheckedStreamText(TZNTextStream& stream) : stream_(stream) {}
  int32_t GetCharCount() const override { return stream_.GetCharCount(); }
  // There is no null check here or in SetMisspelled, so the index must lie within the stream.
  char16_t GetCharCode(int32_t index) const override { return stream_.GetChar(index)->Code; }
  std::vector<std::pair<int32_t, int32_t>> GetWordRanges(int32_t a, int32_t b) const override {
    std::vector<std::pair<int32_t, int32_t>> words;
    for (const TWordRange& w : stream_.GetWordRanges(a, b)) words.emplace_back(w.StartIndex, w.EndIndex);
    return words;
  }
  void SetMisspelled(int32_t index, bool misspelled) override { stream_.GetChar(index)->SetState(ccMisspelled, misspelled); }

 private:
  TZNTextStream& stream_;
};

}  // namespace

std::u16string TZNTextStream::GetText(int32_t a, int32_t b) const {
  std::u16string s;
  // A negative start gives empty text, whereas GetAnsiText moves it up to 0.
  if (a < 0 || b < a) return s;
  for (int32_t i = a; i <= b && i < chars_.Count(); ++i) s.push_back(chars_[i]->Code);
  return s;
}

std::string TZNTextStream::GetAnsiText(int32_t start, int32_t end) const {
  std::string s;
  // The limit counts from the start as passed, before it is raised to 0: a start of 10 allows
  // indices up to 265, a start of -10 only up to 245.
  end = std::min(end, start + kMaxAnsiText - 1);
  for (int32_t i = std::max(start, 0); i <= end && i < chars_.Count(); ++i)
    s.push_back(static_cast<char>(SpellingByte(chars_[i]->Code).value_or('?')));
  return s;
}

// A word counts only if an opening character comes before it within the range. With a space at 4
// that opens, letters at 5 to 8 and a space at 9 that closes, the result is {5, 8}.
std::vector<TWordRange> TZNTextStream::GetWordRanges(int32_t a, int32_t b) const {
  std::vector<TWordRange> words;
  if (chars_.Count() == 0) return words;
  ClampRange(a, b);
  const int32_t lastPlaced = GetLastPlacedIndex();
  bool open = false;
  int32_t start = -1;
  for (int32_t i = a; i <= b; ++i) {
    const TTextChar& c = *chars_[i];
    // Closing is handled before opening, so one character can end a word and open the next. The
    // last placed character ends a word too, and belongs to it unless it is itself a closer.
    if (c.ClosesWord() || i == lastPlaced) {
      const int32_t end = c.ClosesWord() ? i - 1 : i;
      // Requiring start < end leaves out words of a single letter.
      if (open && start > 0 && start < end) words.push_back({start, end});
      open = false;
      start = -1;
    }
    if (c.OpensWord()) {
      open = true;
      start = -1;
    } else if (c.IsLetter()) {
      if (open && start < 0) start = i;
    } else if (c.HasNoClass()) {
      // A character without a class spoils the word it stands in; nothing is collected until the
      // next opener.
      open = false;
      start = -1;
    }
  }
  return words;
}

void TZNTextStream::CheckCharSpelling(TTextChar& c) const {
  // Cleared first so that the class of a former code cannot linger when the character is not
  // ordinary or there is no checker.
  c.SetCharClass(0);
  ISpellChecker* checker = GetSpellChecker();
  if (c.IsOrdinary() && checker) c.SetCharClass(SpellingKindBits(c.Code, *checker));
}

void TZNTextStream::CheckSpelling(int32_t a, int32_t b) {
  ISpellChecker* checker = GetSpellChecker();
  if (!checker || chars_.Count() == 0) return;
  ClampRange(a, b);
  TCheckedStreamText text(*this);
  // The qualifier is needed because the member of the same name hides the free function.
  zn::CheckSpelling(text, a, b, checker);
}

}  // namespace zn
