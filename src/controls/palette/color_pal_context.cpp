/*
 * Answers the palette's questions from the application state and the server registry. The standard
 * context keeps no data of its own and asks anew on each call, so a change of document shows at
 * the next one. A missing state, registry or document comes back as null, 0 or false. The choice
 * of document colours is a separate process-wide flag.
 */
#include "controls/palette/color_pal_context.h"

#include "app/app_state.h"
#include "document/app_state.h"
#include "document/link_document.h"
#include "document/zn_document.h"
#include "foundation/resources/global_server.h"
#include "foundation/resources/global_server_registry.h"
#include "text/text_state.h"
#include "resources/colour/local_colour_server.h"
#include "resources/colour/uni_color_server.h"

namespace zn {
namespace {

bool gShowDocumentColors = false;

class TStandardColorPalContext final : public IColorPalContext {
 public:
  bool HasActiveDocument() override { return Document() != nullptr; }
  int32_t SelectionCount() override {
    TAppState* state = State();
    if (!state || !state->GetActiveDocument()) return 0;
    IznLinkSelMan* selection = state->GetSelection();
    return selection ? selection->GetCount() : 0;
  }
  TLocalUniColorServer* ActiveColorServer() override {
    // The server outlives the call: the document holds it.
    return Document() ? GetActiveColorServer().get() : nullptr;
  }
  IznLinkObj* ActiveDocumentLink() override { return Document(); }
  IGlobalServer* GlobalColorServer() override {
    TGlobalServerRegistry* registry = GlobalServerRegistry();
    // The pointer is borrowed: the reference returned by FindServer ends with this statement, so
    // callers should not keep the result.
    return registry ? registry->FindServer(kColorServerID).get() : nullptr;
  }
  TFillStyle* DefaultFillStyle() override { return CurrentFillStyle(); }

 private:
  // Null also when the application state is of another type, which then reads as no active
  // document.
  static TAppState* State() { return dynamic_cast<TAppState*>(AppState()); }
  static TZnDocument* Document() {
    TAppState* state = State();
    return state ? state->GetActiveDocument() : nullptr;
  }
};

}  // namespace

IGlobalServer* IColorPalContext::GlobalServer(int32_t serverID) {
  TGlobalServerRegistry* registry = GlobalServerRegistry();
  return registry ? registry->FindServer(serverID).get() : nullptr;
}

IColorPalContext& StandardColorPalContext() {
  // Built on the first call and shared by all later ones.
  static TStandardColorPalContext context;
  return context;
}

// A dynamic_cast of null gives null, so callers may pass a server lookup's result unchecked.
IUniColorServer* UniColorServerOf(IGlobalServer* server) { return dynamic_cast<IUniColorServer*>(server); }

bool ShowDocumentColors() { return gShowDocumentColors; }
void SetShowDocumentColors(bool value) { gShowDocumentColors = value; }

}  // namespace zn
