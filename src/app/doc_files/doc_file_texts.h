#pragma once
// The texts, filters and extensions the document file commands show and
// test: the messages are the program's own and stay as they are.
#include <string_view>

namespace zn {

inline constexpr char kDocumentExt[] = ".zdoc";
inline constexpr char kPageFileExt[] = ".zpage";
inline constexpr char kObjectFileExt[] = ".zlogo";
inline constexpr char kObjectFileExt3[] = ".zno3";
// Lower-cased extensions (LowerExtension) of documents and object files.
inline bool IsDocumentFile(std::string_view ext) { return ext == kDocumentExt || ext == kPageFileExt; }
inline bool IsObjectFile(std::string_view ext) { return ext == kObjectFileExt || ext == kObjectFileExt3; }
inline constexpr char kDocumentDefaultExt[] = ".zDoc";
inline constexpr char kObjectBackupExt[] = ".~zLogo";
inline constexpr char kLoadedBackupExt[] = ".bu.zDoc";

inline constexpr char kDocumentFilter[] = "Zantrel Document (*.zDoc)|*.zDoc";
inline constexpr char kObjectFilter[] = "Zantrel Objects (*.zLogo)|*.zLogo";
inline constexpr char kRecentFilter[] = "zDoc Files|*.zDoc";
inline constexpr char kBackupFilter[] = "Zantrel Backup (*.~zDoc)|*.~zDoc";
inline constexpr char kOlderFilter[] = "Zantrel Pro Files |*.zjb;*.znp;*.zno;*.bak;*.zcf";
// Everything the open command takes: documents, page files and object files.
inline constexpr char kOpenFilter[] =
    "Zantrel Files (*.zDoc;*.zPage;*.zLogo;*.zno3)|*.zDoc;*.zPage;*.zLogo;*.zno3|" "Zantrel Document (*.zDoc)|*.zDoc";

inline constexpr char kSaveAsTitle[] = "Save File As";
inline constexpr char kExtractTitle[] = "Extract File As";
inline constexpr char kTemplateTitle[] = "Open Document as Template..";
inline constexpr char kBackupTitle[] = "Select Backup file to Load..";
inline constexpr char kOpenTitle[] = "Open Document";
inline constexpr char kOlderTitle[] = "Open Older Version File";

inline constexpr char kAccessDenied[] = "Access Dennied!";
inline constexpr char kUnableToWrite[] = "Unable to write to file:\r";
inline constexpr char kUnableToSave[] = "Unable to Save File \r";
inline constexpr char kRevertPrompt[] = "Revert to last saved version of ";
inline constexpr char kTwoPagesNeeded[] = "You need at least 2 pages for this operation!";
// Asked before a changed document is closed.
inline constexpr char kSaveChangesPrompt[] = "Save changes to ";
inline constexpr char kPasswordCaption[] = "Protected Document";
inline constexpr char kPasswordPrompt[] = "Password for ";
inline constexpr char kUnableToOpen[] = "Unable to open file:\r";
inline constexpr char kQuickSaveFailed[] = "Quick save failed:\r";

}  // namespace zn
