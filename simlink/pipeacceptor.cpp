#include "simlink/pipeacceptor.h"

#include <boost/asio/error.hpp>

#include "simlink/simpipe.h"
#include "vorn/base/vorn_exception.h"

namespace simlink {

PipeAcceptor::PipeAcceptor(boost::asio::io_context& context, const std::string& name)
    : acceptor_(context), path_(simlink::pipePath(name)) {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    const boost::asio::local::stream_protocol::endpoint endpoint(path_.string());
    acceptor_.open(endpoint.protocol());
    acceptor_.bind(endpoint);
    acceptor_.listen(1);
}

PipeAcceptor::~PipeAcceptor() {
    close();
}

void PipeAcceptor::asyncAccept(Socket& socket, AcceptHandler handler, std::optional<pid_t> expectedPid) {
    acceptor_.async_accept(
        socket, [this, &socket, handler = std::move(handler), expectedPid](const boost::system::error_code& error) {
            if (error) {
                handler(error);
                return;
            }
            close();
            try {
                simlink::checkPeer(socket, expectedPid);
            } catch (const vorn::Exception&) {
                boost::system::error_code ignored;
                socket.close(ignored);
                handler(boost::asio::error::access_denied);
                return;
            }
            handler(error);
        });
}

void PipeAcceptor::close() {
    boost::system::error_code ignored;
    if (acceptor_.is_open()) {
        acceptor_.close(ignored);
    }
    if (!path_.empty()) {
        std::error_code ignoredRemove;
        std::filesystem::remove(path_, ignoredRemove);
    }
}

}  // namespace simlink
