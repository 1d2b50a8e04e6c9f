// The text pass: each block between the group markers "0 To" and "TO" is
// parsed as one atom list, and the text operators found in it are applied,
// in order, to the running text state.
#include <string>

#include "import/ai/ai_pass_loaders.h"

namespace zn {
namespace {

// Reads the N atoms before Index as numbers.
template <size_t N>
bool NumbersBefore(const TaiAtomList& atoms, int32_t index, float (&values)[N]) {
  if (index < int32_t(N)) return false;
  for (size_t i = 0; i < N; ++i) {
    const int32_t at = index - int32_t(N) + int32_t(i);
    if (atoms.GetKind(at) != akNumber || !atoms.GetAtom(at)->GetFloat(values[i])) return false;
  }
  return true;
}

TAffineMatrix MatrixOf(const float (&v)[6]) { return {v[4], v[5], v[0], v[1], v[2], v[3]}; }

// Applies the operator at Index to State; false when it is none or its
// operands do not fit.
bool ApplyTextOperator(const TaiAtomList& atoms, int32_t index, TAiPrimText& state) {
  std::string word;
  atoms.GetAtom(index)->GetString(word);
  float one[1], two[2], three[3], six[6], seven[7];
  switch (AiOperatorToCmd(word)) {
    case aiTextBeginPath:
      if (!NumbersBefore(atoms, index, seven)) return false;
      state.Matrix = {seven[4], seven[5], seven[0], seven[1], seven[2], seven[3]};
      return true;
    case aiTextSetMatrix:
      if (!NumbersBefore(atoms, index, six)) return false;
      state.Matrix = MatrixOf(six);
      return true;
    case aiTextTranslateMatrix:
      if (!NumbersBefore(atoms, index, two)) return false;
      state.Matrix.DX += two[0];
      state.Matrix.DY += two[1];
      return true;
    case aiTextRenderMode: {
      int32_t mode = 0;
      if (index < 1 || atoms.GetKind(index - 1) != akNumber || !atoms.GetAtom(index - 1)->GetInt(mode)) return false;
      state.RenderMode = mode;
      return true;
    }
    case aiTextSetFont: {
      // A name and a size, or a name and three numbers (the size first).
      int32_t name = -1;
      if (NumbersBefore(atoms, index, three) && atoms.GetKind(index - 4) == akName) {
        name = index - 4;
        one[0] = three[0];
      } else if (NumbersBefore(atoms, index, one) && atoms.GetKind(index - 2) == akName) {
        name = index - 2;
      }
      if (name < 0) return false;
      atoms.GetAtom(name)->GetString(state.FontName);
      state.FontSize = one[0];
      return true;
    }
    case aiTextSetWordSpace:
      if (!NumbersBefore(atoms, index, one)) return false;
      state.WordSpace = one[0];
      return true;
    case aiTextSetCharSpace:
      if (!NumbersBefore(atoms, index, one)) return false;
      state.CharSpace = one[0];
      return true;
    case aiTextString:
    case aiTextStringJ:
      return index >= 1 && atoms.GetKind(index - 1) == akString && atoms.GetAtom(index - 1)->GetString(state.Text);
    default:
      return false;
  }
}

}  // namespace

void AiLoadTexts(const TAIStream& stream, TAIPrimList& prims, int32_t first, int32_t last, bool flipped) {
  first = std::max(first, prims.FirstLine());
  last = std::min(last, prims.LastLine());
  TAiPrimText running;
  int32_t blockStart = -1;
  for (int32_t line = first; line <= last; ++line) {
    const TAIPrim* prim = prims.Get(line);
    if (!prim || prim->Kind != apGroup) continue;
    const TAiGroupType type = static_cast<const TAiPrimGroup*>(prim)->GroupType;
    if (type == aigBeginText) {
      blockStart = line;
      continue;
    }
    if (type != aigEndText || blockStart < 0) continue;
    const std::unique_ptr<TaiAtomList> atoms = stream.ParseRange(stream.LineStart(blockStart), stream.LineStart(line) - 1);
    blockStart = -1;
    if (!atoms) continue;
    auto text = std::make_unique<TAiPrimText>(running);
    bool applied = false;
    for (int32_t i = 0; i < atoms->Count(); ++i)
      if (atoms->GetKind(i) == akWord && ApplyTextOperator(*atoms, i, *text)) applied = true;
    if (!applied) continue;
    running = *text;
    running.Matrix = TAffineMatrix();
    if (text->Text.empty()) continue;
    if (!flipped) text->Matrix.DY = -text->Matrix.DY;
    prims.Put(line, std::move(text));
  }
}

}  // namespace zn
