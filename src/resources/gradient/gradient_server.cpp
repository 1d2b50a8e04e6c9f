/*
 * Holds the gradient palettes and offers one of them at a time as the catalogue, while gradients
 * in use are activated in the current document. LoadPalettes fills the store, and SetCategoryIndex
 * then wraps each gradient of the chosen palette in a catalogue item.
 */
#include "resources/gradient/gradient_server.h"

#include "resources/gradient/gradient_local_server.h"

namespace zn {

TGlobalGradientServer::TGlobalGradientServer() : TBaseGlobalServer(kGradientServerID) {}

TGlobalGradientServer::~TGlobalGradientServer() { ClearServer(); }

void TGlobalGradientServer::LoadPalettes(const std::vector<std::string>* lines) {
  palettes_.clear();
  if (lines) palettes_ = ReadGradPalLines(*lines);
}

int32_t TGlobalGradientServer::AddGradient(TRef<TStoredGradient> item, bool countUse) {
  if (!item) return kNoItemRef;
  const int32_t index = ActivateItem(item.get());
  // The item has to live through ActivateItem, which may settle on an equal one instead; after
  // that only the index matters and this reference is dropped.
  item.Reset();
  if (countUse && index >= 0 && index < kNoItemRef) AddUsage(index, 1);
  return index;
}

TStoredGradient* TGlobalGradientServer::GetActiveGradient(int32_t index) const {
  return dynamic_cast<TStoredGradient*>(GetActiveItem(index));
}

TStoredGradient* TGlobalGradientServer::GetChoiceGradient(int32_t index) const {
  return dynamic_cast<TStoredGradient*>(GetChoiceItem(index));
}

std::string TGlobalGradientServer::GetCategoryName(int32_t index) const {
  return index >= 0 && index < GetCategoryCount() ? palettes_[index]->Name : std::string();
}

void TGlobalGradientServer::SetCategoryIndex(int32_t index) {
  // The index starts at -1, so the first call with 0 gets past this test. A repeated index returns
  // before the catalogue is touched.
  if (index == currentPaletteIndex_) return;
  currentPaletteIndex_ = index;
  ClearChoices();
  if (index < 0 || index >= GetCategoryCount()) return;
  // The item takes another reference to the palette's gradient, not a clone, so a change made
  // through the catalogue item would show in the palette too.
  for (const TRef<TGradRange>& gradient : palettes_[index]->Gradients)
    AddChoice(MakeRef<TStoredGradient>(gradient));
}

void TGlobalGradientServer::ClearServer() {
  // The base goes first, so the catalogue items are given up before the palettes they came from.
  TBaseGlobalServer::ClearServer();
  palettes_.clear();
}

TRef<TLocalServer> TGlobalGradientServer::CreateLocalServer() {
  auto local = MakeRef<TLocalGradientServer>(this);
  local->SetID(kGradientServerID);
  return local;
}

}  // namespace zn
