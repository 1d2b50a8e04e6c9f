#pragma once
// The "Effects Library" dialog: the palettes of the effect preset server as
// categories, the presets of the chosen one as a grid of thumbnails, and a
// large preview with the preset's hint for the one picked. "Accept" (or a
// double click on a preset) answers with the picked preset's id, 0 when
// none was picked.
#include <QDialog>

#include "app/effect_commands/effect_dialogs.h"
#include "foundation/resources/global_server.h"

class QLabel;
class QListWidget;

namespace zn {

class TEffectPainter;

class TEffectDlgFrm final : public QDialog, public IEffectsLibraryDialog {
 public:
  // Server: the effect preset server; null shows nothing to pick.
  explicit TEffectDlgFrm(TRef<IGlobalServer> server, QWidget* parent = nullptr);
  ~TEffectDlgFrm() override;

  std::optional<int32_t> Execute() override;

  // A category chosen in the list: its presets fill the grid.
  void ChooseCategory(int32_t index);
  // A preset of the grid picked (grid row).
  void PickPreset(int32_t row);
  int32_t PickedID() const { return pickedID_; }

  QListWidget* Categories() const { return categories_; }
  QListWidget* Grid() const { return grid_; }
  QLabel* Info() const { return info_; }
  // The preview as it is shown now.
  QImage PreviewImage() const;

 private:
  void FillGrid();

  TRef<IGlobalServer> server_;
  TRef<TEffectPainter> painter_;
  int32_t pickedID_ = 0;
  int32_t pickedPos_ = -1;
  QListWidget* categories_ = nullptr;
  QListWidget* grid_ = nullptr;
  QLabel* preview_ = nullptr;
  QLabel* info_ = nullptr;
};

}  // namespace zn
