/*
 * Carries out the requests of a text object in edit by passing them to the services in the shell
 * context. Captions, property lists and the clipboard are forwarded directly, while the two
 * questions open modal dialogs and return nothing when the user cancels. The members of the
 * context are read at each call, so the host can exist before the tool manager and the fly-out
 * callback are set.
 */
#include "shell/shell_text_host.h"

#include <QInputDialog>
#include <QString>

#include "app/clipboard/global_clipboard.h"
#include "foundation/commands/property_orical.h"
#include "foundation/text/work_space.h"
#include "framework/tools/tool_man.h"
#include "shell/help/shell_help_desk.h"
#include "shell/shell_context.h"
#include "text/numbering/bullet_number_form.h"

namespace zn {

void TShellTextHost::InvalidateProps() { context_.Oracle.Invalidate(); }

std::string TShellTextHost::GetDynamicCaption(int32_t index) { return context_.Captions.GetCaption(index); }

void TShellTextHost::SetDynamicCaption(int32_t index, const std::string& text) {
  context_.Captions.SetCaption(index, text);
}

void TShellTextHost::SetPropItems(int32_t propID, const std::vector<std::string>& items) {
  // Items for a property that is not registered are dropped without notice.
  if (TProperty* prop = context_.GlobalProps().FindProp(propID)) prop->Items = items;
}

bool TShellTextHost::PopupFlyout(int32_t toolID) {
  if (!context_.PopupFlyout) return false;
  // The fly-out's entries show the captions just set and what applies to
  // the characters the click selected: a change of what applies while the
  // fly-out shows would close it.
  if (context_.RepublishNow) context_.RepublishNow();
  // Runs after the republishing so that the tools are updated from the new values before the
  // fly-out opens.
  if (context_.ToolMan) context_.ToolMan->UpdateAllTools();
  // No point is given, so the callback set by TShellToolGui places the fly-out beside the mouse
  // pointer.
  return context_.PopupFlyout(toolID, std::nullopt);
}

std::optional<int32_t> TShellTextHost::AskBulletStart(TBulletNumberSettings& settings) {
  TBulletNumberForm form(settings, context_.Help.get(), context_.MainForm);
  form.LoadSettings();
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.StartNumber();
}

std::optional<float> TShellTextHost::AskLength(const std::string& title, const std::string& prompt) {
  bool ok = false;
  const QString text = QInputDialog::getText(context_.MainForm, QString::fromStdString(title),
                                             QString::fromStdString(prompt), QLineEdit::Normal, {}, &ok);
  double value = 0;
  // Cancelling and entering text that is no length give the same empty result. The text goes
  // through the work space's parser as typed.
  if (!ok || !context_.WorkSpace.ParseLength(text.toStdString(), value)) return std::nullopt;
  return static_cast<float>(value);
}

// Can be null, as the context's clipboard pointer may be.
ITextClipboard* TShellTextHost::TextClipboard() { return context_.Clipboard; }

}  // namespace zn
