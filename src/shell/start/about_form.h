#pragma once
// TAboutForm: the "About..." box with the product name, version and the
// date the program was built, the about picture, and a hidden second
// picture that slides up over the first one when the user types "m", "a",
// "d" (every further "d" runs it again) or clicks the small flat button
// below the picture's corner.
#include <QDialog>
#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QTimer;

namespace zn {

class TSysPaths;

struct TAboutInfo {
  std::string Product;
  std::string Version;
  std::string Updated;
  // The about picture and the second picture; null images show nothing.
  QImage Picture;
  QImage SecondPicture;
};

// System path of the about picture; the second one, "ee.fp", sits beside it.
inline constexpr int32_t kAboutPicturePath = 26;
inline constexpr char kSecondAboutPicture[] = "ee.fp";
inline constexpr char kEulaTopic[] = "xtra\\eula.html";

// The running program's about information: its name and version, the
// program file's last change in local time ("0" when it cannot be found),
// and the pictures of the GUI data folder.
TAboutInfo ProgramAboutInfo(const TSysPaths& paths);

// The next state of the key sequence that starts the slide (0 nothing
// typed, 1 after "m", 2 after "m", "a"); Start tells whether Key starts it.
int32_t NextAboutKeyState(int32_t state, char key, bool& start);

// The frames of the slide for a second picture of Height pixels.
int32_t AboutSlideFrames(int32_t height);

class TAboutForm final : public QDialog {
 public:
  // ShowHelp opens a help topic (the licence); empty: the button does nothing.
  TAboutForm(const TAboutInfo& info, std::function<void(const std::string& topic)> showHelp,
             QWidget* parent = nullptr);

  // Starts the slide when the second picture is there.
  void StartSlide();
  bool SlideRunning() const { return frame_ < frames_; }
  // Draws the next frame of the slide; the last frame stays as the picture.
  void StepSlide();
  const QImage& Picture() const { return picture_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowPicture(const QImage& image);

  QImage picture_;
  QImage second_;
  QImage start_;
  QLabel* pictureBox_ = nullptr;
  QTimer* slideTimer_ = nullptr;
  int32_t keyState_ = 0;
  int32_t frame_ = 0;
  int32_t frames_ = 0;
};

}  // namespace zn
