#pragma once
// Phonetic codes and the edit distance that rank spelling suggestions.
//
// The phonetic code of every dictionary word is stored in the dictionary
// file as a packed four-character key, so the code computed here must stay
// equal, rule for rule, to the one the file was built with: the rule table
// in metaphone.cpp, with its quirks, is part of the file format.
#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

// The phonetic code of Word: letters A to Z and the digit 0, usually one to
// five characters; empty when Word holds no letter A..Z (after upper-casing
// in the Windows-1252 code page).
std::string MetaphoneCode(std::string_view Word);
// The code followed by "0000", cut to four characters.
std::string MetaphoneKey(std::string_view Word);
// The key of Word packed into 28 bits, seven bits a character, first
// character highest.
uint32_t MetaphonePack(std::string_view Word);
// Packs a key of four characters (each below 128) as MetaphonePack does.
uint32_t PackPhoneticKey(std::string_view key);
// The four characters of a packed key.
std::string MetaphoneUnpack(uint32_t Value);

// Optimal string alignment distance of the first 20 bytes of A and of B:
// insertions, deletions, substitutions and swaps of neighbours cost 1 each.
// Bytes compare case-sensitively.
int32_t EditDistance(std::string_view A, std::string_view B);

}  // namespace zn
