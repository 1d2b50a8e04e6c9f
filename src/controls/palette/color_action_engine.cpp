/*
 * Runs the colour, gradient and texture dialogs and turns what the user accepts into property
 * commands. The constructor fills two tables of actions; PublishActions puts those with a dialog
 * hook into the list, and a triggered action comes back through TAction::Run to one engine method.
 * For the selection's fill, such a method reads the published value, calls BeforeDialog, runs the
 * dialog and submits a reference whose high bits tell its kind. Methods that take a fill by
 * reference write the result there instead of submitting it. Servers are looked up afresh on each
 * call.
 */
#include "controls/palette/color_action_engine.h"

#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <numbers>

#include "controls/palette/color_pal_context.h"
#include "controls/palette/property_cmd.h"
#include "controls/palette/texture_file.h"
#include "controls/palette/uni_color_orical.h"
#include "document/fill_ref_names.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/commands/tool_interface.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/item_reference.h"
#include "resources/gradient/gradient_server.h"
#include "resources/colour/local_colour_server.h"
#include "resources/colour/uni_color_server.h"

namespace zn {
namespace {


constexpr int32_t kRgbRef = 0x10000000;
// The highest index accepted as a place in the document's colours, gradients or textures. It fits
// in 24 bits, so adding a kind to it with a bitwise or cannot disturb the kind.
constexpr int32_t kLastColorRef = 0xFFFFFE;
constexpr int32_t kFillProp = 10210;
constexpr int32_t kGradientRef = 0x40000000;
constexpr int32_t kTextureRef = 0x60000000;
// The low 28 bits carry the index, the four above them the kind.
constexpr int32_t kRefIndexMask = 0x0FFFFFFF;

// The index of a fill reference of the kind Ref ($40000000 gradients,
// $60000000 textures); -1 for another kind.
int32_t FillIndexOfKind(int32_t fill, int32_t ref) {
  // For gradients, $40000005 gives 5 and $60000005 gives -1. The sign test sends a negative fill,
  // such as the -1 of an unpublished property, straight to -1.
  return fill >= 0 && (fill & ~kRefIndexMask) == ref ? fill & kRefIndexMask : -1;
}

// The published value of a property; -1 when it is not published.
int32_t PublishedInt(int32_t propID) {
  TPropertyOrical* oracle = FindPropertyOrical();
  const TData* data = oracle ? oracle->FindPropValue(0, propID) : nullptr;
  int32_t value = -1;
  // A missing oracle, an unpublished property and a value that is no integer all end as -1, which
  // callers cannot tell from a published -1.
  if (!data || !data->GetInt(value)) return -1;
  return value;
}

// The angle of the gradient in the fill edit mode; false while it is not
// published as a single.
bool EditedGradientAngle(float& angle) {
  TPropertyOrical* oracle = FindPropertyOrical();
  const TData* data = oracle ? oracle->FindPropValue(0, kGradientAngleProp) : nullptr;
  return data && data->GetFloat(angle);
}

}  // namespace

// One published action: what it does and, for colour dialogs, for which
// property.
class TUniColorActionEngine::TAction {
 public:
  enum class TKind { Rgb, Palette, Gradient, Texture, TextureFile, Turn, Reset };
  TAction(TUniColorActionEngine& engine, int32_t actionID, TKind kind, int32_t propertyID = 0)
      : engine_(engine), actionID_(actionID), kind_(kind), propertyID_(propertyID) {}

  void Publish(TDataList& list, bool replace) {
    // The list receives a binding to this very object, so the action must stay alive and in place
    // while the list can trigger it. The engine holds actions by unique_ptr, which keeps their
    // addresses fixed as the tables grow.
    list.SetAction(actionID_, replace, TDataActionEvent::Bind<&TAction::Run>(this));
  }
  int32_t ActionID() const { return actionID_; }
  // The dialog hook the action runs; none for the gradient turns.
  bool Offered(const TColorDialogs& dialogs) const {
    if (kind_ == TKind::Rgb) return static_cast<bool>(dialogs.EditRgb);
    if (kind_ == TKind::Palette) return static_cast<bool>(dialogs.EditColor);
    if (kind_ == TKind::Gradient) return static_cast<bool>(dialogs.EditGradient);
    if (kind_ == TKind::Texture) return static_cast<bool>(dialogs.PickTexture);
    if (kind_ == TKind::TextureFile) return static_cast<bool>(dialogs.SelectImageFile);
    return true;
  }

