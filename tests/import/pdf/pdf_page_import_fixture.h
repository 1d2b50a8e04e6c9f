#pragma once
// PDF pages imported as the import filter does it, and the checks the page
// tests make of the objects that come out.
#include <gtest/gtest.h>

#include <string>

#include "document/curve_object/zn_curve_obj.h"
#include "import/pdf/pdf_loader.h"
#include "import/pdf/pdf_page_import.h"

namespace zn::test {

// Page PageIndex of the file as the bundle the import places; null when the
// file does not open or the page gives nothing.
inline TRef<TClipboardObject> ImportPdfPage(const std::string& bytes, int32_t pageIndex = 0) {
  auto loader = MakeRef<TznPDFLoader>();
  if (!loader->OpenBytes(bytes)) return nullptr;
  return loader->GetPageObject(pageIndex);
}

inline const TznCurveObj& PdfCurveAt(const TClipboardObject& bundle, int32_t index) {
  return dynamic_cast<const TznCurveObj&>(*bundle.GetObject(index));
}

// Expects the rectangle in points (x from the left, y down from the top),
// as the import gives it in millimetres.
inline void ExpectBoundsInPoints(const TRect2D& mm, const TRect2D& points) {
  EXPECT_NEAR(mm.Left, points.Left * kPdfPointToMm, 0.01);
  EXPECT_NEAR(mm.Top, points.Top * kPdfPointToMm, 0.01);
  EXPECT_NEAR(mm.Right, points.Right * kPdfPointToMm, 0.01);
  EXPECT_NEAR(mm.Bottom, points.Bottom * kPdfPointToMm, 0.01);
}

}  // namespace zn::test
