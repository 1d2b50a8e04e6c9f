#pragma once
// Interface-counted holder of a parameter block: fill styles hand consumers a
// private copy of their state this way, and the consumer's reference decides
// how long it lives.
#include "foundation/release_obj.h"

namespace zn {

class TParamObj;

class ISharedObj : public virtual IInterface {
 public:
  virtual TParamObj* GetParam() = 0;
  // Returns the block and forgets it; the caller owns it afterwards.
  virtual TParamObj* ExtractParam() = 0;
  // Frees the held block when owned, then holds and owns Param.
  virtual void SetParam(TParamObj* param) = 0;
};

class TSharedObj final : public TInterfacedObj, public ISharedObj {
 public:
  TSharedObj(TParamObj* param, bool owns) : Param(param), Owns(owns) {}
  ~TSharedObj() override;

  TParamObj* GetParam() override { return Param; }
  TParamObj* ExtractParam() override;
  void SetParam(TParamObj* param) override;

  TParamObj* Param;
  bool Owns;
};

}  // namespace zn
