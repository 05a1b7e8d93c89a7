#pragma once

namespace quorrel {

// The simulator host's main routine: log, command line, the run. Returns 0
// after a completed simulation and -1 for invalid arguments; every other
// failure is an exception.
int quorrelMain(int argc, const char* const* argv);

// The program entry's handling: runs quorrelMain and turns an escaping
// exception into its type name and message (log and standard output) and -1.
int quorrelEntry(int argc, const char* const* argv);

}  // namespace quorrel