 private:
  // The argument is not used, since kind and property were fixed when the action was built.
  // Results of the engine methods are dropped here: a cancelled dialog simply submits nothing.
  void Run(void*) {
    switch (kind_) {
      case TKind::Rgb:
        engine_.EditPropertyColor(propertyID_);
        break;
      case TKind::Palette:
        engine_.EditFillColor();
        break;
      case TKind::Gradient:
        engine_.EditFillGradient();
        break;
      case TKind::Texture:
        engine_.PickFillTexture();
        break;
      case TKind::TextureFile:
        engine_.AddTextureFromFile(propertyID_);
        break;
      case TKind::Turn:
        engine_.TurnGradient();
        break;
      case TKind::Reset:
        engine_.ResetGradient();
        break;
    }
  }

  TUniColorActionEngine& engine_;
  int32_t actionID_;
  TKind kind_;
  // Read for the kinds Rgb and TextureFile only; the others keep the default 0.
  int32_t propertyID_;
};

TUniColorActionEngine::TUniColorActionEngine(IColorPalContext& context, TColorDialogs dialogs)
    : context_(context), dialogs_(std::move(dialogs)) {
  using K = TAction::TKind;
  for (auto [action, prop] : {std::pair{kActRgbDimension1, 100244}, {kActRgbDimension2, 100248},
                              {kActRgbDimension3, 100257}})
    always_.push_back(std::make_unique<TAction>(*this, action, K::Rgb, prop));
  // Several ids may lead to one property: the fill and its twin both edit 10210.
  for (auto [action, prop] : {std::pair{kActRgbFill, 10210}, {kActRgbFillTwin, 10210}, {kActRgbLine, 10213},
                              {kActRgbSoftShadow, 20008}, {kActRgbEffect1, 20020}, {kActRgbEffect2, 20021},
                              {kActRgbLogo, 100439}, {kActRgbImage1, 1387}, {kActRgbImage2, 1388},
                              {kActRgbImage3, 1389}})
    withSelection_.push_back(std::make_unique<TAction>(*this, action, K::Rgb, prop));
  // The enumerator is converted to int32_t because a braced list of mixed types would not compile
  // in this loop. All six ids run EditFillColor.
  for (int32_t action : {int32_t{kActPaletteFill}, 500118, 500120, 500123, 500124, 500125})
    withSelection_.push_back(std::make_unique<TAction>(*this, action, K::Palette));
  for (int32_t action : {int32_t{kActGradientFill}, int32_t{kActGradientFillTwin}})
    withSelection_.push_back(std::make_unique<TAction>(*this, action, K::Gradient));
  for (int32_t action : {int32_t{kActTextureFill}, int32_t{kActTextureFillTwin}})
    withSelection_.push_back(std::make_unique<TAction>(*this, action, K::Texture));
  for (auto [action, prop] : {std::pair{kActTextureFileFill, kFillProp}, {kActTextureFileTint1, 20041},
                              {kActTextureFileTint2, 100152}})
    withSelection_.push_back(std::make_unique<TAction>(*this, action, K::TextureFile, prop));
  withSelection_.push_back(std::make_unique<TAction>(*this, kActTurnGradient, K::Turn));
  withSelection_.push_back(std::make_unique<TAction>(*this, kActResetGradient, K::Reset));
}

// Defaulted here, where TAction is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
TUniColorActionEngine::~TUniColorActionEngine() = default;

void TUniColorActionEngine::PublishActions(TDataList& list, int32_t flags) {
  const bool replace = flags != 0;
  auto publish = [&](std::vector<std::unique_ptr<TAction>>& actions) {
    for (auto& action : actions)
      if (action->Offered(dialogs_)) action->Publish(list, replace);
  };
  publish(always_);
  // The selection is tested when publishing, not again when an action runs, so the list has to be
  // published anew after the selection changes.
  if (context_.HasActiveDocument() && context_.SelectionCount() > 0) publish(withSelection_);
}

// Lists the ids of both tables whether or not their hooks are set or anything is selected, so it
// can name more actions than PublishActions offers.
std::vector<int32_t> TUniColorActionEngine::ActionIDs() const {
  std::vector<int32_t> ids;
  for (const auto* actions : {&always_, &withSelection_})
    for (const auto& action : *actions) ids.push_back(action->ActionID());
  return ids;
}

bool TUniColorActionEngine::DialogColor(int32_t value, uint32_t& color) {
  IUniColorServer* server = UniColorServerOf(context_.GlobalColorServer());
  if (!server || !dialogs_.EditRgb) return false;
  // Starting from 0 makes black the opening colour should the conversion leave the variable
  // untouched. The mask after it drops the top byte, as the dialog works on $RRGGBB.
  color = 0;
  FillRefToColor(context_.ActiveColorServer(), value, color);
  color &= 0xFFFFFF;
  if (dialogs_.BeforeDialog) dialogs_.BeforeDialog();
  return dialogs_.EditRgb(color);
}

void TUniColorActionEngine::EditPropertyColor(int32_t propertyID) {
  uint32_t color = 0;
  if (!DialogColor(PublishedInt(propertyID), color)) return;
  // An accepted $FF8000 goes out as $10FF8000. Masking the dialog's answer keeps a stray top byte
  // out of the kind bits.
  SubmitIntProperty(propertyID, kRgbRef | static_cast<int32_t>(color & 0xFFFFFF));
}

bool TUniColorActionEngine::EditRGBColor(int32_t& fill) {
  uint32_t color = 0;
  // Fill is written only after acceptance, so a cancelled dialog leaves the caller's value alone.
  if (!DialogColor(fill, color)) return false;
  fill = kRgbRef | static_cast<int32_t>(color & 0xFFFFFF);
  return true;
}

void TUniColorActionEngine::EditFillColor() {
  IUniColorServer* server = UniColorServerOf(context_.GlobalColorServer());
  if (!server || !dialogs_.EditColor) return;
  // A fill of 0 .. $FFFFFE is a place in the document's colour list, as
  // the palette bar sends it and the application reads it.
  const int32_t fill = PublishedInt(kFillProp);
  const int32_t oldPalette = server->GetCurrentPaletteIndex();
  int32_t palette = oldPalette;
  // Any other kind of fill, such as the RGB value $10FF8000, opens the dialog on -1, a new colour.
  int32_t index = fill >= 0 && fill <= kLastColorRef ? fill : -1;
  if (dialogs_.BeforeDialog) dialogs_.BeforeDialog();
  if (!dialogs_.EditColor(*server, palette, index)) return;
  // Palette and colour are separate results: either, both or neither may be submitted, the palette
  // first. Cancelling drops both.
  if (palette != oldPalette) {
    const TRef<IUserCmd> cmd =
        MakeRef<TUserCmd>(kColorOricalProviderID, std::make_unique<TDataInt>(kCurrentPaletteProp, palette), -1, 0, -1,
                          0, ctDynBtn, kCmdAllStages, kControlCmdID);
    SubmitLiveCmd(cmd.get());
  }
  if (index >= 0 && index <= kLastColorRef && index != fill) SubmitIntProperty(kFillProp, index);
}

void TUniColorActionEngine::ChooseLibraryPalette() {
  IUniColorServer* server = UniColorServerOf(context_.GlobalColorServer());
  if (!server) return;
  int32_t palette = server->GetCurrentPaletteIndex();
  if (!PickLibraryColor(palette)) return;
  // Set directly on the server, not by a command as in EditFillColor, so the oracle has to be told
  // that its published values are out of date.
  server->SetCurrentPaletteIndex(palette);
  if (TPropertyOrical* oracle = FindPropertyOrical()) oracle->Invalidate();
}

bool TUniColorActionEngine::PickLibraryColor(int32_t& paletteIndex) {
  IUniColorServer* server = UniColorServerOf(context_.GlobalColorServer());
  if (!server || !dialogs_.PickPalette) return false;
  int32_t chosen = paletteIndex;
  if (dialogs_.BeforeDialog) dialogs_.BeforeDialog();
  // Accepting the palette already in use counts as no choice, so a caller acts only on a real
  // change. The dialog works on a copy, which leaves PaletteIndex intact until then.
  if (!dialogs_.PickPalette(*server, chosen) || chosen < 0 || chosen == paletteIndex) return false;
  paletteIndex = chosen;
  return true;
}

// Callers must have checked that the EditGradient hook is set, because calling an empty
// std::function throws.
int32_t TUniColorActionEngine::EditGradientAt(TGlobalGradientServer& server, int32_t index, bool libraryPage) {
  TRef<TGradRange> gradient;
  // The dialog gets a clone, so edits that are then cancelled never reach the stored gradient.
  if (const TStoredGradient* item = server.GetActiveGradient(std::max(index, 0)); item && item->Gradient())
    gradient = item->Gradient()->Clone();
  if (!gradient) {
    gradient = MakeRef<TGradRange>();
    gradient->SetTwoColors(0xFF0000FF, 0xFF000000);
  }
  if (dialogs_.BeforeDialog) dialogs_.BeforeDialog();
  // The dialog may replace the gradient, hence the second test for null after it returns.
  if (!dialogs_.EditGradient(gradient, libraryPage) || !gradient) return -1;
  const int32_t active = server.AddGradient(MakeRef<TStoredGradient>(gradient), false);
  return active >= 0 && active <= kLastColorRef ? active : -1;
}

void TUniColorActionEngine::EditFillGradient() {
  auto* server = dynamic_cast<TGlobalGradientServer*>(context_.GlobalServer(kGradientServerID));
  if (!server || !dialogs_.EditGradient) return;
  const int32_t old = FillIndexOfKind(PublishedInt(kFillProp), kGradientRef);
  const int32_t index = std::max(old, 0);
  // Index 0 stands both for the first gradient and for a fill that is no gradient; the library
  // page opens in either case.
  const int32_t edited = EditGradientAt(*server, index, index <= 0);
  // For a fill that is no gradient, old is still -1, so an accepted gradient at index 0 counts as
  // a change.
  if (edited < 0 || edited == old) return;
  const int32_t id = server->GetItemID(edited);
  if (id > -1) SubmitIntProperty(kFillProp, kGradientRef | id);
}

bool TUniColorActionEngine::EditGradient(int32_t& fill) {
  auto* server = dynamic_cast<TGlobalGradientServer*>(context_.GlobalServer(kGradientServerID));
  if (!server || !dialogs_.EditGradient) return false;
  const int32_t edited = EditGradientAt(*server, FillIndexOfKind(fill, kGradientRef), true);
  if (edited < 0) return false;
  fill = kGradientRef | edited;
  return true;
}

void TUniColorActionEngine::PickFillTexture() {
  if (!dialogs_.PickTexture) return;
  auto* server = dynamic_cast<IDynamicServer*>(context_.GlobalServer(kTextureServerID));
  const int32_t old = FillIndexOfKind(PublishedInt(kFillProp), kTextureRef);
  // The present texture goes in without kChoiceRefFlag, which marks it as an active index and not
  // a catalogue one.
  int32_t selection = old >= 0 && server ? old : -1;
  if (dialogs_.BeforeDialog) dialogs_.BeforeDialog();
  if (!dialogs_.PickTexture(selection) || !server || selection < 0) return;
  // A catalogue entry joins the document's textures; an entry without the
  // catalogue flag (the dialog gave back what it was given) is already an
  // active texture.
  const int32_t active =
      (selection & kChoiceRefFlag) != 0 ? server->ActivateChoice(selection & kNoItemRef) : selection & kNoItemRef;
  if (active < 0 || active > kLastColorRef || active == old) return;
  SubmitIntProperty(kFillProp, kTextureRef | active);
}

bool TUniColorActionEngine::PickPaletteColor(int32_t& fill) {
  IUniColorServer* server = UniColorServerOf(context_.GlobalColorServer());
  if (!server || !dialogs_.EditColor) return false;
  // The unsigned shift gives a negative fill the top byte 255, so it counts as none, as does
  // $10FF8000 with 16. A fill such as $05000001 passes here but is turned into -1 two lines below.
  const int32_t old = (static_cast<uint32_t>(fill) >> 24) > 15 ? -1 : fill;
  int32_t palette = server->GetCurrentPaletteIndex();
  int32_t index = old >= 0 && old <= kLastColorRef ? old : -1;
  if (dialogs_.BeforeDialog) dialogs_.BeforeDialog();
  if (!dialogs_.EditColor(*server, palette, index)) return false;
  if (index == old || index > kLastColorRef || index < 0) return false;
  fill = index;
  return true;
}

bool TUniColorActionEngine::AddTextureFromFile(int32_t propertyID) {
  auto* server = dynamic_cast<IDynamicServer*>(context_.GlobalServer(kTextureServerID));
  if (!server || !dialogs_.SelectImageFile) return false;
  if (dialogs_.BeforeDialog) dialogs_.BeforeDialog();
  const std::string fileName = dialogs_.SelectImageFile();
  std::error_code error;
  // The error_code overload makes a path that cannot be examined return false where the other
  // would throw.
  if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error)) return false;
  const int32_t active = ActivateTextureFile(*server, fileName);
  if (active < 0 || active > kLastColorRef) return false;
  SubmitIntProperty(propertyID, kTextureRef | active);
  return true;
}

void TUniColorActionEngine::TurnGradient() {
  float angle = 0.0f;
  if (!EditedGradientAngle(angle)) return;
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  // A quarter turn is added, then full turns are taken off while the angle exceeds 2 pi: 1.75 pi
  // becomes 2.25 pi and ends as 0.25 pi.
  angle += std::numbers::pi_v<float> / 2.0f;
  while (angle > kTurn) angle -= kTurn;
  SubmitPropertyCmd(std::make_unique<TDataFloat>(kGradientAngleProp, angle));
}

void TUniColorActionEngine::ResetGradient() {
  float angle = 0.0f;
  // The angle is read only to learn whether it is published; its value plays no part in the reset.
  if (!EditedGradientAngle(angle)) return;
  SubmitPropertyCmd(std::make_unique<TDataFloat>(kGradientAngleProp, 0.0f));
}

}  // namespace zn
