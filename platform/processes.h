// Which process this is, and whether another one still runs: a process is named by its id
// and the moment it started, so an id the system has given to a new process since does not
// count as the old one.
#pragma once

#include <cstdint>

struct ProcessStamp {
  std::int64_t id = 0;
  // When it started, in the system's own units (clock ticks since boot from /proc on Linux;
  // the creation FILETIME on Windows); 0 where the system does not say.
  std::uint64_t started = 0;
};

// This process (getpid; GetCurrentProcessId and GetProcessTimes).
ProcessStamp currentProcess();

// Whether the process is still running: its id is in use (kill(id, 0); OpenProcess and
// GetExitCodeProcess) and, where both are known, it started at `started`.
bool processRunning(const ProcessStamp &process);

// Gives the calling thread less of the processor than the others of the process when they
// compete (a nice value of 10 for the thread on Linux; THREAD_PRIORITY_BELOW_NORMAL): work in
// the background yields to the thread that takes the keys.
void lowerThreadPriority();
