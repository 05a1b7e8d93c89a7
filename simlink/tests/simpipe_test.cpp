#include "simlink/simpipe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

#include <boost/asio/io_context.hpp>

#include "simlink/pipeacceptor.h"
#include "vorn/base/vorn_exception.h"

namespace simlink {

namespace {

// Points $XDG_RUNTIME_DIR at a fresh folder for one test.
class RuntimeDir {
public:
    RuntimeDir() {
        char pattern[] = "/tmp/simpipe-test-XXXXXX";
        root_ = ::mkdtemp(pattern);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old != nullptr) {
            old_ = old;
        }
        ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
    }
    ~RuntimeDir() {
        if (old_) {
            ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(SimPipe, FolderIsPrivateAndUnderTheRuntimeDir) {
    RuntimeDir runtime;
    const auto folder = simlink::pipeFolder();
    EXPECT_EQ(folder, runtime.root() / "kestal");
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(simlink::pipePath("abc"), folder / "abc");
}

TEST(SimPipe, FolderOpenToOthersIsRefused) {
    RuntimeDir runtime;
    std::filesystem::create_directory(runtime.root() / "kestal");
    ::chmod((runtime.root() / "kestal").c_str(), 0755);
    EXPECT_THROW(simlink::pipeFolder(), vorn::Exception);
}

TEST(SimPipe, FolderThatIsASymlinkIsRefused) {
    RuntimeDir runtime;
    std::filesystem::create_directory(runtime.root() / "elsewhere");
    std::filesystem::create_directory_symlink(runtime.root() / "elsewhere", runtime.root() / "kestal");
    EXPECT_THROW(simlink::pipeFolder(), vorn::Exception);
}

TEST(SimPipe, NamesThatLeaveTheFolderAreRefused) {
    RuntimeDir runtime;
    for (const char* name : {"", ".", "..", "../x", "a/b", "/etc/passwd"}) {
        EXPECT_THROW(simlink::pipePath(name), vorn::Exception) << name;
    }
    EXPECT_THROW(simlink::pipePath(std::string(200, 'n')), vorn::Exception);
}

TEST(SimPipe, AcceptorTakesOnePeerOfThisUserAndRemovesItsSocket) {
    RuntimeDir runtime;
    boost::asio::io_context context;
    PipeAcceptor acceptor(context, "pipe1");
    EXPECT_TRUE(std::filesystem::exists(acceptor.path()));
    PipeAcceptor::Socket server(context);
    boost::system::error_code result = boost::asio::error::would_block;
    acceptor.asyncAccept(
        server, [&](const boost::system::error_code& error) { result = error; }, ::getpid());
    PipeAcceptor::Socket client(context);
    client.connect(acceptor.path().string());
    context.run();
    EXPECT_FALSE(result);
    EXPECT_TRUE(server.is_open());
    EXPECT_FALSE(std::filesystem::exists(acceptor.path()));
    EXPECT_NO_THROW(simlink::checkPeer(client));
}

TEST(SimPipe, AcceptorRefusesAnUnexpectedProcess) {
    RuntimeDir runtime;
    boost::asio::io_context context;
    PipeAcceptor acceptor(context, "pipe2");
    PipeAcceptor::Socket server(context);
    boost::system::error_code result;
    acceptor.asyncAccept(
        server, [&](const boost::system::error_code& error) { result = error; }, ::getpid() + 1);
    PipeAcceptor::Socket client(context);
    client.connect(acceptor.path().string());
    context.run();
    EXPECT_EQ(result, boost::asio::error::access_denied);
    EXPECT_FALSE(server.is_open());
}

}  // namespace simlink
