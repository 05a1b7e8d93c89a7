#include "simlink/simpipe.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_file.h"

namespace simlink {

namespace {

std::filesystem::path basePath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return std::filesystem::path(runtime) / "kestal";
    }
    return std::filesystem::path("/tmp") / ("kestal-" + std::to_string(::getuid()));
}

[[noreturn]] void refuseFolder(const std::filesystem::path& folder, const char* why) {
    throw vorn::Exception(vorn::tr("Unsafe pipe folder %0: %1").arg(vorn::String::fromUtf8(folder.string())).arg(why));
}

}  // namespace

std::filesystem::path pipeFolder() {
    const std::filesystem::path result = basePath();
    switch (vorn::makePrivateFolder(vorn::String::fromUtf8(result.string()))) {
        case vorn::PrivateFolder::Ok:
            return result;
        case vorn::PrivateFolder::SystemError:
            refuseFolder(result, std::strerror(errno));
        case vorn::PrivateFolder::NotAFolder:
            refuseFolder(result, "not a folder");
        case vorn::PrivateFolder::OtherOwner:
            refuseFolder(result, "owned by another user");
        case vorn::PrivateFolder::OpenToOthers:
            refuseFolder(result, "open to other users");
    }
    return result;
}

std::filesystem::path pipePath(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        throw vorn::Exception(vorn::tr("Invalid pipe name \"%0\"").arg(vorn::String::fromUtf8(name)));
    }
    std::filesystem::path result = pipeFolder() / name;
    if (result.native().size() >= sizeof(sockaddr_un::sun_path)) {
        throw vorn::Exception(vorn::tr("Pipe name too long: \"%0\"").arg(vorn::String::fromUtf8(name)));
    }
    return result;
}

void checkPeer(boost::asio::local::stream_protocol::socket& socket, std::optional<pid_t> expectedPid) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(socket.native_handle(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        throw vorn::Exception(vorn::tr("Could not identify the pipe's peer: %0").arg(std::strerror(errno)));
    }
    if (credentials.uid != ::getuid()) {
        throw vorn::Exception(vorn::tr("Pipe peer belongs to another user (uid %0)").arg(credentials.uid));
    }
    if (expectedPid && credentials.pid != *expectedPid) {
        throw vorn::Exception(vorn::tr("Pipe peer is process %0, expected %1").arg(credentials.pid).arg(*expectedPid));
    }
}

}  // namespace simlink
