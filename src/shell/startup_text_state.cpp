#include <QFont>

#include "document/file/file_font_service.h"
#include "document/zn_document.h"
#include "shell/property_fields.h"
#include "shell/shell_context.h"
#include "shell/shell_text_host.h"
#include "shell/startup_registrations.h"
#include "text/doc_file_fonts.h"
#include "text/font_obj_ttf.h"
#include "text/font_server_startup.h"
#include "text/local_font_server.h"
#include "text/spelling/spell_checker.h"
#include "text/text_state.h"

namespace zn {
namespace {

// The font pick lists: painter 111 the big list, 110 the small one;
// formatter 120; action 500360 opens the font dialog.
constexpr TPropertyFields kFontFields[] = {
    {.PropID = 10177, .ContentID = 111, .FormatID = 120, .ActionID = 500360},
    {.PropID = 100393, .ContentID = 110, .FormatID = 120},
};
constexpr TPropertyFields kDefaultFontSettingFields[] = {
    {.PropID = kDefaultFontSetting, .ContentID = 111, .FormatID = 120, .ActionID = 500360},
};

// Fill and line of new text: the built-in black; the line 2 pixels at 96
// per inch, in millimetres.
constexpr int32_t kBlackFillReference = 0x10000000;
constexpr int32_t kFillColorSlot = 0;
constexpr float kDefaultLineWidth = 0.52916664f;

// The compact face of property editors, which sit in narrow rows.
constexpr char kEditorFontFamily[] = "Arial";
constexpr int kEditorFontPointSize = 8;

void SetEditorFont(QFont& font) {
  font.setFamily(kEditorFontFamily);
  font.setPointSize(kEditorFontPointSize);
}

// Hands the font server's progress phases (start, step, end) to the
// splash's progress line, whose kinds are numbered the same way.
void ForwardFontProgress(void* form, int32_t phase, const std::string& text, int32_t percent) {
  const auto& line = static_cast<const TShellContext*>(form)->OnProgressLine;
  if (line) line(phase, percent, text);
}

// A new document's font list starts with the default font.
void SetNewDocumentDefaultFont(TLocalServer& fonts) {
  if (auto* local = dynamic_cast<TLocalFontServer*>(&fonts)) local->SetDefaultFont();
}

}  // namespace

void RegisterFontPropertyFields(TShellContext& context) {
  ApplyPropertyFields(context.GlobalProps(), kFontFields);
  context.Settings.ApplyDefaultFont();
  ApplyPropertyFields(context.Settings.Registry(), kDefaultFontSettingFields);
}

void RegisterTextState(TShellContext& context) {
  // A second run replaces the default font object with a new one.
  FreeTextState();
  TTextState& state = CreateTextState(TZNFontObjTTF::Create(kDefaultFaceName, 0));
  if (!context.TextHost) context.TextHost = std::make_unique<TShellTextHost>(context);
  context.EditorFont = SetEditorFont;
  state.SetUiHost(context.TextHost.get());
  state.DefaultTextStyle().SetIntVar(0, 0);
  state.DefaultTextStyle().SetFloatVar(1, kDefaultTextSize);
  TFillStyle& fill = state.DefaultFillStyle();
  fill.SetParam(kFillColorSlot, kBlackFillReference);
  fill.SetParam(kLineColorSlot, kBlackFillReference);
  fill.SetParamFloat(kLineWidthSlot, kDefaultLineWidth);
}

void RegisterSpellChecker(TShellContext& context) {
  // The shipped dictionary and hyphenation patterns, by the program's paths;
  // a missing file leaves that part out (every word then counts as known).
  CreateSpellChecker(context.Paths);
}

void RegisterFontServer(TShellContext& context) {
  const TRef<TFontObjServer> server =
      InstallFontServer(context.GlobalProps(), context.Servers, ForwardFontProgress, &context);
  // The default-font setting picks from the same lists.
  RegisterFontPickLists(context.Settings.Registry(), *server);
  SetNewDocumentFontSetup(SetNewDocumentDefaultFont);
  context.Fonts = server.get();
  // Document files carry their fonts through the font server.
  DocFileFontService().Fonts = server.get();
  SetFileFontService(&DocFileFontService());
  context.GlobalProps().IndexPainters();
  context.Settings.Registry().IndexPainters();
}

}  // namespace zn
