// The splash window: its step line, the progress line that loaders drive,
// the build date, and the drawn panel it shows without a splash image.
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "shell/splash/splash_form.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Drives the progress line by kind: 0 shows it with its text, 1 moves the bar, 2 hides label and
// bar. An unknown kind such as 7 changes nothing, so the bar stays at 70.
TEST(SplashForm, ShowsStepsAndTheProgressLineItIsGiven) {
  TSplashForm splash("", "");
  EXPECT_EQ(splash.DateLabel()->text(), "0") << "no program file";
  EXPECT_TRUE(splash.ProgressLabel()->isHidden());
  splash.SetStepText("3. Registering Icons");
  EXPECT_EQ(splash.StepLabel()->text(), "3. Registering Icons");
  splash.ShowProgress(0, 0, "Loading fonts");
  EXPECT_FALSE(splash.ProgressLabel()->isHidden());
  EXPECT_EQ(splash.ProgressLabel()->text(), "Loading fonts");
  EXPECT_EQ(splash.ProgressBar()->value(), 0);
  // An empty text keeps the last one, so a loader can report 40 without repeating its title.
  splash.ShowProgress(1, 40, "");
  EXPECT_EQ(splash.ProgressBar()->value(), 40);
  EXPECT_EQ(splash.ProgressLabel()->text(), "Loading fonts") << "kind 1 without a text moves the bar only";
  splash.ShowProgress(1, 70, "Arial");
  EXPECT_EQ(splash.ProgressLabel()->text(), "Arial");
  splash.ShowProgress(7, 10, "ignored");
  EXPECT_EQ(splash.ProgressBar()->value(), 70);
  splash.ShowProgress(2, 0, "");
  EXPECT_TRUE(splash.ProgressLabel()->isHidden());
  EXPECT_TRUE(splash.ProgressBar()->isHidden());
}

TEST(SplashForm, WithoutASplashImageTheGreyPanelCoversTheBackground) {
  test::TTempFolder folder;
  QImage background(kSplashPictureSize, QImage::Format_ARGB32);
  background.fill(Qt::red);
  // No file name and a name that does not exist must both fall back to the drawn panel.
  for (const std::string& file : {std::string(), folder / "missing.fp"}) {
    const QImage picture = TSplashForm::ComposePicture(background, file);
    ASSERT_EQ(picture.size(), kSplashPictureSize);
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::red)) << "the screen shows around the panel";
    // Pure red has a green value of 0, so a value above 200 here can only come from the panel laid
    // over it.
    const QColor top = picture.pixelColor(300, 25);
    EXPECT_GT(top.green(), 200) << "a light grey over the red";
    EXPECT_EQ(picture.pixelColor(20, 100), QColor(Qt::black)) << "the panel's frame";
  }
}

}  // namespace
}  // namespace zn
