#pragma once
// The settings and actions behind the "Align/Distribute Tools" window: the
// align choices, the distribute and space-apart modes and distances, and the
// buttons that act on the current selection. Every action computes one
// matrix per selected object with the align utilities and has the host
// execute them as one affine undo step; the window (align_tool_form.h) only binds controls
// to this model.
//
// The settings are properties of the model, read and written by id through
// IPropQuery, so that the property oracle can publish them under the
// window's owner id (290):
//   1 always 1; 10 HChoice, 11 VChoice (0 to 3); 12 DistMode (0 spaces,
//   1 edges, 2 centres); 21 to 23 HChoice is 1, 2, 3 and 24 to 26 VChoice is
//   1, 2, 3 (True selects that value, False sets 0); 100464 the distribute
//   distance, 100465 the space-apart distance. All start at 0.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/align/align_utils.h"
#include "foundation/commands/prop_query.h"

namespace zn {

inline constexpr int32_t kAlignToolOwnerID = 290;

enum : int32_t {
  kAlignPropAlways = 1,
  kAlignPropHChoice = 10,
  kAlignPropVChoice = 11,
  kAlignPropDistMode = 12,
  // The window's other settings: the "Align to" target by index and the
  // Booleans AsGroup, AsColumns, DistHorizontal and SpaceHorizontal.
  kAlignPropAlignTo = 13,
  kAlignPropAsGroup = 14,
  kAlignPropAsColumns = 15,
  kAlignPropDistHorizontal = 16,
  kAlignPropSpaceHorizontal = 17,
  kAlignPropHFirst = 21,  // 21, 22, 23
  kAlignPropVFirst = 24,  // 24, 25, 26
  kAlignPropDistDistance = 100464,
  kAlignPropSpaceDistance = 100465,
};

// Published property ids of the selection's width and height.
inline constexpr int32_t kPropSelectionWidth = 165;
inline constexpr int32_t kPropSelectionHeight = 166;

// What the model needs of the application.
class IAlignToolHost {
 public:
  virtual ~IAlignToolHost() = default;
  // The current document's selected objects; empty without a document.
  virtual TInterfaceList Selection() = 0;
  // The page shown in the active window, (0, 0, width, height).
  virtual TRect2D PageRect() = 0;
  // The published selection width (Horizontal) or height; nothing while
  // none is published.
  virtual std::optional<float> PublishedSelectionExtent(bool horizontal) = 0;
  // One affine step (Matrices[i] for Objects[i], the current edit-mode
  // number) handed to the current document's undo manager with execution;
  // without a document nothing happens.
  virtual void ExecuteAlign(const std::string& caption, const TInterfaceList& objects, TAlignMatrices matrices) = 0;
};

// The pages of the window.
enum class TAlignToolPage : uint8_t { Align, Distribute, SpaceApart };
// The "Align to" choice of the Align page.
enum class TAlignTarget : uint8_t { Objects, Page, Active };

class TAlignToolModel final : public TInterfacedObj, public IPropQuery {
 public:
  explicit TAlignToolModel(IAlignToolHost& host) : host_(host) {}

  // IPropQuery; every change through SetData calls OnChange.
  std::unique_ptr<TData> GetData(int32_t id) override;
  bool SetData(const TData* data) override;
  void SetDataList(const TDataList* list) override;

  // The quick bar: align the selection at HPos / VPos (one of them 0),
  // relative to the page while AsGroup is down, else to each other.
  void QuickAlign(uint8_t hPos, uint8_t vPos);
  // Apart by the space-apart distance.
  void QuickSpace(bool horizontal);
  // Spaced evenly over the published selection width or height.
  void QuickDistribute(bool horizontal);
  // Apply of the page shown.
  void Apply();
  // Only while a selection width is published (objects are selected).
  bool CanApply() { return host_.PublishedSelectionExtent(true).has_value(); }
  // The distribute distance from the selection's extent or the page's.
  void ResetDistanceToSelection();
  void ResetDistanceToPage();

  int32_t HChoice = 0;
  int32_t VChoice = 0;
  int32_t DistMode = 0;
  float DistDistance = 0;
  float SpaceDistance = 0;
  TAlignToolPage Page = TAlignToolPage::Align;
  TAlignTarget AlignTo = TAlignTarget::Objects;
  bool AsGroup = false;  // the "Alignment Method" toggle of the quick bar
  bool AsColumns = false;
  bool DistHorizontal = true;
  bool SpaceHorizontal = true;
  // Called after SetData changed a setting (the window refreshes its controls).
  std::function<void()> OnChange;

 private:
  // The Boolean setting of property Id; null for others.
  bool* FlagOf(int32_t id);
  // Aligns the sizeable selected objects with the reference mode.
  void AlignBy(uint8_t refMode, uint8_t hPos, uint8_t vPos, const std::string& caption);
  void DistributeBy(const TDistributeParams& params, const std::string& caption);

  IAlignToolHost& host_;
};

}  // namespace zn
