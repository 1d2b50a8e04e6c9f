/*
 * Starts the external spooler programs and turns a failed start into one message for the user.
 * Both public functions go through Launch, which yields only the reason; they add the hint about
 * the setting, and for a job also the folder that holds it. The spooler kind picks the texts and
 * the program path, and an empty path makes the message information instead of an error.
 */
#include "output/output_services.h"

#include "foundation/text/work_space.h"

namespace zn {
namespace {

struct TSpoolerTexts {
  const char* Name;     // "cut spooler"
  const char* Job;      // "cut job"
  const char* Setting;  // the user setting that names the program
};

// The pointers refer to string literals and constants, so the returned record can be copied and
// kept freely. Any kind other than Cut gets the RIP texts, the same split ProgramOf makes.
TSpoolerTexts TextsOf(TSpoolerKind kind) {
  if (kind == TSpoolerKind::Cut) return {"cut spooler", "cut job", kCutSpoolerCaption};
  return {"RIP spooler", "RIP job", kRipSpoolerCaption};
}

const std::string& ProgramOf(const TOutputServices& services, TSpoolerKind kind) {
  return kind == TSpoolerKind::Cut ? services.CutSpooler : services.RipSpooler;
}

std::string SettingHint(const TSpoolerTexts& texts) {
  return std::string("To start a ") + texts.Name + ", set \"" + texts.Setting + "\" under " + kOutputSettingsPage +
         " to its program.";
}

// Starts the spooler; on failure the reason, without the hint.
bool Launch(const TOutputServices& services, TSpoolerKind kind, const std::vector<std::string>& files,
            std::string& error) {
  const TSpoolerTexts texts = TextsOf(kind);
  const std::string& program = ProgramOf(services, kind);
  if (program.empty()) {
    error = std::string("No ") + texts.Name + " program is set up.";
    return false;
  }
  std::string why;
  // Without a StartProgram function this counts as a failed start with an empty reason, so the
  // message below ends after "cannot be started" with no colon.
  if (services.StartProgram && services.StartProgram(program, files, why)) return true;
  error = "The " + std::string(texts.Name) + " " + program + " cannot be started" + (why.empty() ? "" : ": " + why) +
          ".";
  return false;
}

}  // namespace

bool HandToSpooler(const TOutputServices& services, TSpoolerKind kind, const std::vector<std::string>& files,
                   const std::string& folder) {
  std::string error;
  if (Launch(services, kind, files, error)) return true;
  const TSpoolerTexts texts = TextsOf(kind);
  const bool notSetUp = ProgramOf(services, kind).empty();
  // Without a program this reads: The cut job was saved in <folder>. No cut spooler program is set
  // up. To start a cut spooler, set "Cut Spooler Program" under Edit User Settings > Output to its
  // program.
  services.Tell("The " + std::string(texts.Job) + " was saved in " + folder + ". " + error + " " + SettingHint(texts),
                notSetUp ? TOutputMessageKind::Information : TOutputMessageKind::Error);
  return false;
}

bool StartSpooler(const TOutputServices& services, TSpoolerKind kind) {
  std::string error;
  if (Launch(services, kind, {}, error)) return true;
  services.Tell(error + " " + SettingHint(TextsOf(kind)),
                ProgramOf(services, kind).empty() ? TOutputMessageKind::Information : TOutputMessageKind::Error);
  return false;
}

TWorkSpace& TOutputServices::Units() const {
  // Rulers cache their steps in it, so the fallback cannot be const.
  static TWorkSpace millimetres;
  // The fallback is one static object shared by all services records without a WorkSpace, so a
  // change made through the returned reference shows in each of them.
  return WorkSpace ? *WorkSpace : millimetres;
}

}  // namespace zn
