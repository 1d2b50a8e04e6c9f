/*
 * Loads the word dictionary and hyphenation patterns, answers word queries from them, and holds
 * the one process-wide checker. Start-up calls CreateSpellChecker, which resolves both paths and
 * stores the new checker in a function-local static that the get, set and clear functions share.
 * Queries go to the dictionary when there is one; only hyphenation has a second source, the
 * patterns. Character classes come from a table built at compile time, without any file.
 */
#include "text/spelling/spell_checker.h"

#include <array>

#include "foundation/resources/sys_paths.h"
#include "foundation/stream/stream.h"
#include "platform/file_bytes.h"
#include "resources/list_file_lines.h"

namespace zn {
namespace {

constexpr int32_t kDictionaryPathId = 37;
constexpr int32_t kHyphenationPathId = 38;

constexpr std::array<int32_t, 256> MakeCharClasses() {
  std::array<int32_t, 256> classes{};
  // Start from "other" so that bytes no later line names, such as digits and accented letters,
  // still have a class.
  for (int32_t& c : classes) c = kCharOther;
  for (const char c : std::string_view("\t\r \"'")) classes[static_cast<uint8_t>(c)] = kCharBeforeWord | kCharAfterWord;
  for (const char c : std::string_view("!),.:?")) classes[static_cast<uint8_t>(c)] = kCharAfterWord;
  classes['('] = kCharBeforeWord;
  // Adding 32 gives the lower-case letter: 'A' is 65 and 'a' is 97.
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = classes[c + 32] = kCharLetter;
  return classes;
}
constexpr std::array<int32_t, 256> kCharClasses = MakeCharClasses();

TRef<ISpellChecker>& GlobalChecker() {
  static TRef<ISpellChecker> checker;
  return checker;
}

}  // namespace

int32_t SpellCharClass(uint8_t ch) { return kCharClasses[ch]; }

TSpellChecker::TSpellChecker(const std::string& DictionaryFile, const std::string& HyphenFile) {
  LoadHyphenation(HyphenFile);
  LoadDictionary(DictionaryFile);
}

void TSpellChecker::LoadHyphenation(const std::string& FileName) {
  hyphenation_.reset();
  std::vector<std::string> lines;
  // The fallback line keeps hyphenation_ non-null, which GetHyphenMask and GetHyphenation rely on
  // when they dereference it untested.
  if (!ReadListFile(FileName, lines)) lines = {"-1"};
  hyphenation_ = std::make_unique<THyphenDic>(std::move(lines));
}

void TSpellChecker::LoadDictionary(const std::string& FileName) {
  // Dropped before reading, so a failed reload leaves no dictionary rather than the previous one.
  dictionary_.reset();
  std::string bytes;
  if (!ReadFileBytes(FileName, bytes)) return;
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Back to the start, because TMultiDic reads from the stream just written.
  stream.SetPosition(0);
  dictionary_ = std::make_unique<TMultiDic>(stream);
}

bool TSpellChecker::IsKnownWord(std::string_view Word) { return !dictionary_ || dictionary_->IsKnown(Word); }

std::vector<std::string> TSpellChecker::Suggest(std::string_view Word) {
  return dictionary_ ? dictionary_->Suggest(Word, kSuggestMaxScore) : std::vector<std::string>();
}

uint32_t TSpellChecker::GetHyphenMask(std::string_view Word) {
  const int32_t id = dictionary_ ? dictionary_->FindWord(Word) : -1;
  // An id of 0 or less, including the -1 used without a dictionary, falls through to the patterns.
  if (id > 0) return dictionary_->GetHyphenMask(id);
  return THyphenDic::HyphenMask(hyphenation_->Hyphenate(Word));
}

// The pointer is borrowed: the global reference keeps the checker, so don't hold it across
// SetSpellChecker or ClearSpellChecker.
ISpellChecker* GetSpellChecker() { return GlobalChecker().get(); }

void SetSpellChecker(TRef<ISpellChecker> checker) { GlobalChecker() = std::move(checker); }

void CreateSpellChecker(const TSysPaths& paths) {
  SetSpellChecker(MakeRef<TSpellChecker>(paths.GetSysPath(kDictionaryPathId), paths.GetSysPath(kHyphenationPathId)));
}

void ClearSpellChecker() { GlobalChecker().Reset(); }

}  // namespace zn
