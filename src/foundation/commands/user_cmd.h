#pragma once
// User commands: every action of the user that reaches the program's logic
// through the tool framework travels as one small counted object naming its
// target (a property or action ID), the tool and control that produced it,
// an optional index and value, a typed payload, its kind and the stages of
// the command pipeline it may pass. Controls build commands and hand them to
// the live command submitter; the command processor, the executor, command
// recording and playback all work on IUserCmd.
#include <cstdint>
#include <memory>

#include "foundation/data/data.h"
#include "foundation/release_obj.h"

namespace zn {

// Kinds of command, in their stored order.
enum TCmdType : uint8_t {
  ctNone,
  ctSysNodeHeader,
  ctPromptHeader,
  ctBlockMarker,
  ctComment,
  ctHint,
  ctMousePoint,
  ctMouseScroll,
  ctVirtualKey,
  ctTypeText,
  ctDisplayFlyout,
  ctChildSelect,
  ctListSelect,
  ctReLinkObj,
  ctMenu,
  ctPopupMenu,
  ctBtn,
  ctScroll,
  ctFlyoutBtn,
  ctNumEdit,
  ctSizeEdit,
  ctStrEdit,
  ctCombo,
  ctDynList,
  ctDynBtn,
  ctProperty,
  ctMouseDown,
  ctMouseMove,
  ctMouseUp,
  ctMouseClick,
  ctMouseDblClick,
  ctUnknown,
};
static_assert(ctUnknown == 31);

// Bits of a command's Flags: the pipeline stages it may pass.
enum : uint8_t {
  kCmdStage0 = 0x01,
  kCmdStage1 = 0x02,
  kCmdStage2 = 0x04,
  kCmdStageExecute = 0x08,
  kCmdAllStages = 0x0F,
};

// Command number that controls give their ordinary commands.
inline constexpr uint16_t kControlCmdID = 1023;
// Command number of pointer input from document views.
inline constexpr uint16_t kMouseCmdID = 1895;

class IUserCmd : public virtual IInterface {
 public:
  // The property or action the command is aimed at.
  virtual int32_t GetOwnerID() const = 0;
  // The command's typed value, or null; it stays owned by the command.
  virtual TData* GetPayload() const = 0;
  virtual int32_t GetToolID() const = 0;
  virtual int32_t GetCtrlID() const = 0;
  virtual int32_t GetIndex() const = 0;
  virtual int32_t GetValue() const = 0;
  virtual void SetValue(int32_t value) = 0;
  virtual int32_t GetAuxValue3() const = 0;
  virtual void SetAuxValue3(int32_t value) = 0;
  virtual TCmdType GetCmdType() const = 0;
  virtual uint8_t GetFlags() const = 0;
  virtual uint16_t GetCmdID() const = 0;
  virtual void SetCmdID(uint16_t value) = 0;
  virtual void SetAuxValue1(int32_t value) = 0;
  virtual int32_t GetAuxValue1() const = 0;
  virtual void SetAuxValue2(int32_t value) = 0;
  virtual int32_t GetAuxValue2() const = 0;
  virtual void SetToolID(int32_t value) = 0;
  virtual void SetCtrlID(int32_t value) = 0;
  virtual void SetIndex(int32_t value) = 0;
};

// Made straight into a TRef (MakeRef<TUserCmd>(...)); the last reference
// frees the command and its payload.
class TUserCmd : public TInterfacedObj, public IUserCmd {
 public:
  static constexpr int32_t kInitialAuxValue1 = 1;
  static constexpr int32_t kInitialAuxValue2 = 0x7777;
  static constexpr int32_t kInitialAuxValue3 = -1;

  // Takes over Payload. Index is -1 when the command names no item.
  TUserCmd(int32_t ownerID, std::unique_ptr<TData> payload, int32_t toolID, int32_t ctrlID, int32_t index,
           int32_t value, TCmdType cmdType, uint8_t flags, uint16_t cmdID);

  int32_t GetOwnerID() const override { return ownerID_; }
  TData* GetPayload() const override { return payload_.get(); }
  int32_t GetToolID() const override { return toolID_; }
  int32_t GetCtrlID() const override { return ctrlID_; }
  int32_t GetIndex() const override { return index_; }
  int32_t GetValue() const override { return value_; }
  void SetValue(int32_t value) override { value_ = value; }
  int32_t GetAuxValue3() const override { return auxValue3_; }
  void SetAuxValue3(int32_t value) override { auxValue3_ = value; }
  TCmdType GetCmdType() const override { return cmdType_; }
  uint8_t GetFlags() const override { return flags_; }
  uint16_t GetCmdID() const override { return cmdID_; }
  void SetCmdID(uint16_t value) override { cmdID_ = value; }
  void SetAuxValue1(int32_t value) override { auxValue1_ = value; }
  int32_t GetAuxValue1() const override { return auxValue1_; }
  void SetAuxValue2(int32_t value) override { auxValue2_ = value; }
  int32_t GetAuxValue2() const override { return auxValue2_; }
  void SetToolID(int32_t value) override { toolID_ = value; }
  void SetCtrlID(int32_t value) override { ctrlID_ = value; }
  void SetIndex(int32_t value) override { index_ = value; }

 private:
  int32_t ownerID_;
  std::unique_ptr<TData> payload_;
  int32_t toolID_;
  int32_t ctrlID_;
  int32_t index_;
  int32_t value_;
  TCmdType cmdType_;
  uint8_t flags_;
  uint16_t cmdID_;
  int32_t auxValue1_ = kInitialAuxValue1;
  int32_t auxValue2_ = kInitialAuxValue2;
  int32_t auxValue3_ = kInitialAuxValue3;
};

}  // namespace zn
