/*
 * Answers reads and writes of the current palette index by passing them to the colour server,
 * which is fetched from the context at each call. The index itself is not stored here.
 */
#include "controls/palette/uni_color_orical.h"

#include "controls/palette/color_pal_context.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "resources/colour/uni_color_server.h"

namespace zn {
namespace {

void InvalidateOracle() {
  if (TPropertyOrical* oracle = FindPropertyOrical()) oracle->Invalidate();
}

}  // namespace

std::unique_ptr<TData> TUniColorOrical::GetData(int32_t id) {
  if (id != kCurrentPaletteProp) return nullptr;
  // Done ahead of the checks, so a read that ends in null marks the oracle as well.
  InvalidateOracle();
  IUniColorServer* server = UniColorServerOf(context_.GlobalColorServer());
  if (!server || !server->GetCurrentPalette() || server->GetCurrentPaletteIndex() < 0) return nullptr;
  return std::make_unique<TDataInt>(kCurrentPaletteProp, server->GetCurrentPaletteIndex());
}

bool TUniColorOrical::SetData(const TData* data) {
  int32_t index = 0;
  if (!data || data->ID != kCurrentPaletteProp || !data->GetInt(index)) return false;
  IUniColorServer* server = UniColorServerOf(context_.GlobalColorServer());
  if (!server) return false;
  const int32_t before = server->GetCurrentPaletteIndex();
  server->SetCurrentPaletteIndex(index);
  // The index is compared before and after, so choosing the palette that is already current, or an
  // index the server does not take, returns false and leaves the oracle alone.
  if (server->GetCurrentPaletteIndex() == before) return false;
  InvalidateOracle();
  return true;
}

void TUniColorOrical::SetDataList(const TDataList* list) { TPropertyOrical::ApplyDataList(this, list); }

}  // namespace zn
