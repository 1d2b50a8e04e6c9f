// ctest-label: import
// Page content streams run through the interpreter: every painted shape
// names colours and strokes of the page's lists, and converting the objects
// into curve objects on an A4 page never fails in another way.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "import/pdf/pdf_atom_builder.h"
#include "import/pdf/pdf_interpreter.h"
#include "import/pdf/pdf_page_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  std::vector<zn::TPDFAtomPtr> atoms;
  try {
    zn::TPDF_Parser parser(content, 0);
    parser.SetSkipInlineImages(true);
    atoms = zn::TPDFAtomBuilder::Build(parser.Tokenize(""));
  } catch (const zn::EPdfError&) {
    return 0;
  }
  const zn::TPDF_File file("");
  zn::TPDFGraphicState state;
  zn::TPDFFontTable fonts;
  zn::TPmfReslist resList;
  zn::TPmfList output;
  zn::TPDF_Cmd_Interpreter(file, nullptr, state, fonts, resList).Run(atoms, output);
  const auto colors = static_cast<int32_t>(resList.Colors().size());
  const auto strokes = static_cast<int32_t>(resList.Strokes().size());
  const zn::TAffineMatrix page = zn::PdfPageMatrix({0, 0, 595, 842});
  for (const auto& item : output) {
    if (const auto* shape = dynamic_cast<const zn::TPmfShapeObj*>(item.get())) {
      ZN_FUZZ_CHECK(shape->FillIndex >= -1 && shape->FillIndex < colors);
      ZN_FUZZ_CHECK(shape->StrokeIndex >= -1 && shape->StrokeIndex < strokes);
      ZN_FUZZ_CHECK(shape->FillIndex >= 0 || shape->StrokeIndex >= 0);
      zn::ConvertPdfShape(*shape, resList, page);
    } else if (const auto* clip = dynamic_cast<const zn::TPmfClippingPath*>(item.get())) {
      zn::ConvertPdfClip(*clip, page);
    }
  }
  return 0;
}
