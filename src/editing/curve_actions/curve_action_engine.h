#pragma once
// TCurveActionEngine: the action engine of the curve commands. It owns no
// document data: every action looks at the active document and its
// selection, builds one undo step (or, for stripes, two) and hands it to
// the document's undo manager. An action is published only while the
// published state allows it (the selection's size and kind, the node
// editor's active contour) and, for the dialog actions, while the shell has
// installed the dialog.
//
// Its settings: the tolerance and mode of "Reduce Nodes" and whether the
// node editor shows exact segments (a switch of the whole program, which
// the engine sets and publishes); writing the node alignment property
// aligns the selected nodes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editing/curve_actions/curve_action_dialogs.h"
#include "editing/curve_actions/curve_action_ids.h"
#include "framework/engines/action_engine.h"

namespace zn {

class TZnDocument;
class TZnLink;
class TZnUndo;

// What the engine needs of the application state.
struct TCurveActionHost {
  // The document the actions work on; null when none is active.
  std::function<TZnDocument*()> ActiveDocument;
  // The page new objects go to; null when the current layer is no page.
  std::function<TZnLink*()> ActivePage;
  // The current edit mode's id, -1 when none.
  std::function<int32_t()> ActiveEditModeID;
  // Makes Items the selection of the active document.
  std::function<void(const TInterfaceList& items)> SetSelection;
};

// "Reduce Nodes" tolerance until a setting says otherwise.
inline constexpr float kDefaultReduceTolerance = 0.002f;

class TCurveActionEngine final : public TActionEngine {
 public:
  // Reads the stored settings (a setting not stored leaves the default).
  TCurveActionEngine(TCurveActionHost host, TCurveActionDialogs dialogs);

  // Flags other than 0 replace present actions.
  void PublishActions(TDataList& list, int32_t flags) override;
  std::vector<int32_t> ActionIDs() const override { return {kCurveActionIDs.begin(), kCurveActionIDs.end()}; }
  void PublishSettings(TDataList& list, int32_t flags) override;
  bool HandleChange(const TData& value) override;

  float ReduceTolerance() const { return reduceTolerance_; }
  bool ReduceMode() const { return reduceMode_; }
  int32_t AlignMode() const { return alignMode_; }

 protected:
  ~TCurveActionEngine() override;

 private:
  class TAction;
  enum class TCondition : uint8_t;

  bool Holds(TCondition condition) const;
  bool Offered(const TAction& action) const;
  // Hands Step to the active document's undo manager, which executes it;
  // without an active document the step is dropped.
  void HandUndo(TRef<TZnUndo> step) const;
  TZnDocument* Document() const;

  void CreateStripes();
  void CreateOutline(bool engraving);
  void AddActions();

  TCurveActionHost host_;
  TCurveActionDialogs dialogs_;
  std::vector<std::unique_ptr<TAction>> actions_;
  float reduceTolerance_ = kDefaultReduceTolerance;
  int32_t alignMode_ = 0;
  bool reduceMode_ = false;
};

}  // namespace zn
