#pragma once
// One-page PDF files that show text in a font given as numbered objects,
// and the glyph sources the page loader makes of them.
#include <map>
#include <string>
#include <utility>

#include "import/pdf/pdf_loader.h"
#include "pdf_fixture.h"
#include "pdf_font_fixture.h"

namespace zn::test {

// The CFF program of a font whose glyph "A" is a square 0.1..0.4 em wide.
inline std::string SquareCff() {
  TCffRecipe recipe;
  recipe.NominalWidthX = 500;
  recipe.CharStrings = {Cs({}, 14), Cs({50, 100, 0}, 21) + Cs({300, 0, 0, 400, -300, 0}, 5) + Cs({}, 14)};
  recipe.Charset = {34};
  return BuildCff(recipe);
}

// A one-page file whose resources (a link) name font 5 as F1; the font's
// objects follow from 5 on.
inline std::string FontPage(const std::string& content, const std::map<int, std::string>& fontObjects,
                     const std::map<int, std::pair<std::string, std::string>>& streams = {}) {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] >>");
  pdf.Add(3, "<< /Type /Page /MediaBox [0 0 200 100] /Contents 4 0 R /Resources 20 0 R >>");
  pdf.AddStream(4, "", content);
  pdf.Add(20, "<< /Font 21 0 R >>");
  pdf.Add(21, "<< /F1 5 0 R /F2 5 0 R >>");
  for (const auto& [num, body] : fontObjects) pdf.Add(num, body);
  for (const auto& [num, stream] : streams) pdf.AddStream(num, stream.first, stream.second);
  return pdf.Build();
}

// The loaded page's first font.
struct TLoadedPage {
  TRef<TPDFLoader> loader;
  const TMultiFont* font = nullptr;
  explicit TLoadedPage(std::string bytes) : loader(MakeRef<TPDFLoader>(std::move(bytes))) {
    if (loader->Open() && loader->LoadPage(0) && !loader->Engine()->Fonts().empty())
      font = loader->Engine()->Fonts()[0];
  }
};

}  // namespace zn::test
