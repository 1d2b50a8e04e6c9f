#pragma once
// The document editor's user settings command (action 500281) and its
// document information commands (actions 500308, 500309 and 500321, which
// open the job information dialog on its information, statistics or
// security page), bound to the shell's dialogs, modal over the window
// Parent gives.
#include <cstdint>
#include <functional>

#include "foundation/release_obj.h"

class QFont;
class QWidget;

namespace zn {

class IHelpDesk;
class IIconResources;
class TDocEditor;
class TSysPaths;
class TUserSettings;
class TWorkSpace;
class TZnDocument;
class TznDocInfo;

inline constexpr int32_t kActEditUserSettings = 500281;
inline constexpr int32_t kActDocumentInfo = 500308;
inline constexpr int32_t kActDocumentStatistics = 500309;
inline constexpr int32_t kActDocumentSecurity = 500321;
// System paths of the customer folder and of the program's data folder (the
// default invoice template).
inline constexpr int32_t kCustomerFolderPath = 22;
inline constexpr int32_t kProgramDataPath = 5;

// Settings, Paths, Units (in which the settings' lengths are read and
// written), Icons (the pictures of the settings pages) and Help (the
// dialogs' help buttons; these three may be null) must outlive the editor's
// bindings. EditorFont (may be unset) dresses the settings' editors.
void BindInfoDialogCommands(TDocEditor& editor, TUserSettings& settings, const TSysPaths& paths, TWorkSpace* units,
                            const IIconResources* icons, IHelpDesk* help, std::function<QWidget*()> parent,
                            std::function<void(QFont&)> editorFont);

// Gives Doc the edited job information; a change marks the document as
// unsaved, so that closing it asks to save. False when nothing changed.
bool TakeEditedDocInfo(TZnDocument& doc, const TRef<TznDocInfo>& edited);

}  // namespace zn
