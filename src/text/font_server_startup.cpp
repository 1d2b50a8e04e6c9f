/*
 * Assembles the process's font server and publishes it to the property system and the global
 * server registry. InstallFontServer works in a fixed order: folders and modules first, then the
 * library, the catalogue and the lookups that read them. The symbol font ID it finds stays in a
 * file-level variable, from which the two query functions at the end answer.
 */
#include "text/font_server_startup.h"

#include "foundation/resources/sys_paths.h"
#include "text/font_obj_3d.h"
#include "text/font_sig.h"
#include "text/kern_utils.h"
#include "text/font_painters.h"
#include "text/font_path.h"
#include "text/font_prop_formatter.h"
#include "text/text_state.h"

namespace zn {
namespace {

constexpr int32_t kSysPathFontDir = 13;
constexpr int32_t kSysPathFontCacheDir = 14;

int32_t gDefaultSymbolFontID = 0;

// Stateless services, alive for the whole process.
TFontSignatures gSignatures;
TOpticalKernerImpl gOpticalKerner;

}  // namespace

TRef<TFontObjServer> InstallFontServer(IPropRegistry& props, TGlobalServerRegistry& servers, TFontProgress progress,
                                       void* form) {
  auto server = MakeRef<TFontObjServer>();
  server->CacheFolder = GetSysPath(kSysPathFontCacheDir);
  server->FontFolder = GetSysPath(kSysPathFontDir);
  server->LibraryFolder = FontPath(kFontPathLibrary);
  server->Load3DFont = Load3DFontFile;
  server->Signatures = &gSignatures;
  SetOpticalKerner(&gOpticalKerner);
  // The library comes first, so that its families are in the host's list when LoadFonts reads it.
  server->InstallFontLibrary(progress, form);
  server->LoadFonts(progress, form);
  server->PrefetchSignatures();
  // Needs the loaded catalogue. Without this face or an alias it gives the last symbol font, and
  // without symbol fonts a text font.
  gDefaultSymbolFontID = server->FindSymbolFont(kDefaultSymbolFace);

  RegisterFontPickLists(props, *server);
  servers.AddServer(TRef<IGlobalServer>(server));
  return server;
}

void RegisterFontPickLists(IPropRegistry& props, TFontObjServer& server) {
  const TRef<IDynamicServer> items(static_cast<IDynamicServer*>(&server));
  props.RegisterPainter(kFontPainterID, MakeRef<TFontBigPainter>(items, kFontPainterRows, kFontPainterColumns));
  props.RegisterPainter(kSymbolFontPainterID,
                        MakeRef<TFontSmallPainter>(items, kSymbolFontPainterRows, kFontPainterColumns));
  props.RegisterFormatter(kFontFormatterID, MakeRef<TFont_PropFormatter>(items));
  props.SetPropertyPainters(kFontDataID, kFontPainterID, kFontPainterID, kFontManagerActionID);
  props.SetPropertyPainters(kDefaultFontSettingID, kFontPainterID, kFontPainterID, kFontManagerActionID);
  props.SetPropertyPainters(kSymbolFontDataID, kSymbolFontPainterID, kSymbolFontPainterID, 0);
}

int32_t DefaultSymbolFontID() { return gDefaultSymbolFontID; }

int32_t CurrentSymbolFontRef() {
  const TTextState* state = TextState();
  // 0 in the text state means no choice, so it falls back just as a null state does.
  return state && state->SymbolFontRef() != 0 ? state->SymbolFontRef() : gDefaultSymbolFontID;
}

}  // namespace zn
