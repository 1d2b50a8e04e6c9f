/*
 * Holds the single text state behind one owning pointer, which CreateTextState fills and
 * FreeTextState empties. Other code gets plain pointers from TextState and CurrentFillStyle; they
 * are null outside that span and dangle once the state is freed.
 */
#include "text/text_state.h"

#include <bit>

#include "foundation/assertion.h"
#include "geometry/fill/fill_kinds.h"

namespace zn {
namespace {

// The function-local static is built on the first call, so it does not depend on the
// initialization order of other globals.
std::unique_ptr<TTextState>& Instance() {
  static std::unique_ptr<TTextState> instance;
  return instance;
}

}  // namespace

TTextState::TTextState(TRef<TZNFontObj> defaultFont)
    : defaultFont_(defaultFont ? std::move(defaultFont) : MakeRef<TZNFontObj>()),
      defaultFill_(std::make_unique<TFillStyle>()),
      defaultStyle_(MakeRef<TTextStyle>()) {
  defaultStyle_->SetIntVar(kStyleFontEntry, 0);
  defaultStyle_->SetFloatVar(kStyleSize, kDefaultTextSize);
  TFillStyle::SetSlotDirect(*defaultFill_, kFillRefSlot, kBuiltInColorFillRef);
  TFillStyle::SetSlotDirect(*defaultFill_, kLineColorSlot, kBuiltInColorFillRef);
  // Slots hold 32-bit integers, so the width is stored as the float's bit pattern; an ordinary
  // conversion would turn 0.529 into 0.
  TFillStyle::SetSlotDirect(*defaultFill_, kLineWidthSlot, std::bit_cast<int32_t>(kDefaultTextLineWidth));
}

TTextState::~TTextState() {
  globalFontList_ = nullptr;
  defaultStyle_.Reset();
  defaultFill_.reset();
  defaultFont_.Reset();
}

TTextState* TextState() { return Instance().get(); }

TTextState& CreateTextState(TRef<TZNFontObj> defaultFont) {
  ZN_ASSERT_MSG(!Instance(), "Text state exists");
  Instance() = std::make_unique<TTextState>(std::move(defaultFont));
  return *Instance();
}

void FreeTextState() { Instance().reset(); }

TFillStyle* CurrentFillStyle() { return Instance() ? &Instance()->DefaultFillStyle() : nullptr; }

}  // namespace zn
