#pragma once
// The tools that show the inspectors. The tool builder makes them from the
// GUI definition's property-inspector and object-inspector records through
// the maker below; as the pages or panes of a docked panel they create
// their own control (no control factory) and refresh it at every
// publication of properties: the property grid shows the published list
// and is enabled while the GUI shows values; the object tree repaints and
// sets its strip's toggles.
//
// The program's idle pass drives the object tree through
// CurrentObjectInspector(): rebuild, reselect and refresh. It does nothing
// while no object inspector exists.
#include <cstdint>
#include <functional>

#include "controls/inspector/object_inspector.h"
#include "framework/app/gui_app_parts.h"
#include "framework/tools/generic_tool.h"

namespace zn {

class IPropQuery;
class TDataList;
class TPropertyOrical;
class TDocObjectInspector;
class TPropRegistry;
class TPropertyGrid;
class TPropertyInspector;
class TWorkSpace;

struct TInspectorServices {
  // Describes the published properties and makes their editors; required
  // for a property inspector.
  const TPropRegistry* Registry = nullptr;
  // The published list; unset or null: nothing to show.
  std::function<const TDataList*()> PublishedList;
  // The command processor's GUI flags; unset: values shown.
  std::function<uint8_t()> GuiFlags;
  // Where the object inspector registers its context fly-out as provider
  // 20; null: no fly-out through the command road.
  TPropertyOrical* Oracle = nullptr;
  // The unit the grid's lengths are drawn in; the grid redraws when it
  // changes. Null: no redraw.
  TWorkSpace* WorkSpace = nullptr;
  TObjectInspectorServices Objects;
};

class TPropInspectorTool final : public TGenericTool {
 public:
  TPropInspectorTool(const TToolInit& init, TInspectorServices services, IToolUsage* tools = nullptr);
  ~TPropInspectorTool() override;

  void CreateControl() override;
  void FreeControl() override;
  // After the base: the grid shows the published list.
  void PublishState() override;
  // The slot's (or host's) answer, then the grid's screen rectangle.
  bool GetCtrlRect(int32_t ctrlID, TRect& rect) override;
  TShowCtrlRes DisplayCtrl(int32_t ctrlID, TData* payload) override;
  void UnDisplayCtrl(int32_t ctrlID) override;
  void HighlightCtrl(int32_t ctrlID, bool isHighlighted) override;
  // Passed to the open editor.
  void SimulateCmd(IUserCmd* cmd) override;
  TPropertyInspector* Inspector() const;
  TPropertyGrid* Grid() const;

 private:
  void ShowValues();
  // The published values are the same in another unit: only their text
  // changes, which no publication reports.
  void UnitChanged(TWorkSpace*);

  TInspectorServices services_;
};

// The object inspector's tool. While its tree exists it is property
// provider 20: setting property 11 pops the context fly-out up at the
// tree's centre.
class TObjectInspectorTool final : public TGenericTool {
 public:
  TObjectInspectorTool(const TToolInit& init, TInspectorServices services, IToolUsage* tools = nullptr);
  ~TObjectInspectorTool() override;

  void CreateControl() override;
  void FreeControl() override;
  void PublishState() override;
  bool GetCtrlRect(int32_t ctrlID, TRect& rect) override;
  TShowCtrlRes DisplayCtrl(int32_t, TData*) override { return {}; }
  void HighlightCtrl(int32_t ctrlID, bool isHighlighted) override;
  void UnDisplayCtrl(int32_t ctrlID) override { HighlightCtrl(ctrlID, false); }
  TDocObjectInspector* Inspector() const;

 private:
  class TContextProvider;

  TInspectorServices services_;
  TRef<IPropQuery> provider_;
};

// Makes the tool of an inspector record (FacType 5: property inspector, 6:
// object inspector); null for other kinds.
using TInspectorToolMaker = std::function<TRef<TGenericTool>(uint8_t facType, const TToolInit&, IToolUsage*)>;
TInspectorToolMaker MakeInspectorToolMaker(TInspectorServices services);

// The object inspector as the idle pass drives it.
IObjectInspector& CurrentObjectInspector();

}  // namespace zn
