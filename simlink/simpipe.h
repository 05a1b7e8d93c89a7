#pragma once

// Named pipes are Unix-domain stream sockets in a private folder of the
// user; a pipe's name is its socket's file name there.

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

#include <boost/asio/local/stream_protocol.hpp>

namespace simlink {

// The private pipe folder: "kestal" under $XDG_RUNTIME_DIR, else
// /tmp/kestal-<uid>. Created with mode 0700; an existing one must be a real
// folder of this user that nobody else may enter (vorn::Exception otherwise).
std::filesystem::path pipeFolder();

// The socket path of a pipe name. A name must be a plain file name (no
// separators, not "." or "..") short enough for a socket address.
std::filesystem::path pipePath(const std::string& name);

// Checks the connected peer: the same user, and the expected process when
// one is given. Throws vorn::Exception when it is someone else.
void checkPeer(boost::asio::local::stream_protocol::socket& socket, std::optional<pid_t> expectedPid = {});

}  // namespace simlink
