#pragma once
// Checks of a line's operands: the atoms of a line are exactly N numbers
// followed by the operator word itself, nothing else.
#include <array>
#include <string_view>

#include "import/ai/ai_atoms.h"

namespace zn {

// Values gets the N numbers when the atoms are N numbers and the word Op.
template <size_t N>
bool AiNumbersAndWord(const TaiAtomList* atoms, std::string_view op, std::array<float, N>& values) {
  if (!atoms || atoms->Count() != int32_t(N) + 1 || atoms->GetKind(int32_t(N)) != akWord) return false;
  std::string word;
  if (!atoms->GetAtom(int32_t(N))->GetString(word) || word != op) return false;
  for (size_t i = 0; i < N; ++i)
    if (atoms->GetKind(int32_t(i)) != akNumber || !atoms->GetAtom(int32_t(i))->GetFloat(values[i])) return false;
  return true;
}

// The number of number atoms at the start of the list.
inline int32_t AiLeadingNumbers(const TaiAtomList& atoms) {
  int32_t count = 0;
  while (atoms.GetKind(count) == akNumber) ++count;
  return count;
}

}  // namespace zn
