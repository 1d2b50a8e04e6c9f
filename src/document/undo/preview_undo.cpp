/*
 * Replays property changes, moves and matrix transforms through one shared preview sequence. Each
 * Execute selects the objects that support the needed interfaces, remembers their positions in the
 * record's list, and passes a callback that changes one object's preview. The sequence changes the
 * previews first, signals the hub, and then commits them. Discard empties the record's lists, so a
 * later Execute finds no object to change.
 */
#include "document/undo/preview_undo.h"

#include <utility>

#include "document/app_state.h"
#include "drawing/shapes/shape_interfaces.h"
#include "document/undo/hub_action_scope.h"

namespace zn {
namespace {

// An object taking part in the sequence, with its position in the record.
struct TParticipant {
  TRef<IPreviewState> State;
  // Position in the list given to Participants, not in the filtered result: when only objects 0
  // and 2 of three qualify, their indexes stay 0 and 2 and still select the right item or matrix.
  size_t Index;
};

// The objects of List with a preview state and, when WithSizeable, a
// placement to transform.
std::vector<TParticipant> Participants(const TInterfaceList& list, bool withSizeable) {
  std::vector<TParticipant> result;
  for (size_t i = 0; i < list.size(); ++i) {
    TRef<IPreviewState> state = Supports<IPreviewState>(list[i]);
    if (state && (!withSizeable || Supports<ISizeable>(list[i]))) result.push_back({std::move(state), i});
  }
  return result;
}

// The preview sequence described in the header; Apply(participant) makes
// the change on the preview.
template <class F>
void RunPreviewSequence(int32_t editMode, const std::vector<TParticipant>& participants, F&& apply) {
  if (!IsHubDocumentOpen()) return;
  // Opened before the first preview and closed when the function is left, so the hub's state is
  // reset after the last signal, or during unwinding when a step raises.
  const THubActionScope action(editMode);
  TUndoActionHub& hub = action.Hub();
  // This loop finishes for the whole list before the hub is signalled, so by then every
  // participant's preview already carries its change.
  for (const TParticipant& p : participants) {
    p.State->BeginPreview();
    apply(p);
    p.State->PreviewUpdated(true);
  }
  hub.SignalBeforeChanges();
  hub.SignalDuringChanges();
  // Committing must come before EndPreview, which closes the preview that holds the change, and
  // before the hub's final signal.
  for (const TParticipant& p : participants) {
    p.State->PreviewUpdated(false);
    p.State->CommitPreview();
    p.State->EndPreview();
  }
  hub.SignalAfterChanges();
}

void TransformParticipant(const TInterfaceList& objects, const TParticipant& p, const IMatrix* matrix,
                          int32_t mode) {
  // The interface is asked for again because a participant keeps only its preview state; the index
  // leads back to the object.
  if (TRef<ISizeable> sizeable = Supports<ISizeable>(objects[p.Index])) sizeable->ApplyTransform(matrix, mode);
}

}  // namespace

// ---- Preview changes ----------------------------------------------------------

TznUndo_PreviewChanges::TznUndo_PreviewChanges(std::string caption, int32_t editMode,
                                               TReleaseList<TPreviewData>&& items)
    : TZnUndo(std::move(caption), editMode) {
  // The pointers move to this record with their references. The source list is then emptied so
  // that it does not release them as well.
  for (TPreviewData* item : items.Items()) items_.Add(item);
  items.Items().clear();
}

void TznUndo_PreviewChanges::Execute(bool isUndo) {
  TInterfaceList owners;
  // One owner per item, in item order, so a participant's index also finds its item. An object
  // that owns two items takes part twice.
  for (const TPreviewData* item : items_) owners.push_back(item->Owner);
  RunPreviewSequence(UndoID, Participants(owners, false), [&](const TParticipant& p) {
    p.State->ApplyPreviewData(items_[static_cast<int32_t>(p.Index)], !isUndo);
  });
}

void TznUndo_PreviewChanges::Discard(bool) { items_.ReleaseAll(); }

// ---- Move ---------------------------------------------------------------------

TznUndo_Move::TznUndo_Move(std::string caption, int32_t editMode, TInterfaceList objects, float dx, float dy)
    : TZnUndo(std::move(caption), editMode), DX(dx), DY(dy), objects_(std::move(objects)) {}

void TznUndo_Move::Execute(bool isUndo) {
  const float sign = isUndo ? -1.0f : 1.0f;
  // One matrix serves all objects. Scale 1 leaves sizes alone; with DX 10 and DY -4, redo offsets
  // by (10, -4) and undo by (-10, 4).
  const TRef<IMatrix> matrix = TMatrixObj::CreateScaleOffset(1.0f, 1.0f, sign * DX, sign * DY);
  RunPreviewSequence(UndoID, Participants(objects_, true),
                     [&](const TParticipant& p) { TransformParticipant(objects_, p, matrix.get(), 0); });
}

void TznUndo_Move::Discard(bool) { objects_.clear(); }

// ---- Affine -------------------------------------------------------------------

TznUndo_Affine::TznUndo_Affine(std::string caption, int32_t editMode, TInterfaceList objects, TRef<IMatrix> matrix,
                               int32_t mode)
    : TZnUndo(std::move(caption), editMode), Mode(mode), objects_(std::move(objects)), matrix_(std::move(matrix)) {}

void TznUndo_Affine::Execute(bool isUndo) {
  // Leaves before the hub action is opened; this is also the state after Discard.
  if (!matrix_) return;
  // Inverted once per run and shared by all objects; the stored matrix stays the forward one, so
  // redo can use it unchanged.
  const TRef<IMatrix> matrix = isUndo ? matrix_->Inverse() : matrix_;
  RunPreviewSequence(UndoID, Participants(objects_, true),
                     [&](const TParticipant& p) { TransformParticipant(objects_, p, matrix.get(), Mode); });
}

void TznUndo_Affine::Discard(bool) {
  objects_.clear();
  matrix_.Reset();
}

// ---- Affine list --------------------------------------------------------------

TznUndo_AffineList::TznUndo_AffineList(std::string caption, int32_t editMode, TInterfaceList objects,
                                       std::vector<TRef<IMatrix>> matrices, int32_t mode)
    : TZnUndo(std::move(caption), editMode), Mode(mode), objects_(std::move(objects)), matrices_(std::move(matrices)) {}

void TznUndo_AffineList::Execute(bool isUndo) {
  RunPreviewSequence(UndoID, Participants(objects_, true), [&](const TParticipant& p) {
    // The matrix list may be shorter than the object list. An object without a matrix still goes
    // through the preview steps, but its preview is not transformed.
    if (p.Index >= matrices_.size() || !matrices_[p.Index]) return;
    const TRef<IMatrix> matrix = isUndo ? matrices_[p.Index]->Inverse() : matrices_[p.Index];
    TransformParticipant(objects_, p, matrix.get(), Mode);
  });
}

void TznUndo_AffineList::Discard(bool) {
  objects_.clear();
  matrices_.clear();
}

}  // namespace zn
