#pragma once
// The "Send Artwork to RIP" dialog on Qt: RIP printer and media width,
// copies, output method, job name and information, job options, output
// size, crop and tiles, the spot colours, and a zoomable preview of the
// artwork with the crop and the tile grid. Its state lives in
// TRipDialogModel; the preview drawings come from the RIP tiling code.
// "Accept" writes the RIP job into the RIP job folder and hands it to the
// RIP spooler; a job that cannot be written keeps the dialog open.
#include <QDialog>

#include <functional>
#include <memory>

#include "drawing/rulers/rulers.h"

#include "output/output_services.h"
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

class IHelpDesk;
class TBtnDrawerSlot;
class TPreviewBox;
class TmmNumEdit;

class TRipForm final : public QDialog, private IRipTilingView {
 public:
  // Output gives the folders, the RIP spooler and the message boxes; Help
  // (may be null): where "Help" goes.
  TRipForm(TRef<TcmfFile> artwork, std::vector<TRipPrinter> printers, TOutputServices output = {},
           IHelpDesk* help = nullptr, QWidget* parent = nullptr, const TBtnDrawerSlot* drawers = nullptr);
  ~TRipForm() override;

  TRipDialogModel& Model() { return model_; }
  QComboBox* MethodCombo() const { return method_; }
  // The settings file of the job the last Accept wrote; empty before.
  const std::string& WrittenJob() const { return writtenJob_; }

  // Writes the job and hands it to the RIP spooler; closes the dialog
  // unless the job could not be written (the user is told why).
  void AcceptJob();

  void UpdateControls() override;
  void PaintPreview() override;
  // Tile (Column, Row) alone at the preview's width over yellow, also put
  // on the clipboard (the developer's "Tile" check).
  void ShowTileAlone(int32_t column, int32_t row);

 protected:
  // The preview's first real picture comes once the form is on screen.
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildDeveloperTile();
  QWidget* BuildGeneral();
  QWidget* BuildSize();
  QWidget* BuildTiles();
  QWidget* BuildColors();
  // A measurement edit (millimetres, shown in the user's unit) that runs
  // OnEntry after a valid entry.
  TmmNumEdit* Measure(double maximum, std::function<void()> onEntry);
  // Every measurement edit shows the user's unit.
  void ApplyUserUnit();
  void RebuildPreviewBitmap();
  void DrawBlankPaper(TBitmap32& bitmap) const;
  void DrawCutLines(TBitmap32& bitmap) const;
  void ApplyCrop();
  void ApplyTileSize();
  void ApplyTileCounts(bool across, bool down);
  void SetMethod(int32_t method);

  TRipDialogModel model_;
  TOutputServices output_;
  std::string writtenJob_;
  std::unique_ptr<TBitmap32> previewBitmap_;
  std::unique_ptr<TRulers> rulers_;
  int32_t updateDepth_ = 0;
  TPoint2D dragStart_;
  bool firstPaintDone_ = false;

  QTabWidget* tabs_ = nullptr;
  QWidget* tilesTab_ = nullptr;
  QWidget* colorsTab_ = nullptr;
  QComboBox* printers_ = nullptr;
  TmmNumEdit* mediaWidth_ = nullptr;
  QComboBox* method_ = nullptr;
  QToolButton* methodButtons_[3] = {};
  QSpinBox* copies_ = nullptr;
  QLineEdit* jobName_ = nullptr;
  QLineEdit* jobInfo_ = nullptr;
  QCheckBox* spotColors_ = nullptr;
  TmmNumEdit* crop_[4] = {};
  QLabel* cropSize_ = nullptr;
  TmmNumEdit* width_ = nullptr;
  TmmNumEdit* height_ = nullptr;
  QDoubleSpinBox* scale_ = nullptr;
  QCheckBox* tileToMedia_ = nullptr;
  QCheckBox* numberTiles_ = nullptr;
  QSpinBox* tilesAcross_ = nullptr;
  QSpinBox* tilesDown_ = nullptr;
  TmmNumEdit* tileWidth_ = nullptr;
  TmmNumEdit* tileHeight_ = nullptr;
  TmmNumEdit* tileOverlap_ = nullptr;
  QLabel* tileCount_ = nullptr;
  QLabel* tileSize_ = nullptr;
  QTreeWidget* colors_ = nullptr;
  QLabel* status_ = nullptr;
  TPreviewBox* preview_ = nullptr;
};

}  // namespace zn
