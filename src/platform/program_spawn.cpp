#include "platform/program_spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace zn {

namespace {

// The started program's process id, or 0 with Error set.
pid_t Start(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
  if (program.empty() || program.front() != '/') {
    error = "Not an absolute program path: \"" + program + "\"";
    return 0;
  }
  std::vector<std::string> args;
  args.reserve(arguments.size() + 1);
  args.push_back(program);
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The program starts with no signal blocked or ignored, whatever this
  // process's threads have set up for themselves.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  // glibc reports a program that cannot be executed here, not in the child.
  const int result = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (result != 0) {
    error = "Cannot start " + program + ": " + std::strerror(result);
    return 0;
  }
  return pid;
}

void Reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool SpawnProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
  const pid_t pid = Start(program, arguments, error);
  if (pid == 0) return false;
  // Collects the exit status whenever the program ends, so it leaves no
  // zombie behind; nobody waits for it otherwise.
  std::thread([pid] { Reap(pid); }).detach();
  return true;
}

bool RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
  const pid_t pid = Start(program, arguments, error);
  if (pid == 0) return false;
  Reap(pid);
  return true;
}

std::string FindProgramInPath(const std::vector<std::string>& names) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  for (const std::string& name : names) {
    const std::string_view folders(path);
    for (size_t start = 0; start <= folders.size();) {
      const size_t end = std::min(folders.find(':', start), folders.size());
      const std::string folder(folders.substr(start, end - start));
      start = end + 1;
      if (folder.empty() || folder.front() != '/') continue;
      const std::string candidate = folder + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return {};
}

}  // namespace zn
