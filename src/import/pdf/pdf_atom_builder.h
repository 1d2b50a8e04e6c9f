#pragma once
// TPDFAtomBuilder turns tokens into atoms: one atom per top-level object,
// stopping at the first token that builds none. A dictionary key that is no
// name, an array element that builds nothing and nesting deeper than
// kMaxPdfNesting raise EPdfError.
#include <vector>

#include "import/pdf/pdf_atoms.h"
#include "import/pdf/pdf_tokenizer.h"

namespace zn {

inline constexpr int kMaxPdfNesting = 64;

class TPDFAtomBuilder {
 public:
  static std::vector<TPDFAtomPtr> Build(const std::vector<TPDFToken>& tokens);
};

}  // namespace zn
