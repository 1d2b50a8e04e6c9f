#include "shell/program_start.h"

int main(int argc, char** argv) { return zn::RunProgram(argc, argv, zn::DefaultProgramWindows()); }
