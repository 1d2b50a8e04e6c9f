// The shipped word dictionary: loading it, checking words and building
// suggestions for misspellings (what the spelling menu waits for).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/spelling/spell_checker.h"

namespace {

// The directory macro has to expand to a string literal, as the compiler joins it with the file
// name next to it.
const std::string kDictionary = ZN_DICTIONARY_DIR "/multidic.dic";
const std::string kHyphen = ZN_DICTIONARY_DIR "/hyphen.txt";

void LoadChecker(benchmark::State& state) {
  for (auto _ : state) {
    // The checker is also destroyed in every round, so the figure covers loading and releasing the
    // dictionary.
    zn::TSpellChecker checker(kDictionary, kHyphen);
    benchmark::DoNotOptimize(checker.GetDictionary());
  }
}
BENCHMARK(LoadChecker)->Unit(benchmark::kMillisecond);

void CheckWords(benchmark::State& state) {
  zn::TSpellChecker checker(kDictionary, kHyphen);
  // Correct spellings are mixed with a transposed one and a nonsense word, so the average isn't
  // taken over correct words alone.
  const std::vector<std::string> words = {"the", "house", "hosue", "spelling", "information", "xyzzy"};
  for (auto _ : state)
    for (const std::string& word : words) benchmark::DoNotOptimize(checker.IsKnownWord(word));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(CheckWords);

void SuggestWords(benchmark::State& state) {
  zn::TSpellChecker checker(kDictionary, kHyphen);
  // The samples differ in kind: swapped, wrong and missing letters, two words run together, and a
  // long word with a junk tail. The reported time is for all five, the item rate for single words.
  const std::vector<std::string> words = {"recieve", "definately", "thecat", "accomodate", "householdersxxxxx"};
  for (auto _ : state)
    for (const std::string& word : words) benchmark::DoNotOptimize(checker.Suggest(word));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(SuggestWords)->Unit(benchmark::kMicrosecond);

}  // namespace
