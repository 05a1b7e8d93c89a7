#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/system/error_code.hpp>

namespace simlink {

// The server end of a simulator pipe: listens on the pipe's socket and takes
// exactly one connection, from a process of this user (and the expected
// process when one is given). The socket file is removed once a peer is
// accepted or the acceptor closes.
class PipeAcceptor {
public:
    using Socket = boost::asio::local::stream_protocol::socket;
    using AcceptHandler = std::function<void(const boost::system::error_code&)>;

    // Creates the pipe; a stale socket file of that name is replaced.
    PipeAcceptor(boost::asio::io_context& context, const std::string& name);
    ~PipeAcceptor();
    PipeAcceptor(const PipeAcceptor&) = delete;
    PipeAcceptor& operator=(const PipeAcceptor&) = delete;

    // Accepts one peer into socket. A peer that fails the check is dropped
    // and reported as access_denied.
    void asyncAccept(Socket& socket, AcceptHandler handler, std::optional<pid_t> expectedPid = {});

    const std::filesystem::path& path() const { return path_; }
    void close();

private:
    boost::asio::local::stream_protocol::acceptor acceptor_;
    std::filesystem::path path_;
};

}  // namespace simlink
