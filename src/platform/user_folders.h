#pragma once
// Per-user folders the program writes into at run time. The installation
// folder is read-only and the shared temporary folder open to every user, so
// caches, logs and scratch files live under the user's own cache folder.
#include <filesystem>

namespace zn {

// The program's cache folder: $XDG_CACHE_HOME/CorvaneCorp/Zantrel, where a
// missing or relative XDG_CACHE_HOME means ~/.cache. The folder is not
// created. Throws std::runtime_error when the user has no home folder.
std::filesystem::path UserCacheFolder();

// Creates Folder with its missing parents; folders made here are accessible
// to their owner only. Throws std::filesystem::filesystem_error on failure.
void CreatePrivateFolder(const std::filesystem::path& folder);

}  // namespace zn
