// The generic edit mode on the program's own edit window and view box: its
// marks reach the view as overlay layers and show when the view paints.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <chrono>

#include "app/generic_edit_window.h"
#include "drawing/paint_test_support.h"
#include "edit_mode_fakes.h"

namespace zn::edit_test {
namespace {

// Counts the pixels of A and B that differ inside R.
int32_t Differing(const QImage& a, const QImage& b, const QRect& r) {
  int32_t count = 0;
  for (int32_t y = r.top(); y <= r.bottom(); ++y)
    for (int32_t x = r.left(); x <= r.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

class EditModeOnView : public EditModeFixture {
 protected:
  void SetUp() override {
    EditModeFixture::SetUp();
    CreateBackgroundPainting();
    box = std::make_unique<TViewBoxEx>(BackgroundPainter(), nullptr);
    box->resize(400, 300);
    box->show();
    box->SetIsEnabled(true);
    box->SetIsLayered(true);
    box->SetCenterAndRadius({0, 0}, 50);
    TEditWindowServices editServices;
    editServices.Clock = &clock;
    editServices.Pointer = &pointer;
    editWindow = MakeRef<TGenericEditWindow>(editServices);
    editWindow->BindViewBox(box.get());
    editWindow->Active = true;
    window->MouseWindow = editWindow;
  }
  void TearDown() override {
    for (auto& mode : modes) mode->Finalize();
    modes.clear();
    editWindow->Deactivate();
    editWindow = nullptr;
    window->MouseWindow = nullptr;
    box.reset();
    EXPECT_TRUE(BackgroundPainter().StopAndWait());
    FreeBackgroundPainting();
    EditModeFixture::TearDown();
  }

  // What the view shows once background painting has settled.
  QImage Shot() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((BackgroundPainter().PendingAreas() != 0 || BackgroundPainter().IsBusy()) &&
           std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      BackgroundPainter().Poll();
    }
    QCoreApplication::processEvents();
    return box->grab().toImage();
  }

  std::unique_ptr<TViewBoxEx> box;
  TRef<TGenericEditWindow> editWindow;
};

TEST_F(EditModeOnView, HandlesShowWhenTheViewPaintsAndGoWithTheMode) {
  const QImage before = Shot();
  auto* object = Add(0x42, {-20, -10, 20, 10});
  Select({object});
  TGenericEditMode& mode = Start(kModeObject);
  ASSERT_TRUE(mode.IsValid());
  ASSERT_TRUE(mode.HandlesAllowed());
  // The corner handle around the selection's bottom-right corner.
  TRef<IMatrix> matrix = editWindow->GetMatrix();
  const TPoint corner = matrix->TransformXYRounded(20, 10);
  const QRect around(corner.X - 12, corner.Y - 12, 25, 25);
  const QImage shown = Shot();
  EXPECT_GT(Differing(before, shown, around), 0);

  mode.Finalize();
  const QImage after = Shot();
  EXPECT_EQ(Differing(before, after, around), 0);
}

}  // namespace
}  // namespace zn::edit_test
