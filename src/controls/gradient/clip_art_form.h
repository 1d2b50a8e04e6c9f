#pragma once
// TClipArtFrm ("Clipart Library"): the user picks one shape of the vector
// palette server's clip art. The list on the left holds the palettes of
// the category shown, the grid the shapes of the chosen palette, and the
// box on the right a large preview of the chosen shape. "Accept" or a
// double click on a shape closes with OK; "Cancel" is the default button,
// so Enter cancels, and so does Esc. The caller reads SelectedItem (an item
// ID) after OK.
#include <QDialog>
#include <cstdint>

#include "foundation/release_obj.h"

class QListWidget;

namespace zn {

class IGlobalServer;
class IUserCmd;
class TStaticGrid;
class TVecPalPainter;

class TClipArtFrm final : public QDialog {
 public:
  // Server: the vector palette server (null: empty lists); Category: the
  // server's category whose palettes are listed.
  TClipArtFrm(TRef<IGlobalServer> server, int32_t category, QWidget* parent = nullptr);
  ~TClipArtFrm() override;

  // The ID of the chosen item; negative shows no preview.
  int32_t SelectedItem() const { return selectedItem_; }
  void SetSelectedItem(int32_t id);
  // The catalogue position (with kChoiceRefFlag) the preview shows, or -1.
  int32_t PreviewPosition() const;

  QListWidget& Categories() const { return *categories_; }
  TStaticGrid& Grid() const { return *grid_; }
  QWidget& Preview() const { return *preview_; }

 private:
  void CategoryChosen(int row);
  void GridPicked(IUserCmd* cmd, int32_t context);
  void PaintPreview(QPainter& canvas) const;

  TRef<IGlobalServer> server_;
  TRef<TVecPalPainter> painter_;
  int32_t selectedItem_ = 0;
  QListWidget* categories_ = nullptr;
  TStaticGrid* grid_ = nullptr;
  QWidget* preview_ = nullptr;
};

}  // namespace zn
