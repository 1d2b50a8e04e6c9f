#pragma once
// What the output commands and dialogs take from the program they run in:
// the folders the output road writes to and reads from, the spooler
// programs the user chose, the process start, the user's message boxes, and
// the drawer of the previews' dimension lines.
// The program builds one from its path table and user settings each time a
// command runs, so a setting changed meanwhile counts; tests build one on
// temporary folders with recording functions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "output/cutting/cut_messages.h"
#include "output/printing/preview_dimension.h"

class QWidget;

namespace zn {

class TWorkSpace;

enum class TOutputMessageKind { Information, Warning, Error };

struct TOutputFolders {
  // Folders end with a separator; empty when the program cannot tell.
  std::string CutSpool;    // spool files and the cut spooler's settings file
  std::string RipJobs;     // RIP jobs for the RIP spooler
  std::string RipDrivers;  // RIP printer description files
  std::string CmykTable;   // the print preview's CMYK lookup table (a file)
  std::string CutJobs;     // where the cut file manager saves and loads cut jobs
};

// The user settings that name the spool folders and the spooler programs,
// named in the messages that tell the user what to set.
inline constexpr char kOutputSettingsPage[] = "Edit User Settings > Output";
inline constexpr char kCutSpoolFolderCaption[] = "Cut Spool Folder";
inline constexpr char kRipJobFolderCaption[] = "RIP Job Folder";
inline constexpr char kCutSpoolerCaption[] = "Cut Spooler Program";
inline constexpr char kRipSpoolerCaption[] = "RIP Spooler Program";

struct TOutputServices {
  TOutputFolders Folders;
  // Absolute paths of the spooler programs; empty when none is set up.
  std::string CutSpooler;
  std::string RipSpooler;
  // Starts Program with Arguments, one argument each, never through a
  // shell, without waiting; false with Error. Empty: nothing can start.
  std::function<bool(const std::string& program, const std::vector<std::string>& arguments, std::string& error)>
      StartProgram;
  // Shows Text in a message box. Empty: the text is dropped.
  std::function<void(const std::string& text, TOutputMessageKind kind)> ShowMessage;
  // The program's cursor CursorID (101 .. 322) on Widget. Empty: Qt's
  // cursors stay.
  std::function<void(QWidget& widget, int16_t cursorID)> SetCursor;

  // Draws the previews' dimension lines. Null: the previews show none.
  std::shared_ptr<IPreviewDimensionDrawer> Dimensions;
  // The units the dialogs, rulers and captions write lengths in. Null:
  // millimetres.
  TWorkSpace* WorkSpace = nullptr;
  TWorkSpace& Units() const;

  void Tell(const std::string& text, TOutputMessageKind kind = TOutputMessageKind::Error) const {
    if (ShowMessage) ShowMessage(text, kind);
  }
};

// The cut code's failures shown through a services record, which must
// outlive it.
class TOutputCutMessages final : public ICutMessages {
 public:
  explicit TOutputCutMessages(const TOutputServices& services) : services_(services) {}
  void ShowError(std::string_view text) override { services_.Tell(std::string(text)); }

 private:
  const TOutputServices& services_;
};

// The two spoolers: the cut spooler drives the vinyl cutter, the RIP
// spooler the RIP printer.
enum class TSpoolerKind { Cut, Rip };

// Hands Files (written into Folder) to the spooler of Kind. True when it
// started. Otherwise the files stay where they are and the user is told
// where they are and which setting names the spooler: as information when
// none is set up, as an error when it would not start.
bool HandToSpooler(const TOutputServices& services, TSpoolerKind kind, const std::vector<std::string>& files,
                   const std::string& folder);
// Starts the spooler of Kind without files (the spooler commands); the user
// is told when it is not set up or does not start.
bool StartSpooler(const TOutputServices& services, TSpoolerKind kind);

}  // namespace zn
