#pragma once
// The import dialog's preview frame: beside the open dialog's files it
// shows the selected file's name, its size, three lines of information and
// a preview made by the import filter that reads it. The preview is made
// four ticks of 60 ms after the last change of selection, so that moving
// quickly across files loads only the last one; a load that is still below
// half-way after 250 ms shows its progress bar.
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QString>
#include <QTimer>

#include <cstdint>

#include "import/filters/import_filter.h"

class QCheckBox;
class QFileDialog;
class QLabel;
class QProgressBar;

namespace zn {

inline constexpr int kImportPreviewTickMs = 60;
inline constexpr int kImportPreviewTicks = 4;
inline constexpr int kImportProgressDelayMs = 250;

// "0.01 Mb (12345 bytes)".
QString ImportFileSizeText(uint64_t bytes);

class TImportFileFrame final : public QFrame {
 public:
  TImportFileFrame(TImportPreview preview, QWidget* parent);

  // Called on every change of selection; nothing for the file shown.
  void ShowFile(const QString& fileName);
  // The preview's info lines (size, kind, extra).
  void SetInfo(const std::string& first, const std::string& second, const std::string& third);
  // The preview's progress, 0 to 100.
  void SetProgress(int32_t percent);
  // Makes the preview of the current file now (what the last tick does).
  void LoadPreview();

  const QImage& Preview() const { return preview_; }
  QString NameText() const;
  QString SizeText() const;
  QString InfoText(int line) const;
  bool Waiting() const { return timer_.isActive(); }

 private:
  void Tick();
  void ShowCheckerboard();
  void ShowPreviewImage();

  TImportPreview makePreview_;
  QString currentFile_;
  int countdown_ = 0;
  QTimer timer_;
  QElapsedTimer loadClock_;
  QImage preview_;
  QLabel* name_;
  QLabel* size_;
  QLabel* info_[3];
  QLabel* picture_;
  QCheckBox* showPreview_;
  QProgressBar* progress_;
};

// A dialog for opening a file with the preview frame at its right, sized
// 790 x 430, selecting the file picked by double click or Open.
void AddImportPreview(QFileDialog& dialog, TImportPreview preview);

}  // namespace zn
