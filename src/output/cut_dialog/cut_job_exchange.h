#pragma once
// What the cut file manager exchanges with the outside: cut job files
// (".CutJob"), the spool file of one tile and the vinyl usage report.
#include <string>

#include "foundation/release_obj.h"

namespace zn {

class ICutMessages;
class TCutMaker;
class TWorkSpace;

inline constexpr char kCutJobFilter[] = "Cut Job (*.Cutjob)|*.CutJob";
inline constexpr char kOpenCutJobTitle[] = "Open Cut Job";
inline constexpr char kSaveCutJobTitle[] = "Save Cut Job";
inline constexpr char kUsageReportHeading[] = "Color\tTotal Length\tRequired Width";

// The file name the save dialog proposes for a job named Source: the name
// with its extension replaced by ".CutJob".
std::string ProposedCutJobName(const std::string& sourceName);

// A new cut maker holding the job of File, or null (the reason shown
// through Messages) when it cannot be read or is no cut job. The caller's
// job stays as it was.
TRef<TCutMaker> LoadCutJob(const std::string& fileName, ICutMessages* messages);

// Writes the spool file of the viewer's current tile into the spool folder
// under a name of its own and advances the spooler's job counter. False
// (nothing written) without a current tile with geometry, or when the file
// could not be written (the reason shown).
bool WriteCurrentTileSpoolFile(TCutMaker& maker);

// Per colour that is cut and has output tiles: its name, the total length
// of its tiles and the widest tile, lengths in the user's unit. Lines end
// with a line break; the heading comes first. Empty without a job.
std::string BuildUsageReport(const TCutMaker& maker, const TWorkSpace& workSpace);

}  // namespace zn
