#pragma once
// One game process per data folder. Two processes on one folder would each read the saved files,
// change them and write them back, so the changes of one (a counter, a purchase) would be lost.
//
// The process that comes first holds an advisory lock (flock) on the data folder until it ends;
// the kernel drops the lock however the process ends, so a crash never leaves a stale lock. The
// folder itself is locked rather than a file in it: the game deletes every file of the data folder
// when a player is reset, and a deleted lock file would let a second process in. The descriptor is
// closed on exec, so a program the game starts (a browser) never keeps the lock alive.
#include <string>

namespace app {

// The exit code of the desktop game and the headless runner when another process holds the folder.
inline constexpr int kExitDataFolderInUse = 3;

enum class FolderLock {
  kHeld,         // this process holds the folder now (also when it already did)
  kInUse,        // another process holds it
  kUnavailable,  // the folder cannot be opened, or its file system has no locks; `error` says why
};

// Locks an existing folder for the rest of this process's life.
FolderLock LockFolder(const std::string& folder, std::string& error);

}  // namespace app
