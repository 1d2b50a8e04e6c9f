#pragma once
// Starting a helper program: the program's absolute path and its arguments
// go to the system as an argument vector, never through a shell, so no
// blank, quote or other character in a path or argument can start anything
// else. The program runs on its own; nobody waits for it (its exit status
// is collected in the background).
#include <string>
#include <vector>

namespace zn {

// Starts Program with Arguments (argv[0] is Program). True when it started;
// false with Error saying why otherwise (not an absolute path, not an
// executable file, the start failed).
bool SpawnProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error);

}  // namespace zn
