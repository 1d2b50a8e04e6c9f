// The about box: what it shows, and the hidden picture that slides up.
#include "shell/start/about_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zn {
namespace {

// Feeds keys one by one through the state function. A wrong key inside the word loses the progress
// and is not taken as a new first letter, so "mmad" starts nothing. Once the word is complete,
// each further d starts again, even after another key: "madxd" gives 2.
TEST(AboutFormTest, KeySequenceStartsTheSlide) {
  const struct {
    const char* keys;
    int starts;
  } cases[] = {{"mxad", 0}, {"mad", 1}, {"madddd", 4}, {"madxd", 2}, {"mmad", 0}, {"amd", 0}, {"d", 0}};
  for (const auto& c : cases) {
    // The state lives with the caller and begins at 0; the function itself remembers nothing
    // between keys.
    int32_t state = 0;
    int starts = 0;
    for (const char* key = c.keys; *key; ++key) {
      bool start = false;
      state = NextAboutKeyState(state, *key, start);
      starts += start;
    }
    EXPECT_EQ(starts, c.starts) << c.keys;
  }
}

// The count is the height minus 104, never below 0: 105 gives 1 frame and 300 gives 196.
TEST(AboutFormTest, SlideFrames) {
  EXPECT_EQ(AboutSlideFrames(0), 0);
  EXPECT_EQ(AboutSlideFrames(104), 0);
  EXPECT_EQ(AboutSlideFrames(105), 1);
  EXPECT_EQ(AboutSlideFrames(300), 196);
}

QImage Filled(QSize size, Qt::GlobalColor color) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(color);
  return image;
}

// The letter travels in the event's text, with an unknown key code, so the form has to read the
// text. sendEvent delivers at once, so the result can be checked right after.
void Type(QWidget& widget, const char* keys) {
  for (const char* key = keys; *key; ++key) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(*key)));
    QApplication::sendEvent(&widget, &press);
  }
}

TEST(AboutFormTest, TypedWordSlidesTheSecondPictureUp) {
  TAboutInfo info{"Zantrel", "1.2", "15/12/2026 12:00", Filled({500, 300}, Qt::white), Filled({50, 110}, Qt::red)};
  TAboutForm form(info, {});
  EXPECT_EQ(form.windowTitle(), "About...");
  EXPECT_EQ(form.size(), QSize(513, 494));
  Type(form, "mxad");
  EXPECT_FALSE(form.SlideRunning());
  Type(form, "mad");
  ASSERT_TRUE(form.SlideRunning());
  int frames = 0;
  while (form.SlideRunning()) {
    form.StepSlide();
    ++frames;
  }
  // The second picture is 110 high, so 110 - 104 = 6 frames, with its top moving from 300 to 295.
  EXPECT_EQ(frames, 6);
  // The last frame has the second picture's top at 300 - 5 and stays.
  EXPECT_EQ(form.Picture().pixelColor(100, 295), QColor(Qt::red));
  EXPECT_EQ(form.Picture().pixelColor(100, 294), QColor(Qt::white));
  // Column 99 is still white in the bottom row, so the picture's left edge is at 100.
  EXPECT_EQ(form.Picture().pixelColor(99, 299), QColor(Qt::white));
}

// Neither the typed word nor the button may start a slide when there is no picture to move.
TEST(AboutFormTest, WithoutTheSecondPictureNothingSlides) {
  TAboutInfo info{"Zantrel", "1.2", "0", QImage(), QImage()};
  std::vector<std::string> topics;
  TAboutForm form(info, [&](const std::string& topic) { topics.push_back(topic); });
  Type(form, "mad");
  EXPECT_FALSE(form.SlideRunning());
  form.findChild<QPushButton*>("SpeedButton1")->click();
  EXPECT_FALSE(form.SlideRunning());
  for (QPushButton* button : form.findChildren<QPushButton*>()) {
    if (button->text() == "EULA") button->click();
    if (button->text() == "Report") {
      EXPECT_FALSE(button->isEnabled());
    }
  }
  // Comparing the whole list also shows that the other clicks asked for no help topic.
  EXPECT_EQ(topics, (std::vector<std::string>{kEulaTopic}));
}

}  // namespace
}  // namespace zn
