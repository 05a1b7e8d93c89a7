// Readers of outside bytes in the system layer: the shutdown marker file,
// the XDG user-dirs file, whole-file and line reads, file patterns, link
// files of places and stored shell locations. The first byte picks the reader.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "vorn/shell/vorn_shellpath.h"
#include "vorn/shell/vorn_shellpathentry.h"
#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_filehandle.h"
#include "vorn/system/vorn_shutdownchecker.h"
#include "vorn/system/vorn_wildcardlist.h"

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() {
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("fuzz_vorn_system_" + std::to_string(::getpid()));
        fs::create_directories(made / "config");
        ::setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
        return made;
    }();
    return folder;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
        case 0: {
            const fs::path marker = scratch() / "shutdown_check.txt";
            writeFile(marker, bytes);
            vorn::ShutdownChecker::setFilePath(vorn::fromFsPath(marker));
            vorn::ShutdownChecker::setShutdownOK();  // reads, prunes and rewrites the file
            break;
        }
        case 1:
            writeFile(scratch() / "config" / "user-dirs.dirs", bytes);
            vorn::xdgUserDirectory("XDG_DOCUMENTS_DIR", "Documents");
            break;
        case 2: {
            const fs::path file = scratch() / "data";
            writeFile(file, bytes);
            std::vector<std::uint8_t> read;
            vorn::readFileBytes(vorn::fromFsPath(file), read);
            vorn::readLines(vorn::fromFsPath(file));
            vorn::readTextFileUtf8(vorn::fromFsPath(file));
            break;
        }
        case 3: {
            const std::size_t split = bytes.find('\n');
            const vorn::String pattern = vorn::String::fromUtf8(bytes.substr(0, split));
            const vorn::String name =
                split == std::string::npos ? vorn::String() : vorn::String::fromUtf8(bytes.substr(split + 1));
            vorn::WildcardList(pattern).matches(name);
            break;
        }
        case 4: {
            const fs::path link = scratch() / "place.desktop";
            writeFile(link, bytes);
            vorn::ShellPathEntry entry;
            vorn::resolveShortcut(entry, vorn::fromFsPath(link));
            break;
        }
        default: {
            vorn::ShellItemIdList ids;
            std::size_t start = 0;
            while (start <= bytes.size() && ids.size() < 64) {
                std::size_t end = bytes.find('\0', start);
                if (end == std::string::npos) {
                    end = bytes.size();
                }
                ids.push_back(vorn::String::fromUtf8(bytes.substr(start, end - start)));
                start = end + 1;
            }
            vorn::ShellNode::fromItemIdList(ids);
            break;
        }
    }
    return 0;
}
