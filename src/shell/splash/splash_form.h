#pragma once
// TSplashForm: the window that covers the start. It shows a picture over a
// copy of the screen behind it (the splash image file when there is one,
// else a drawn grey panel with a shadow), the build date of the program
// file, the current start-up step and a progress line that loaders drive
// through the progress callback (kind 0 starts a line with a text, 1 moves
// the bar and may change the text, 2 ends it). The start frees it as soon
// as the build step returns.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
class QProgressBar;

namespace zn {

inline constexpr char kSplashFormName[] = "TSplashForm";
// The splash image file of the system path table.
inline constexpr int32_t kSplashImagePath = 27;
inline constexpr QSize kSplashPictureSize(750, 580);
inline constexpr QSize kSplashClientSize(757, 587);

class TSplashForm final : public QWidget {
 public:
  // SplashImageFile: the native 32-bit picture to show (may be missing);
  // ProgramFile: whose last write is the build date.
  TSplashForm(const std::string& splashImageFile, const std::string& programFile, QWidget* parent = nullptr);

  // The main step line, repainted at once.
  void SetStepText(const std::string& text);
  void ShowProgress(int32_t kind, int32_t position, const std::string& text);

  QLabel* StepLabel() const { return step_; }
  QLabel* DateLabel() const { return date_; }
  QLabel* ProgressLabel() const { return progressText_; }
  QProgressBar* ProgressBar() const { return progress_; }
  // What the picture area shows: the composed picture over the background.
  const QImage& Picture() const { return picture_; }

  // The picture drawn over Background: the splash image when File holds a
  // readable native 32-bit image, else the grey panel.
  static QImage ComposePicture(const QImage& background, const std::string& file);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string splashImageFile_;
  QImage picture_;
  QLabel* step_;
  QLabel* date_;
  QLabel* progressText_;
  QProgressBar* progress_;
};

}  // namespace zn
