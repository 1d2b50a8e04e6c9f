#pragma once
// TOwnControls: the tool controls of a window's own properties, and the
// road their edits take. A dialog or a frame embedded in one answers its
// own properties under its owner id (registered with the property oracle
// while it lives); the controls made here show those values, and a user's
// change goes to the live command road as a command of that owner id,
// which the executor hands back to the owner's SetData: so it is logged,
// recorded into lessons and played back. Without a live road (a window
// used on its own) the owner takes the value at once.
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "controls/core/tool_control_contract.h"
#include "drawing/dynamic_painter.h"
#include "foundation/commands/prop_query.h"
#include "resources/prop_formatter.h"

class QWidget;

namespace zn {

class TComboboxCtrl;
class TDynamicCtrl;
class TGaugeSpinEdit;
class TSpinEditCtrl;
class TStaticCheckBox;
class TStaticPushBtn;
class TStaticScrollBar;
class TStaticSlider;
class TStaticToolBtn;
class TStringEditCtrl;
class TToolButtonContract;

// Choice buttons take control ids from here on, in the order they are made
// (their property ids are shared).
inline constexpr int32_t kFirstChoiceCtrlID = 0x40000000;
// Command buttons likewise, from here on.
inline constexpr int32_t kFirstCommandCtrlID = 0x50000000;

// The number a submitted value carries (a float, an integer or a Boolean as
// 0 or 1); none for other values.
std::optional<double> NumberOf(const TData* data);

class TOwnControls {
 public:
  // Controls are made as children of Parent and bound to OwnerID and
  // ToolID; Owner (borrowed) answers and takes the values.
  TOwnControls(QWidget* parent, IPropQuery& owner, int32_t ownerID, int32_t toolID);
  ~TOwnControls();
  TOwnControls(const TOwnControls&) = delete;
  TOwnControls& operator=(const TOwnControls&) = delete;

  int32_t OwnerID() const { return ownerID_; }

  // The owner becomes the oracle's provider of OwnerID (replacing any
  // provider there); nothing without an oracle. Unregistering leaves a
  // provider that replaced this one alone, and cuts the old link so that
  // queries still arriving through it answer nothing.
  void RegisterOwner();
  void UnregisterOwner();

  // The control id is the property id unless given.
  TStaticCheckBox* CheckControl(const QString& caption, int32_t propertyID, int32_t ctrlID = -1);
  // A toggle, or with Choice a button that sets the property to Choice
  // (a command button once made uncheckable) with the next choice id.
  TStaticToolBtn* ButtonControl(const QString& caption, int32_t propertyID, std::optional<int32_t> choice = {});
  // A command button: a click sets the property to 0, which the owner takes
  // as the command; it is enabled while the owner answers the property.
  TStaticToolBtn* CommandControl(const QString& caption, int32_t propertyID, int32_t ctrlID = -1);
  // What a command button sends when clicked: a value of the owner's
  // (its id need not be the button's property), or null to send nothing,
  // as when the user cancels a question the click asks first.
  using TClickPayload = std::function<std::unique_ptr<TData>()>;
  // A button that runs a command of the owner's: enabled while the owner
  // answers PropertyID, it sends what Payload gives, with the next command
  // id. A push button for a dialog's buttons, a tool button for tool bars.
  TStaticPushBtn* CommandButton(const QString& caption, int32_t propertyID, TClickPayload payload);
  TStaticToolBtn* CommandToolButton(const QString& caption, int32_t propertyID, TClickPayload payload);
  TSpinEditCtrl* NumberControl(int32_t propertyID, double minimum, double maximum, int32_t precision);
  // A number with its Unit, a gauge and a drop-down track bar.
  TGaugeSpinEdit* GaugeControl(int32_t propertyID, const char* unit, double minimum, double maximum, int32_t precision);
  // Picks an item by index.
  TComboboxCtrl* ListControl(int32_t propertyID, const QStringList& items = {});
  TStringEditCtrl* TextControl(int32_t propertyID);
  // A resource picker of Prop (borrowed, outlives the control): Painter's
  // items drop down and a pick sends the item's ID; Formatter paints the
  // value. The list has no extra entry.
  TDynamicCtrl* PickerControl(const TProperty& prop, TRef<IDynamicPainter> painter, TRef<IPropFormatter> formatter);
  // A slider from Minimum to Maximum (by the square of its position with
  // SquareLaw) whose value is whole with Integer.
  TStaticSlider* SliderControl(int32_t propertyID, double minimum, double maximum, bool integer,
                               bool squareLaw = false, int32_t ctrlID = -1);
  // A scroll bar whose position is the property (the owner sets its range).
  TStaticScrollBar* ScrollBarControl(Qt::Orientation orientation, int32_t propertyID);
  // A number property of the owner's as its controls show it: a Boolean
  // for a check box or toggle, an integer for a list, a choice or a whole
  // number edit, else a float; null for none.
  std::unique_ptr<TData> NumberData(int32_t propertyID, std::optional<double> value) const;
  // Submits Value (its id is the property id) as a command of the owner's,
  // the way its controls do: for values chosen in further dialogs, menus
  // and pictures.
  void SubmitOwnData(std::unique_ptr<TData> value);

 private:
  TCmdProc OwnSubmitProc() { return TCmdProc::Bind<&TOwnControls::SubmitOwnCmd>(this); }
  void SubmitOwnCmd(IUserCmd* cmd, TCmdContext context);
  void BindCommand(TToolButtonContract& button, int32_t propertyID, TClickPayload payload);
  // A command button's click: its payload sent with the button's identity.
  void SubmitClickCmd(IUserCmd* cmd, TCmdContext context);
  TCtrlInfo OwnCtrlInfo(int32_t propertyID, int32_t ctrlID) const;

  QWidget* parent_;
  IPropQuery& owner_;
  int32_t ownerID_;
  int32_t toolID_;
  TRef<TPropQueryLink> queryLink_;
  enum class TValueKind : uint8_t { Float, Int, Bool };
  std::map<int32_t, TValueKind> valueKinds_;
  struct TCommandClick {
    int32_t PropertyID;
    TClickPayload Payload;
  };
  std::map<int32_t, TCommandClick> commandClicks_;  // by control id
  int32_t nextChoiceCtrlID_ = kFirstChoiceCtrlID;
  int32_t nextCommandCtrlID_ = kFirstCommandCtrlID;
};

}  // namespace zn
