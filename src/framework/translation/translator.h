#pragma once
// The UI text dictionary: every text of a tool, control, virtual command,
// property or action, by its numeric text key. The GUI definition's tool
// components hand their texts in one by one; dictionary files of key=text
// lines add to them on request.
//
// A line is split at its first "=": the key in front (an integer), the text
// after it (which may hold more "="). Lines without "=", with an empty key
// or text, or with a key that is no integer are skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/lookup_list.h"
#include "foundation/release_obj.h"
#include "foundation/text/translator_interface.h"

namespace zn {

inline constexpr char kDictionaryExtension[] = ".dic";
// Dictionary files larger than this are not read.
inline constexpr size_t kMaxDictionaryFileSize = 64u << 20;

class TTranslator final : public TInterfacedObj, public ITranslator {
 public:
  // DictionaryFolder is where LoadDictionary finds its files (with or
  // without trailing separator); empty: LoadDictionary loads nothing.
  explicit TTranslator(std::string dictionaryFolder = {});
  ~TTranslator() override;

  std::string Lookup(int32_t key, const std::string& fallback) override { return GetText(key, fallback); }

  // The text of Key; Default when the key has no entry.
  std::string GetText(int32_t key, const std::string& defaultText) const;
  // Replaces the text of a present key (also by an empty text: the entry
  // stays); adds a new key only with a text.
  void SetText(int32_t key, const std::string& text);
  // Removes every entry with Low <= key <= High.
  void RemoveRange(int32_t low, int32_t high);
  void Clear();
  int32_t GetCount() const { return words_.GetCount(); }
  // "key=text", one line per entry in key order.
  std::vector<std::string> ListWords() const;
  // The hash index of the entries, after a batch of insertions.
  void BuildIndex() { words_.BuildJumpIndex(0); }

  // Reads key=text lines in order: a later line of a key replaces an earlier
  // one.
  void LoadFromWideStrings(const std::vector<std::string>& lines);
  // Reads key=text lines the way a name=value list answers: every line of a
  // key stores the text of the first line with that key text.
  void LoadFromStrings(const std::vector<std::string>& lines);
  // A dictionary file: UTF-16 or UTF-8 by its byte-order mark, else UTF-8,
  // else Latin-1. A file that cannot be read, or is larger than
  // kMaxDictionaryFileSize, loads nothing.
  void LoadFile(const std::string& fileName);
  // The file Name with its extension replaced by ".dic" in the dictionary
  // folder; nothing when it does not exist.
  void LoadDictionary(const std::string& name);
  // Unloading is not available: always an assertion failure; nothing
  // changes.
  [[noreturn]] void UnloadDictionary();

  // The file LoadDictionary reads for Name; empty without a folder or name.
  std::string DictionaryFile(const std::string& name) const;

 private:
  TLookupList<std::string> words_;
  std::string folder_;
};

// The lines of a dictionary file's bytes (see LoadFile).
std::vector<std::string> DecodeDictionaryText(std::string_view bytes);

// The folder of the program's dictionary files in the system path table
// (the program's data folder + "EngRaw/"); empty when that folder is
// unknown.
std::string DictionaryFolder();

}  // namespace zn
