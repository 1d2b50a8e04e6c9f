// The Illustrator reader's text tools: the line index and its queries, the
// PostScript tokenizer and the operator table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "import/ai/ai_atoms.h"
#include "import/ai/ai_operators.h"
#include "import/ai/ai_stream.h"

namespace zn::test {
namespace {

// "w:text" for a word, "n:1.5" for a number, "s:text" for a string, "/:name"
// for a name, "[...]" for an array.
std::string Describe(const TAiAtom& atom) {
  // Cases share text and value as out-parameters. The Boolean results of GetString and GetFloat
  // are dropped, so a getter that fails shows up as a wrong description in the comparison and not
  // as an error here.
  std::string text;
  float value = 0;
  switch (atom.Kind) {
    case akWord: atom.GetString(text); return "w:" + text;
    case akString: atom.GetString(text); return "s:" + text;
    case akName: atom.GetString(text); return "/:" + text;
    case akNumber: {
      atom.GetFloat(value);
      char buffer[32];
      // %g drops trailing zeros, so 12 prints as "n:12" and -.5 as "n:-0.5", which keeps the
      // expected lists short. It prints six significant digits at most, so a new case must not
      // depend on finer differences.
      std::snprintf(buffer, sizeof buffer, "n:%g", double(value));
      return buffer;
    }
    case akArray: {
      text = "[";
      // Items are described recursively with a blank before each but the first, so a nested array
      // ends up inside one string: [1 2 [3 4]] gives "[n:1 n:2 [n:3 n:4]]".
      for (int32_t i = 0; i < atom.GetCount(); ++i) text += (i ? " " : "") + Describe(*atom.GetItem(i));
      return text + "]";
    }
    default: return "?";
  }
}

// Counts nesting levels by recursion: a plain atom is 0, an empty array 1, [1 2 [3 4]] is 2. It
// uses one stack frame per level, so it relies on the parser having limited the depth.
int32_t ArrayDepth(const TAiAtom& atom) {
  int32_t deepest = 0;
  for (int32_t i = 0; i < atom.GetCount(); ++i) deepest = std::max(deepest, ArrayDepth(*atom.GetItem(i)));
  return atom.Kind == akArray ? deepest + 1 : 0;
}

// Flattens the parsed list to strings, one per top-level atom in source order, so a single
// comparison checks count, kinds and values together.
std::vector<std::string> AtomsOf(const std::string& text) {
  TaiAtomList list;
  list.Parse(text);
  std::vector<std::string> atoms;
  for (int32_t i = 0; i < list.Count(); ++i) atoms.push_back(Describe(*list.GetAtom(i)));
  return atoms;
}

using TAiAtoms = std::vector<std::string>;

// Nearly every text ends in a line break because a word or number counts only once a character
// after it closes it. Without one, "12" is closed by the blank behind it, but "Tf" is lost.
TEST(AiTokenizer, AtomsOfTypicalAndAwkwardText) {
  struct Case {
    const char* text;
    TAiAtoms atoms;
  };
  // In strings, \101 is octal for 'A', both a CR LF pair and the escape \n become a single \r, and
  // a backslash before a line break joins the lines. Text that does not read as a number stays a
  // word: "1,5", "1.2.3", or a value too large for a float. A brace, "<<" or a %% word ends the
  // list, so nothing after it appears; the %% word itself is still delivered.
  const Case cases[] = {
      {"/Helvetica 12 Tf\n", {"/:Helvetica", "n:12", "w:Tf"}},
      {"/Helvetica 12 Tf", {"/:Helvetica", "n:12"}},  // the last word is still open
      {"(a\\(b\\)c\\\\d)\n", {"s:a(b)c\\d"}},
      {"(x\\101y)\n", {"s:xAy"}},
      {"(two\r\nlines)\n", {"s:two\rlines"}},
      {"(a\\\r\nb) (c\\td\\ne) ()\n", {"s:ab", "s:c\td\re", "s:"}},
      {"(nest (inner) out)\n", {"s:nest (inner) out"}},
      {"<48656C6C6F>\n", {"s:Hello"}},
      {"<48656c6>\n", {"s:He" "\x6c\x60"}},  // odd digit count gets a trailing 0
      {"<48 65>\n", {"n:65"}},                 // the blank abandons the hex string
      {"[1 2 [3 4]] 5 foo\n", {"[n:1 n:2 [n:3 n:4]]", "n:5", "w:foo"}},
      {"1,5 -.5 +3 1.2.3 +- . 5.\n", {"w:1,5", "n:-0.5", "n:3", "w:1.2.3", "w:+-", "w:.", "n:5"}},
      {"{ 1 2 } 3 4 m\n", {}},
      {"1 2 << /A 1 >> 3\n", {"n:1", "n:2"}},
      {"0 0 m %%EOF 1 1 l\n", {"n:0", "n:0", "w:m", "w:%%EOF"}},
      {"a\\\r\nb c\n", {"w:ab", "w:c"}},
      {"99999999999999999999999999999999999999999 1\n", {"w:99999999999999999999999999999999999999999", "n:1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AtomsOf(c.text), c.atoms) << c.text;
}

TEST(AiTokenizer, DeepArraysEndTheListInsteadOfTheStack) {
  // The brackets balance, so the text is well formed and only the depth limit can cut the parse
  // short.
  const std::string deep = std::string(100000, '[') + " 1 " + std::string(100000, ']') + "\n";
  TaiAtomList list;
  list.Parse(deep);
  ASSERT_GE(list.Count(), 1);
  // The depth must equal the limit exactly: less would mean arrays are refused too early, more
  // that the limit is not kept.
  EXPECT_EQ(ArrayDepth(*list.GetAtom(0)), kAiMaxArrayDepth);
}

TEST(AiTokenizer, AtomQueries) {
  TaiAtomList list;
  list.Parse("[2.5 3.5 (s)] -2.5 big\n");
  const TAiAtom& array = *list.GetAtom(0);
  int32_t i = 0;
  float f = 0;
  std::string s;
  EXPECT_TRUE(array.GetItemInt(0, i));
  // 2.5 gives 2 and 3.5 gives 4; rounding halves upwards would give 3 for the first. Below, -2.5
  // gives -2 by the same rule.
  EXPECT_EQ(i, 2) << "ties round to even";
  EXPECT_TRUE(array.GetItemInt(1, i));
  EXPECT_EQ(i, 4);
  // Getters do not convert between kinds: a string asked for as a number returns false, and so
  // does the word "big" further down.
  EXPECT_FALSE(array.GetItemFloat(2, f));
  EXPECT_TRUE(array.GetItemString(2, s));
  EXPECT_EQ(s, "s");
  // The array has items 0 to 2. An index outside reads as kind 0 or as a null item, and the list
  // answers the same way for its atom 3.
  EXPECT_EQ(array.GetItemKind(3), 0);
  EXPECT_FALSE(array.GetItem(-1));
  EXPECT_TRUE(list.GetAtom(1)->GetInt(i));
  EXPECT_EQ(i, -2);
  EXPECT_FALSE(list.GetAtom(2)->GetInt(i));
  EXPECT_EQ(list.GetKind(3), 0);
  EXPECT_FALSE(list.GetAtom(3));
}

TEST(AiStream, LineNumbersCountNonEmptyLines) {
  // Seven lines, three of them blank, against four lines with plain line feeds. Both must give the
  // same four indexes, so a line number means the same place whichever line ends a file uses.
  const TAIStream crlf("%!PS-Adobe-3.0\r\n\r\n0 0 m\r\n\r\n\r\n100 0 l\r\nf\r\n");
  const TAIStream lf("%!PS-Adobe-3.0\n0 0 m\n100 0 l\nf\n");
  ASSERT_EQ(crlf.LineCount(), 4);
  ASSERT_EQ(lf.LineCount(), 4);
  for (int32_t line = 0; line < 4; ++line) {
    EXPECT_EQ(crlf.GetLineText(line), lf.GetLineText(line));
    EXPECT_EQ(crlf.GetLineOperator(line), lf.GetLineOperator(line));
  }
  // An index past the end gives empty text, and a negative one gives a start of -1.
  EXPECT_EQ(crlf.GetLineText(4), "");
  EXPECT_EQ(crlf.LineStart(-1), -1);
}

TEST(AiStream, ShortTextsAndTheLastLine) {
  // Eighteen characters is the shortest text that gets an index; with 17 there are no lines at
  // all.
  EXPECT_EQ(TAIStream(std::string(17, 'x')).LineCount(), 0);
  const TAIStream one(std::string(18, 'x'));
  ASSERT_EQ(one.LineCount(), 1);
  int32_t first = 0, last = 0;
  EXPECT_FALSE(one.GetLineRange(0, first, last));
  const TAIStream s("%%BoundingBox: 0 0 1 1\nlast line 0 0 m");
  EXPECT_TRUE(s.LineStartsWith(0, "%%Bounding"));
  EXPECT_TRUE(s.LineEndsWith(0, "1 1"));
  EXPECT_FALSE(s.LineStartsWith(1, "last"));
  EXPECT_FALSE(s.LineEndsWith(1, "m"));
  EXPECT_EQ(s.GetLineOperator(1), "");
  EXPECT_EQ(s.GetLineText(1), "last line 0 0 m");
  EXPECT_EQ(s.FindLine(0, 5, "last"), -1);
  EXPECT_EQ(s.FindLine(0, 5, "%%"), 0);
}

TEST(AiStream, OperatorWordAtTheLineEnd) {
  struct Case {
    const char* line;
    const char* op;
  };
  const Case cases[] = {
      {"0 0 0 1 k", "k"},        {"1 XR", "XR"},         {"(Hello) Tx", "Tx"},
      {"%AI5_BeginRaster", "???"}, {"0 0 m % comment", "???"}, {"[1 2] 0 d", "d"},
      {"0 0 m  \t", "m"},        {"(a)]", "(a"},         {"   ", ""},
  };
  for (const Case& c : cases) {
    // Blank lines after the line do not push its word out of the window.
    const TAIStream s(std::string(c.line) + "\n\n\n\n\n\n\n\n\n\n\n\n\nnext line\n");
    EXPECT_EQ(s.GetLineOperator(0), c.op) << c.line;
  }
}

TEST(AiStream, DosEpsHeaderLimitsTheIndexToThePostScript) {
  // The signature is followed by two little-endian 32-bit numbers: the PostScript starts at byte
  // 30 and is 12 bytes long. These 12 bytes and the 18 of filler put the text exactly at 30.
  std::string file = {'\xC5', '\xD0', '\xD3', '\xC6', 30, 0, 0, 0, 12, 0, 0, 0};
  file += std::string(18, 'B');            // up to offset 30: a binary preview
  file += "0 0 m\n1 1 l\nBINARY\nMORE\n";  // 12 bytes of PostScript, then more
  const TAIStream s(file);
  ASSERT_EQ(s.LineCount(), 2);
  EXPECT_EQ(s.GetLineText(0), "0 0 m");
  // A section reaching past the file is cut to the bytes there.
  file[8] = '\xFF';
  file[9] = '\xFF';
  // The length is now 65535, so the section runs to the end of the file and takes in "BINARY" and
  // "MORE" as lines three and four.
  EXPECT_EQ(TAIStream(file).LineCount(), 4);
  // The start is now 65535 as well, beyond the last byte, which leaves no text to index.
  file[4] = '\xFF';
  file[5] = '\xFF';
  EXPECT_EQ(TAIStream(file).LineCount(), 0);
}

TEST(AiStream, HexBytesSkipOtherCharacters) {
  const TAIStream s("%4a4B 0F1 and more padding text\n");
  // The size of the vector is the request: it says how many bytes, at two digits each, must be
  // found.
  std::vector<uint8_t> one(1);
  EXPECT_TRUE(s.ReadHexBytes(0, 30, one));
  // The lower-case 'a' is skipped like any other character, so the digits read are 4, 4, B, 0, F,
  // 1. That is also why "and more padding" adds none.
  EXPECT_EQ(one[0], 0x44);
  std::vector<uint8_t> three(3);
  // Offsets outside the text are cut to it, so a caller may pass a range wider than the file.
  EXPECT_TRUE(s.ReadHexBytes(-100, 1000000, three));
  EXPECT_EQ(three, (std::vector<uint8_t>{0x44, 0xB0, 0xF1}));
  std::vector<uint8_t> four(4);
  EXPECT_FALSE(s.ReadHexBytes(0, 30, four)) << "six digits fill three bytes";
}

// Case matters for some operators and not for others: "f" and "F" are different commands, while
// "Xh" and "XH" are the same. An empty word is aiNone, which is kept apart from a word the table
// does not hold.
TEST(AiOperators, WordsMapToCommands) {
  struct Case {
    const char* word;
    TAICmd cmd;
  };
  const Case cases[] = {
      {"", aiNone},          {"xx", aiUnknown},     {"Xh", aiImageLinked},  {"XH", aiImageLinked},
      {"m", aiMoveTo},       {"L", aiLineto},       {"v", aiCurveToSmv},    {"Y", aiCurveToy},
      {"f", aiCloseFillClearPath}, {"F", aiFillClearPath}, {"&", aiPatternPath}, {"*u", aiBeginCompound},
      {"Tf", aiTextSetFont}, {"XG", aiImageLinkedEx}, {"clp", aiUnknown},   {"M", aiSetMitreLimit},
  };
  for (const Case& c : cases) EXPECT_EQ(AiOperatorToCmd(c.word), c.cmd) << c.word;
  EXPECT_EQ(AiCmdName(aiCloseFillClearPath), "aiCloseFillClearPath");
  EXPECT_EQ(AiCmdName(aiImageLinkedEx), "aiImageLinkedEx");
}

}  // namespace
}  // namespace zn::test
