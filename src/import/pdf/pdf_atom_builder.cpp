/*
 * Builds a tree of PDF objects from a flat token list by recursive descent. The recursion shares
 * one cursor, next_: BuildOne takes a token and, when it opens a container, Array or Dictionary
 * call back into BuildOne until their closing token. A null result ends the list at the top level
 * but raises EPdfError inside a container. Containers own their children, so an error frees the
 * atoms built so far.
 */
#include "import/pdf/pdf_atom_builder.h"

#include <charconv>
#include <cmath>

namespace zn {
namespace {

class TBuildRun {
 public:
  explicit TBuildRun(const std::vector<TPDFToken>& tokens) : tokens_(tokens) {}

  bool AtEnd() const { return next_ >= tokens_.size(); }

  // The atom of the next token (and those it spans), null when it builds
  // none; that token is then consumed.
  TPDFAtomPtr BuildOne(int depth) {
    if (AtEnd()) return nullptr;
    // Depth is 0 for a top-level object and grows by one per container, which bounds the
    // recursion. An empty array inside 64 others sits at depth 64 and passes; an element in it
    // would throw.
    if (depth > kMaxPdfNesting) throw EPdfError("PDF_Parser: objects nested too deeply");
    const TPDFToken& token = tokens_[next_++];
    switch (token.Kind) {
      case kTokString:
      case kTokHexString:
        return std::make_unique<TPDFString>(token.Text, token.Kind == kTokHexString ? 1 : 0);
      case kTokWord:
        return Word(token.Text);
      case kTokName:
        return std::make_unique<TPDFName>(token.Text);
      case kTokReference: {
        int32_t obj = -1, gen = -1;
        // Both numbers are reset together, so a failed read leaves no half-filled pair.
        if (!token.GetIntPair(obj, gen)) obj = gen = -1;
        return std::make_unique<TPDFLink>(obj, gen);
      }
      case kTokStreamStart:
        // No dictionary has claimed this token, so the stream gets none.
        return std::make_unique<TPDFStream>(nullptr, Offset(token));
      case kTokDelimiter:
        if (token.Text == "[") return Array(depth);
        if (token.Text == "<") return Dictionary(depth);
        // A stray closing delimiter ends up here, as containers take their own before calling
        // BuildOne.
        return nullptr;
      default:
        return nullptr;
    }
  }

 private:
  static TPDFAtomPtr Word(const std::string& text) {
    if (IsPdfNumberWord(text)) {
      // std::from_chars accepts a minus sign but no plus, so "+5" is read from its second
      // character.
      const char* first = text.data() + (text.front() == '+' ? 1 : 0);
      double value = 0;
      const auto result = std::from_chars(first, text.data() + text.size(), value);
      // A word that is not consumed in full or overflows a double becomes a keyword with its text
      // intact.
      if (result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value))
        return std::make_unique<TPDFNumber>(value);
    }
    return std::make_unique<TPDFLiteral>(text);
  }

  static int64_t Offset(const TPDFToken& token) {
    int64_t offset = -1;
    const auto result = std::from_chars(token.Text.data(), token.Text.data() + token.Text.size(), offset);
    return result.ec == std::errc() ? offset : -1;
  }

  bool NextIsDelimiter(const char* text) const {
    return !AtEnd() && tokens_[next_].Kind == kTokDelimiter && tokens_[next_].Text == text;
  }

  TPDFAtomPtr Array(int depth) {
    auto array = std::make_unique<TPDFArray>();
    // Tokens that run out before the closing bracket give a shorter array, not an error.
    while (!AtEnd()) {
      if (NextIsDelimiter("]")) {
        ++next_;
        break;
      }
      TPDFAtomPtr element = BuildOne(depth + 1);
      if (!element) throw EPdfError("PDF_Parser: array element builds nothing");
      array->Add(std::move(element));
    }
    return array;
  }

  TPDFAtomPtr Dictionary(int depth) {
    auto dic = std::make_unique<TPDFDic>();
    while (!AtEnd()) {
      if (NextIsDelimiter(">")) {
        ++next_;
        dic->Sort();
        // A stream start right after the dictionary makes the two one object, and the stream takes
        // over the dictionary. With an unreadable offset the token stays for the next read and the
        // plain dictionary is returned.
        if (!AtEnd() && tokens_[next_].Kind == kTokStreamStart) {
          const int64_t offset = Offset(tokens_[next_]);
          if (offset >= 0) {
            ++next_;
            return std::make_unique<TPDFStream>(std::move(dic), offset);
          }
        }
        return dic;
      }
      const TPDFToken& key = tokens_[next_++];
      if (key.Kind != kTokName) throw EPdfError("PDF_Parser: dictionary key is not a name");
      TPDFAtomPtr value = BuildOne(depth + 1);
      // Also reached when the tokens end right after a key.
      if (!value) throw EPdfError("PDF_Parser: dictionary value builds nothing");
      dic->Add(key.Text, std::move(value));
    }
    dic->Sort();
    return dic;
  }

  // Held by reference: the token vector must outlive the run.
  const std::vector<TPDFToken>& tokens_;
  size_t next_ = 0;
};

}  // namespace

std::vector<TPDFAtomPtr> TPDFAtomBuilder::Build(const std::vector<TPDFToken>& tokens) {
  std::vector<TPDFAtomPtr> atoms;
  TBuildRun run(tokens);
  while (TPDFAtomPtr atom = run.BuildOne(0)) atoms.push_back(std::move(atom));
  return atoms;
}

}  // namespace zn
