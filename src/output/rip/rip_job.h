#pragma once
// A job for the RIP spooler, written when the user accepts the "Send
// Artwork to RIP" dialog: the artwork as an output metafile (".rip", the
// format the program also reads back) and beside it the job's settings as
// an INI text (".RipJob", section "RipJob") that names the artwork file:
// the RIP printer, media width, copies, output method, job name and
// information, spot colours, underbase, crop marks and weed box, the scale,
// the crop and, with tiling, every tile in artwork millimetres. Both files
// are written under temporary names and renamed into place, so a spooler
// watching the folder never sees half a job.
#include <chrono>
#include <string>

namespace zn {

class TRipDialogModel;

inline constexpr char kRipJobExtension[] = ".RipJob";
inline constexpr char kRipArtworkExtension[] = ".rip";
inline constexpr char kRipJobSection[] = "RipJob";
inline constexpr char kRipTileSection[] = "Tiles";

// Writes the job of Model into Folder (created when missing) under a name
// made of Time and the job name. The settings file's path, or empty with
// Error saying why (nothing is left behind then).
std::string WriteRipJob(const TRipDialogModel& model, const std::string& folder,
                        std::chrono::system_clock::time_point time, std::string& error);

}  // namespace zn
