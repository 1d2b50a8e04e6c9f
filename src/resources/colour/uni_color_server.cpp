/*
 * Offers the current library palette as the catalogue and works on the active colours of the
 * attached document. Conversions go through one shared converter, which is given the document's
 * spot colours on attach and loses them on detach. The same two calls carry fill values between
 * the document and the current fill style. ClearServer releases the converter, library and
 * resource map, so the methods that can still be called afterwards test these for null.
 */
#include "resources/colour/uni_color_server.h"

#include <filesystem>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "geometry/fill/fill_style.h"
#include "platform/file_bytes.h"
#include "resources/colour/local_colour_server.h"
#include "resources/colour/real_colors.h"

namespace zn {

TGlobalUniColorServer::TGlobalUniColorServer()
    : TBaseGlobalServer(kColorServerID),
      converter_(MakeRef<TStandardColorConverter>()),
      library_(MakeRef<TColorLib>()) {}

// In a destructor the virtual calls resolve to this class, and its members are still alive, so the
// document can be detached properly.
TGlobalUniColorServer::~TGlobalUniColorServer() { ClearServer(); }

TRef<TuniColorObj> TGlobalUniColorServer::MakeColorObj(const TUniColorRec& color, const std::u16string& name) {
  ZN_ASSERT(converter_);
  return MakeRef<TuniColorObj>(color, name);
}

int32_t TGlobalUniColorServer::AddColor(const TUniColorRec& color, bool countUse) {
  const TRef<TuniColorObj> item = MakeColorObj(color, u"");
  const int32_t index = ActivateItem(item.get());
  // Only a real index gets the use: kNoItemRef, the answer without a document, fails the upper
  // bound and a negative result fails the lower one.
  if (countUse && index >= 0 && index < kNoItemRef) AddUsage(index, 1);
  return index;
}

int32_t TGlobalUniColorServer::FindColor(const TUniColorRec& color, float tolerance) {
  for (int32_t i = 0; i < GetActiveCount(); ++i) {
    const TuniColorObj* item = GetActiveColor(i);
    float t = tolerance * tolerance;
    // The result is the item's ID, not the list index that AddColor returns. GetActiveColor may
    // give null, and such entries are passed over.
    if (item && item->Matches(color, t)) return item->GetID();
  }
  return -1;
}

int32_t TGlobalUniColorServer::AddNamedColor(const TUniColorRec& color, const std::u16string& name) {
  TActiveList* list = GetActiveList();
  if (!list) return kNoItemRef;
  const int32_t index = list->AddItem(MakeColorObj(color, name));
  // The item went straight into the list, so this method has to report the change itself.
  ActiveChanged();
  return index;
}

void TGlobalUniColorServer::Color32ToColor(uint32_t value, TUniColorRec& color) {
  TRGBFloat rgb;
  // The mask drops the top byte, so 0x10FF8000 and 0x00FF8000 give the same colour.
  Color32ToFloatRGB(value & 0xFFFFFF, rgb);
  TStandardColorConverter::MakeRGBColor(color, rgb.R, rgb.G, rgb.B);
}

uint32_t TGlobalUniColorServer::GetColor32(const TUniColorRec& color) {
  if (!converter_) return kMissingColor32;
  TRGBFloat rgb;
  converter_->ColorToRGB(color, rgb);
  return FloatRGBToColor32(rgb);
}

std::string TGlobalUniColorServer::GetColorText(const TuniColorObj* item) {
  if (!item) return {};
  if (!item->Name.empty()) return item->GetName();
  return converter_ ? converter_->FormatColor(item->Color, true) : std::string();
}

TuniColorObj* TGlobalUniColorServer::GetActiveColor(int32_t index) {
  // An active item of another type also gives null, because the cast fails.
  return dynamic_cast<TuniColorObj*>(GetActiveItem(index));
}

TRef<TUniColorPalette> TGlobalUniColorServer::LoadPaletteFile(int32_t resID) {
  if (!resourceMap_) return nullptr;
  const TFileRes* res = resourceMap_->FindRes(resID);
  if (!res) return nullptr;
  const std::string fileName = resourceMap_->GetFileName(res);
  std::error_code error;
  std::string bytes;
  // With an error_code, exists answers false on a file system error instead of throwing, so that
  // case also ends in null.
  if (!std::filesystem::exists(fileName, error) || !ReadFileBytes(fileName, bytes)) return nullptr;
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing left the position at the end; the palette has to be read from the first byte.
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  try {
    return TUniColorPalette::LoadFromStream(stream);
  } catch (const EAssertionFailed&) {
    return nullptr;  // the file ends inside the palette
  }
}

void TGlobalUniColorServer::SetCurrentPaletteIndex(int32_t index) {
  if (index == currentPaletteIndex_ || !library_ || index >= library_->GetPaletteCount()) return;
  SetCurrentPalette(index < 0 ? nullptr : TRef<TUniColorPalette>(library_->GetPalette(index)));
}

void TGlobalUniColorServer::SetCurrentPalette(TRef<TUniColorPalette> palette) {
  if (palette.get() == currentPalette_.get()) return;
  currentPalette_.Reset();
  // This runs for a null palette too, so dropping the palette leaves an empty catalogue.
  ClearChoices();
  currentPalette_ = std::move(palette);
  if (!currentPalette_) {
    currentPaletteIndex_ = -1;
    return;
  }
  // The palette's ID serves as its index, the value SetCurrentPaletteIndex compares with to skip a
  // repeated choice.
  currentPaletteIndex_ = currentPalette_->GetID();
  for (int32_t i = 0; i < currentPalette_->GetCount(); ++i)
    AddChoice(TRef<TStorageItem>(currentPalette_->GetColor(i)));
}

void TGlobalUniColorServer::ClearServer() {
  // The base call comes first because it detaches the document, and DetachLocal still needs the
  // converter to take the spot colours away.
  TBaseGlobalServer::ClearServer();
  SetCurrentPalette(nullptr);
  library_.Reset();
  converter_.Reset();
  resourceMap_.Reset();
  paletteList_.Reset();
}

TRef<TLocalServer> TGlobalUniColorServer::CreateLocalServer() {
  auto local = MakeRef<TLocalUniColorServer>(this);
  local->SetID(kColorServerID);
  return local;
}

void TGlobalUniColorServer::AttachLocal(TLocalServer* local) {
  // Attaching the current document again would overwrite the current fill with the older values in
  // DefaultFill, so it does nothing.
  if (local == GetCurrentLocal()) return;
  TBaseGlobalServer::AttachLocal(local);
  auto* colours = dynamic_cast<TLocalUniColorServer*>(local);
  if (converter_) converter_->SetSpotColors(colours ? colours->SpotColors.get() : nullptr);
  if (TFillStyle* fill = CurrentFill()) {
    // A local server of another type leaves the fill style alone; only a null one resets it.
    if (colours)
      fill->SetValues(colours->DefaultFill);
    else if (!local)
      fill->ResetToDefaults();
  }
}

void TGlobalUniColorServer::DetachLocal(TLocalServer* local) {
  if (!local || local != GetCurrentLocal()) return;
  // The fill values are saved on the way out so that AttachLocal can bring them back when the
  // document returns.
  if (auto* colours = dynamic_cast<TLocalUniColorServer*>(local))
    if (const TFillStyle* fill = CurrentFill()) colours->DefaultFill = fill->GetValues();
  // The spot colours belong to the leaving document, so later conversions must not look them up.
  if (converter_) converter_->SetSpotColors(nullptr);
  TBaseGlobalServer::DetachLocal(local);
}

}  // namespace zn
