// PDF import: decoding stream data (Flate, ASCIIHex) of growing size, and
// running page content of growing size through the interpreter and into
// curve objects.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/stream/zlib_codec.h"
#include "import/pdf/pdf_atom_builder.h"
#include "import/pdf/pdf_filters.h"
#include "import/pdf/pdf_interpreter.h"
#include "import/pdf/pdf_page_import.h"

namespace {

// Drawing commands as page content: filled and stroked shapes with curves.
std::string Content(int shapes) {
  // Each index gives two painted paths, a filled one and a stroked one, laid out 50 to a row in
  // steps of 10. Shape 123, for example, gets x = 230, y = 20 and grey 0.3. The content therefore
  // grows in proportion to the argument.
  std::string text;
  for (int i = 0; i < shapes; ++i) {
    const std::string x = std::to_string(i % 50 * 10), y = std::to_string(i / 50 * 10);
    // The q and Q around the fill keep its grey from reaching the next command. The line width set
    // below stands outside any such pair and stays in force for the rest of the content.
    text += "q 0." + std::to_string(i % 10) + " g " + x + " " + y + " m " + x + " 5 l 3 4 5 6 7 8 c h f Q\n";
    text += "1 w " + x + " " + y + " 8 8 re S\n";
  }
  return text;
}

void BM_PdfFlateDecode(benchmark::State& state) {
  const std::string plain = Content(static_cast<int>(state.range(0)));
  const std::string packed = zn::Deflate(plain, 6).value();
  const auto filter = zn::CreateFilter(zn::kPdfFilterFlate);
  for (auto _ : state) {
    // A new string every round makes the growth of the output buffer part of the measured time.
    std::string out;
    filter->Decode(packed, out, zn::kMaxPdfStreamData);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plain.size()));
}
BENCHMARK(BM_PdfFlateDecode)->Arg(1000)->Arg(20000);

void BM_PdfAsciiHexDecode(benchmark::State& state) {
  std::string hex;
  for (int i = 0; i < state.range(0); ++i) hex += "0123456789ABCDEF\n";
  const auto filter = zn::CreateFilter(zn::kPdfFilterAsciiHex);
  for (auto _ : state) {
    std::string out;
    filter->Decode(hex, out, zn::kMaxPdfStreamData);
    benchmark::DoNotOptimize(out.data());
  }
  // Throughput counts the encoded text, newlines included: 17 characters for every 8 decoded
  // bytes. The Flate figure counts decoded bytes, so the two rates can't be compared directly.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(hex.size()));
}
BENCHMARK(BM_PdfAsciiHexDecode)->Arg(10000)->Arg(100000);

void BM_PdfPageContent(benchmark::State& state) {
  const std::string content = Content(static_cast<int>(state.range(0)));
  const zn::TPDF_File file("");
  const zn::TAffineMatrix page = zn::PdfPageMatrix({0, 0, 595, 842});
  for (auto _ : state) {
    zn::TPDF_Parser parser(content, 0);
    const auto atoms = zn::TPDFAtomBuilder::Build(parser.Tokenize(""));
    // Graphic state, fonts and resources start afresh in every round, so nothing one run sets,
    // such as the line width, carries over into the next. The resource list must outlive the
    // interpreter, because the shapes are converted with it afterwards.
    zn::TPDFGraphicState graphics;
    zn::TPDFFontTable fonts;
    zn::TPmfReslist resList;
    zn::TPmfList output;
    zn::TPDF_Cmd_Interpreter(file, nullptr, graphics, fonts, resList).Run(atoms, output);
    for (const auto& item : output)
      if (const auto* shape = dynamic_cast<const zn::TPmfShapeObj*>(item.get()))
        benchmark::DoNotOptimize(zn::ConvertPdfShape(*shape, resList, page).get());
  }
  // Two items per shape, the fill and the stroke that Content writes for each index.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_PdfPageContent)->Arg(100)->Arg(2000);

}  // namespace
