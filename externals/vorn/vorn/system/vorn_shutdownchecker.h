#pragma once

#include <cstdint>
#include <string>

#include "vorn/base/vorn_stringlist.h"
#include "vorn/system/vorn_filehandle.h"

namespace vorn {

// Tells at start-up whether an earlier run ended without an orderly exit.
// Each running instance is one line (its identifier) of the marker file and
// holds an flock on "instance-<id>.lock" beside it for its whole life; the
// lock vanishes with the process, crash included. A line whose lock nobody
// holds belongs to an instance that died. Process-wide, GUI thread only.
class ShutdownChecker {
public:
    static void setFilePath(const vorn::String& path);
    // Throws std::runtime_error when no path was set.
    static vorn::String filePath();

    // Opens the marker file exclusively, retrying 100 times 20 ms apart.
    static bool openFile(vorn::TFileStream& stream);

    static void registerInstance() { registerOrReport(false); }
    static void setShutdownOK() { registerOrReport(true); }
    // True when no unclean exit was found; computed once per process.
    static bool wasShutdownOK();

    // The lock file of an instance identifier.
    static vorn::String lockPath(const std::string& instanceId);

private:
    static void registerOrReport(bool shutdownOK);
    static bool createInstanceLock();
    static void releaseInstanceLock();
    static vorn::String readText(vorn::TFileStream& stream);
    static void removeLines(vorn::TFileStream& stream, const vorn::StringList& ids);
    static bool checkInstances(vorn::TFileStream& stream);
    static bool instanceAlive(const vorn::String& id);
};

}  // namespace vorn
