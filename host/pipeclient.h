#pragma once

#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/system/error_code.hpp>

namespace quorrel {

// The host's end of the designer's pipe.
class PipeClient : public boost::asio::local::stream_protocol::socket {
public:
    using Socket = boost::asio::local::stream_protocol::socket;

    explicit PipeClient(boost::asio::io_context& context) : Socket(context) {}
    virtual ~PipeClient() = default;

    // Connects to the pipe's socket at once (no waiting for it to appear)
    // and checks that the server belongs to this user. A connected client
    // refuses with already_open and keeps its connection.
    boost::system::error_code connect(const std::string& path);
};

}  // namespace quorrel
