#pragma once
// TText32DlgFrm ("Texture Library"): the user picks an image texture from
// the catalogue of the global texture server, category by category, with a
// large preview of the chosen one. The dialog changes nothing but the
// server's current category; the caller reads Selection after it closes.
#include <QDialog>
#include <cstdint>

#include "foundation/release_obj.h"

class QListWidget;

namespace zn {

class IDynamicPainter;
class IGlobalServer;
class IUserCmd;
class TStaticGrid;

class TText32DlgFrm final : public QDialog {
 public:
  // Server: the texture server (null: empty lists).
  explicit TText32DlgFrm(TRef<IGlobalServer> server, QWidget* parent = nullptr);
  ~TText32DlgFrm() override;

  // A catalogue index with kChoiceRefFlag, an active index without it, or
  // negative for none; shown in the preview at once.
  int32_t Selection() const { return selection_; }
  void SetSelection(int32_t value);

  QListWidget& Categories() const { return *categories_; }
  TStaticGrid& Grid() const { return *grid_; }
  QWidget& Preview() const { return *preview_; }

 private:
  void CategoryChosen(int row);
  void GridPicked(IUserCmd* cmd, int32_t context);

  TRef<IGlobalServer> server_;
  TRef<IDynamicPainter> painter_;
  int32_t selection_ = -1;
  QListWidget* categories_ = nullptr;
  TStaticGrid* grid_ = nullptr;
  QWidget* preview_ = nullptr;
};

}  // namespace zn
