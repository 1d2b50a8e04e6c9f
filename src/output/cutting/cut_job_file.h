#pragma once
// Cut manager files on disk (".CutJob"). Saving replaces the file whole or
// not at all (temporary file + rename); loading reads the whole file first.
// Both tell the user through Messages (when given) why they failed.
#include <string>

namespace zn {

class ICutMessages;
class TCutMaker;

inline constexpr char kCutJobFileExtension[] = ".CutJob";

// False (message shown, any earlier file kept) when the file cannot be
// written or the maker holds no job.
bool SaveCutJobFile(const TCutMaker& maker, const std::string& fileName, ICutMessages* messages);
// False (message shown) when the file cannot be read or holds no cut job,
// or the maker belongs to a document.
bool LoadCutJobFile(TCutMaker& maker, const std::string& fileName, ICutMessages* messages);

}  // namespace zn
