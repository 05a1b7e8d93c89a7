#include "host/pipeclient.h"

#include <boost/asio/error.hpp>

#include "simlink/simpipe.h"
#include "vorn/base/vorn_exception.h"

namespace quorrel {

boost::system::error_code PipeClient::connect(const std::string& path) {
    if (is_open()) {
        return boost::asio::error::already_open;
    }
    boost::system::error_code error;
    Socket::connect(boost::asio::local::stream_protocol::endpoint(path), error);
    if (error) {
        boost::system::error_code ignored;
        close(ignored);
        return error;
    }
    try {
        simlink::checkPeer(*this);
    } catch (const vorn::Exception&) {
        boost::system::error_code ignored;
        close(ignored);
        return boost::asio::error::access_denied;
    }
    return {};
}

}  // namespace quorrel
