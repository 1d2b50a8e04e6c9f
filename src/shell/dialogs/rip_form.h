#pragma once
// The "Send Artwork to RIP" dialog on Qt: RIP printer and media width,
// copies, output method, job name and information, job options, output
// size, crop and tiles, the spot colours, and a zoomable preview of the
// artwork with the crop and the tile grid. Its state lives in
// TRipDialogModel; the preview drawings come from the RIP tiling code.
#include <QDialog>

#include <memory>

#include "drawing/rulers/rulers.h"

#include "output/print_dialogs/rip_dialog_model.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace zn {

class TPreviewBox;

class TRipForm final : public QDialog, private IRipTilingView {
 public:
  TRipForm(TRef<TcmfFile> artwork, std::vector<TRipPrinter> printers, QWidget* parent = nullptr);
  ~TRipForm() override;

  TRipDialogModel& Model() { return model_; }
  QComboBox* MethodCombo() const { return method_; }

  void UpdateControls() override;
  void PaintPreview() override;

 private:
  QWidget* BuildGeneral();
  QWidget* BuildSize();
  QWidget* BuildTiles();
  QWidget* BuildColors();
  QDoubleSpinBox* Measure(double maximum);
  void RebuildPreviewBitmap();
  void DrawBlankPaper(TBitmap32& bitmap) const;
  void DrawCutLines(TBitmap32& bitmap) const;
  void ApplyCrop();
  void ApplyTileSize();
  void ApplyTileCounts(bool across, bool down);
  void SetMethod(int32_t method);

  TRipDialogModel model_;
  std::unique_ptr<TBitmap32> previewBitmap_;
  std::unique_ptr<TRulers> rulers_;
  int32_t updateDepth_ = 0;
  TPoint2D dragStart_;

  QTabWidget* tabs_ = nullptr;
  QWidget* tilesTab_ = nullptr;
  QWidget* colorsTab_ = nullptr;
  QComboBox* printers_ = nullptr;
  QDoubleSpinBox* mediaWidth_ = nullptr;
  QComboBox* method_ = nullptr;
  QToolButton* methodButtons_[3] = {};
  QSpinBox* copies_ = nullptr;
  QLineEdit* jobName_ = nullptr;
  QLineEdit* jobInfo_ = nullptr;
  QCheckBox* spotColors_ = nullptr;
  QDoubleSpinBox* crop_[4] = {};
  QLabel* cropSize_ = nullptr;
  QDoubleSpinBox* width_ = nullptr;
  QDoubleSpinBox* height_ = nullptr;
  QDoubleSpinBox* scale_ = nullptr;
  QCheckBox* tileToMedia_ = nullptr;
  QCheckBox* numberTiles_ = nullptr;
  QSpinBox* tilesAcross_ = nullptr;
  QSpinBox* tilesDown_ = nullptr;
  QDoubleSpinBox* tileWidth_ = nullptr;
  QDoubleSpinBox* tileHeight_ = nullptr;
  QDoubleSpinBox* tileOverlap_ = nullptr;
  QLabel* tileCount_ = nullptr;
  QLabel* tileSize_ = nullptr;
  QTreeWidget* colors_ = nullptr;
  QLabel* status_ = nullptr;
  TPreviewBox* preview_ = nullptr;
};

}  // namespace zn
