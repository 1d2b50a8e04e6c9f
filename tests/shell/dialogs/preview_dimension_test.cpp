// The output previews' dimension lines: drawn as the document's dimension
// objects draw, and asked for by the page setup and print dialogs with the
// measures of their page and paper.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "output/page_dialog_fixture.h"
#include "output/printing/preview_dimension.h"
#include "shell/dialogs/page_setup_form.h"
#include "shell/dialogs/print_form.h"
#include "shell/dialogs/preview_dimension_drawer.h"

namespace zn::test {
namespace {

class TRecordedDimensions final : public IPreviewDimensionDrawer {
 public:
  void DrawPreviewDimension(QPainter&, const TPreviewDimension& dimension) override { Drawn.push_back(dimension); }
  std::vector<TPreviewDimension> Drawn;
};

TEST(PreviewDimensionDrawer, DrawsTheLineInTheDialogsColourAndNothingForAPoint) {
  constexpr QRgb kLine = 0xFFFF0000;
  const auto draw = [](const TPoint2D& end) {
    QImage image(300, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    TPreviewDimensionDrawer().DrawPreviewDimension(painter, {{20, 60}, end, {20, 20}, 210, {kLine, 0xFF0000FF}});
    return image;
  };
  const QImage line = draw({280, 60});
  int red = 0;
  for (int x = 30; x < 270; ++x)
    for (int y = 55; y <= 65; ++y) red += line.pixel(x, y) == kLine ? 1 : 0;
  EXPECT_GT(red, 40) << "the dimension line between the arrowheads";
  const QImage point = draw({20, 60});
  for (int y = 0; y < point.height(); ++y)
    for (int x = 0; x < point.width(); ++x) ASSERT_EQ(point.pixel(x, y), 0xFFFFFFFFu) << x << ", " << y;
}

using PreviewDimensionDialogs = PageDialogFixture;

TEST_F(PreviewDimensionDialogs, ThePageSetupMeasuresThePageWithTheDrawerHandedIn) {
  const auto drawer = std::make_shared<TRecordedDimensions>();
  TPageSetupForm form(TRef<TznPageObj>(page), 0, nullptr, nullptr, {}, drawer);
  form.show();
  ASSERT_GE(drawer->Drawn.size(), 2u);
  const TPreviewDimension& width = drawer->Drawn[drawer->Drawn.size() - 2];
  const TPreviewDimension& height = drawer->Drawn.back();
  EXPECT_EQ(width.Value, 210);
  EXPECT_EQ(height.Value, 297);
  // Below the page and right of it, each measuring from the page's corner.
  EXPECT_EQ(width.Start.Y, width.End.Y);
  EXPECT_GT(width.Start.Y, width.Base.Y);
  EXPECT_EQ(height.Start.X, height.End.X);
  EXPECT_GT(height.Start.X, height.Base.X);
}

}  // namespace
}  // namespace zn::test
