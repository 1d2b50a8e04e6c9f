// Builds the word dictionary "multidic.dic" from a UTF-8 word list (one
// word a line, as /usr/share/dict/american-english of the Debian package
// wamerican) and the program's hyphenation patterns, which give every word
// its hyphenation mask. The build runs it (tools/CMakeLists.txt):
//
//   build_multidic <word list> <hyphen.txt> <multidic.dic>
//
// Words with characters outside Windows-1252, apostrophes or digits, and
// words longer than 16 letters are left out. Writes through a temporary
// file, so a failed run leaves no half-written dictionary.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "foundation/text/utf_text.h"
#include "resources/list_file_lines.h"
#include "text/spelling/hyphen_dic.h"
#include "text/spelling/multi_dic_writer.h"

namespace {

// The Windows-1252 form of a UTF-8 line; false when a character has none.
bool ToCp1252(const std::string& utf8, std::string& bytes) {
  bytes.clear();
  for (const char16_t unit : zn::Utf8ToUtf16(utf8)) {
    uint8_t byte = 0;
    if (!zn::Utf16ToCp1252(unit, byte)) return false;
    bytes.push_back(static_cast<char>(byte));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_multidic <word list> <hyphen.txt> <multidic.dic>\n");
    return 2;
  }
  std::vector<std::string> listLines, patterns;
  if (!zn::ReadListFile(argv[1], listLines) || !zn::ReadListFile(argv[2], patterns)) {
    std::fprintf(stderr, "build_multidic: cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  std::vector<std::string> words;
  std::string bytes;
  for (const std::string& line : listLines)
    if (ToCp1252(line, bytes)) words.push_back(bytes);
  const zn::THyphenDic hyphenation(std::move(patterns));
  const std::vector<zn::TDicWord> dicWords = zn::DicWordsFromList(words, &hyphenation);
  const std::string file = zn::WriteMultiDic(dicWords, zn::DicAlphabet(dicWords));

  const std::filesystem::path target = argv[3];
  const std::filesystem::path temporary = target.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "build_multidic: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  std::filesystem::rename(temporary, target);
  std::printf("build_multidic: %zu words\n", dicWords.size());
  return 0;
}
