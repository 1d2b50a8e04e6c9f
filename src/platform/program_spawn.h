#pragma once
// Starting a helper program: the program's absolute path and its arguments
// go to the system as an argument vector, never through a shell, so no
// blank, quote or other character in a path or argument can start anything
// else. SpawnProgram lets the program run on its own (its exit status is
// collected in the background); RunProgramAndWait returns when it ends.
#include <string>
#include <vector>

namespace zn {

// Starts Program with Arguments (argv[0] is Program). True when it started;
// false with Error saying why otherwise (not an absolute path, not an
// executable file, the start failed).
bool SpawnProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error);
// Starts Program as above and waits until it has ended; false with Error when
// it could not start.
bool RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments, std::string& error);
// The absolute path of the first of Names that is an executable file in a
// folder of PATH; empty when none is.
std::string FindProgramInPath(const std::vector<std::string>& names);

}  // namespace zn
