#pragma once
// One-page PDF files that show text in a font given as numbered objects,
// and the glyph sources the page loader makes of them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/curve_object/zn_curve_obj.h"
#include "document/group/zn_group_obj.h"
#include "import/pdf/pdf_loader.h"
#include "import/pdf/pdf_page_import.h"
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

// Left and right edges (pt, page x) of the glyphs of the page's first string.
inline std::vector<std::pair<double, double>> GlyphEdges(const std::string& bytes) {
  auto loader = MakeRef<TznPDFLoader>();
  std::vector<std::pair<double, double>> edges;
  if (!loader->OpenBytes(bytes)) return edges;
  const TRef<TClipboardObject> bundle = loader->GetPageObject(0);
  if (!bundle) return edges;
  auto& string = dynamic_cast<TZnGroupObj&>(*dynamic_cast<TZnGroupObj&>(*bundle->GetObject(0)).GetChildObj(0));
  for (int32_t i = 0; i < string.GetChildCount(); ++i) {
    const TRect2D box = dynamic_cast<TznCurveObj&>(*string.GetChildObj(i)).GetBounds(nullptr);
    edges.emplace_back(box.Left / kPdfPointToMm, box.Right / kPdfPointToMm);
  }
  return edges;
}

inline void ExpectEdges(const std::vector<std::pair<double, double>>& edges,
                 const std::vector<std::pair<double, double>>& expected) {
  ASSERT_EQ(edges.size(), expected.size());
  for (size_t i = 0; i < edges.size(); ++i) {
    EXPECT_NEAR(edges[i].first, expected[i].first, 0.01) << i;
    EXPECT_NEAR(edges[i].second, expected[i].second, 0.01) << i;
  }
}

}  // namespace zn::test
