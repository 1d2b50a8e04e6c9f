#pragma once
// TDynamicCtrl: the picker of a property whose value is an item of a
// resource server (a colour, texture, gradient, paper size, effect preset,
// vector palette or font). The box paints the value through the property's
// formatter; without one it stays blank, focused or not. With a list
// painter it drops down the server's items (TFDynamicListCatFrm), and
// picking one submits the item's ID as a ctDynList command of the
// property, then tells OnPicked. The list's "More Items..." entry, or the box itself when there
// is no painter, submits the property's action (ActionID, value -1).
// Showing a value never submits anything.
#include <cstdint>
#include <memory>

#include "controls/core/control_services.h"
#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_ctrl_host.h"
#include "controls/themed/pickers/drop_down_ctrl.h"
#include "resources/prop_formatter.h"

namespace zn {

class TFDynamicListCatFrm;

class TDynamicCtrl final : public TDropDownCtrl,
                           public TFormOwnedInterface,
                           public IToolCtrl,
                           public ISimulateCtrl,
                           public IPainterClient,
                           public TPickNotifier {
 public:
  explicit TDynamicCtrl(QWidget* parent = nullptr);

  // The property's action (its list's extra entry); 0: none.
  int32_t ActionID = 0;
  TRef<IPropFormatter> Formatter;
  // The edited property's description (borrowed from its registry).
  const TProperty* Property = nullptr;
  TCmdProc OnSubmitData;
  // Playback's pauses and sounds; may be unset (no pauses, silent).
  const TControlServices* Services = nullptr;

  int32_t Value() const { return value_; }
  bool DataDifferent() const { return dataDifferent_; }
  // With a painter a drop-down list of its items, else a button that
  // submits the action. Called once the fields are set.
  void ConfigureButton();
  // Opens the list under the box; the open list, or null.
  TFDynamicListCatFrm* OpenList();
  void SubmitPick(int32_t ref);
  void SubmitMore();

  // IToolCtrl
  TCtrlInfo GetCtrlInfo() override { return info_; }
  void SetCtrlInfo(const TCtrlInfo& info) override { info_ = info; }
  std::unique_ptr<TData> GetPayload() override;
  // Null is ignored.
  void DisplayData(const TData* data) override;
  // Plays the list walk to the command's item (or to the extra entry for
  // -1); without a painter a press of the button.
  void SimulateCmd(IUserCmd* cmd) override;

  // IPainterClient
  int32_t GetContentID() override { return Property ? Property->ContentID : 0; }
  TRef<IDynamicPainter> GetPainter() override { return painter_; }
  void SetPainter(TRef<IDynamicPainter> painter) override { painter_ = std::move(painter); }

 private:
  void PaintValue(QPainter& canvas, const QRect& rect, bool focused, bool enabled);

  TCtrlInfo info_{-1, -1, -1, -1};
  TRef<IDynamicPainter> painter_;
  int32_t value_ = -1;
  bool dataDifferent_ = false;
};

}  // namespace zn
