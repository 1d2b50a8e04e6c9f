#pragma once
// Undo records that replay a change through the objects' preview protocol:
// property and text changes kept as preview data, moves, and affine
// transforms with one matrix for all objects or one per object.
//
// Every Execute runs the same sequence, and only while the undo hub's
// document is open (IsHubDocumentOpen): BeginUndoAction (the record's
// UndoID, the edit-mode number); for each object BeginPreview, the change,
// PreviewUpdated(true); SignalBeforeChanges and SignalDuringChanges; for
// each object PreviewUpdated(false), CommitPreview, EndPreview;
// SignalAfterChanges; ResetState (also when a step raised, so that the hub
// never stays inside a half-run action).
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/shapes/preview_data.h"
#include "foundation/interface_list.h"
#include "foundation/ref_obj_list.h"
#include "foundation/undo/undo_record.h"
#include "geometry/matrix_obj.h"

namespace zn {

class TznUndo_PreviewChanges : public TZnUndo {
 public:
  // Takes over the items of Items.
  TznUndo_PreviewChanges(std::string caption, int32_t editMode, TReleaseList<TPreviewData>&& items);

  // Each item is applied (Redo unless IsUndo) to the object it belongs to.
  void Execute(bool isUndo) override;
  // Releases the items.
  void Discard(bool fromRedoList) override;

  const TReleaseList<TPreviewData>& Items() const { return items_; }

 protected:
  ~TznUndo_PreviewChanges() override = default;

 private:
  TReleaseList<TPreviewData> items_;
};

class TznUndo_Move : public TZnUndo {
 public:
  TznUndo_Move(std::string caption, int32_t editMode, TInterfaceList objects, float dx, float dy);

  // Translates every object by (DX, DY), or back when IsUndo.
  void Execute(bool isUndo) override;
  void Discard(bool fromRedoList) override;

  const TInterfaceList& Objects() const { return objects_; }
  const float DX;
  const float DY;

 protected:
  ~TznUndo_Move() override = default;

 private:
  TInterfaceList objects_;
};

class TznUndo_Affine : public TZnUndo {
 public:
  TznUndo_Affine(std::string caption, int32_t editMode, TInterfaceList objects, TRef<IMatrix> matrix, int32_t mode);

  // ApplyTransform(Matrix, Mode) on every object, or with the inverse when
  // IsUndo.
  void Execute(bool isUndo) override;
  void Discard(bool fromRedoList) override;

  const TInterfaceList& Objects() const { return objects_; }
  const TRef<IMatrix>& Matrix() const { return matrix_; }
  const int32_t Mode;

 protected:
  ~TznUndo_Affine() override = default;

 private:
  TInterfaceList objects_;
  TRef<IMatrix> matrix_;
};

class TznUndo_AffineList : public TZnUndo {
 public:
  // Matrices[i] belongs to Objects[i]; a missing matrix leaves its object
  // untransformed.
  TznUndo_AffineList(std::string caption, int32_t editMode, TInterfaceList objects,
                     std::vector<TRef<IMatrix>> matrices, int32_t mode);

  void Execute(bool isUndo) override;
  void Discard(bool fromRedoList) override;

  const TInterfaceList& Objects() const { return objects_; }
  const int32_t Mode;

 protected:
  ~TznUndo_AffineList() override = default;

 private:
  TInterfaceList objects_;
  std::vector<TRef<IMatrix>> matrices_;
};

}  // namespace zn
