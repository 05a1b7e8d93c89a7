#include "host/pipeclient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <boost/asio/error.hpp>

#include "simlink/pipeacceptor.h"

namespace quorrel {

TEST(PipeClient, SecondConnectIsRefusedAndKeepsTheFirstConnection) {
    char pattern[] = "/tmp/pipeclient-test-XXXXXX";
    const std::filesystem::path root = ::mkdtemp(pattern);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    {
        boost::asio::io_context context;
        simlink::PipeAcceptor acceptor(context, "client");
        simlink::PipeAcceptor::Socket server(context);
        acceptor.asyncAccept(server, [](const boost::system::error_code&) {});
        PipeClient client(context);
        const std::string path = acceptor.path().string();
        EXPECT_FALSE(client.connect(path));
        context.run();
        EXPECT_EQ(client.connect(path), boost::asio::error::already_open);
        EXPECT_TRUE(client.is_open());
        PipeClient late(context);
        EXPECT_TRUE(late.connect(path));  // the pipe takes one client: its socket is gone
        EXPECT_FALSE(late.is_open());
    }
    if (old != nullptr) {
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    std::filesystem::remove_all(root);
}

}  // namespace quorrel
