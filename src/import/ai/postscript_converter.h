#pragma once
// The external PostScript-to-PDF converter that EPS and PostScript imports
// may run first: Ghostscript ("gs"). It is started with a fixed argument
// list (never through a shell), reads only the named source, writes only
// the named target, and is stopped when it runs past its time.
#include <memory>
#include <string>

namespace zn {

class IPostScriptConverter {
 public:
  virtual ~IPostScriptConverter() = default;
  // The converter program is there to be started.
  virtual bool Available() const = 0;
  // Converts Source into the PDF file Target. True when Target exists
  // afterwards; the converter's exit code is not trusted either way.
  virtual bool ConvertToPdf(const std::string& source, const std::string& target) = 0;
};

inline constexpr int kGhostscriptTimeoutMs = 120000;

// Program: the converter's path; empty looks for "gs" on the search path.
std::unique_ptr<IPostScriptConverter> MakeGhostscriptConverter(std::string program = {},
                                                               int timeoutMs = kGhostscriptTimeoutMs);

}  // namespace zn
