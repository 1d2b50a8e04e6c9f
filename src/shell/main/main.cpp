/*
 * Runs the program and turns an escaped standard exception into exit code 1.
 */
#include <cstdio>
#include <exception>

#include "shell/program_start.h"

int main(int argc, char** argv) {
  try {
    return zn::RunProgram(argc, argv, zn::DefaultProgramWindows());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zantrel: %s\n", e.what());
    return 1;
  }
}
