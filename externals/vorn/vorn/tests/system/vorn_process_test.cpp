#include "vorn/system/vorn_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/system/vorn_winapiexception.h"

using namespace vorn;
using namespace std::chrono_literals;

namespace {

std::vector<String> shell(const char* script) {
    return {"/bin/sh", "-c", script};
}

// A process whose end is recorded, with the output read inside the end slot.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        queue.processPending();
        process.finished.connect([this](std::int32_t code, ProcessStatus status) {
            ++endings;
            exitCode = code;
            endStatus = status;
            outputAtEnd = process.readStandardOutput();
        });
    }
    void TearDown() override { queue.processPending(); }

    bool waitForEnd() {
        return queue.processUntil([this] { return endings > 0; }, 10s);
    }

    MainThreadQueue& queue = MainThreadQueue::instance();
    Process process;
    int endings = 0;
    std::int32_t exitCode = -1;
    ProcessStatus endStatus = ProcessStatus::NotStarted;
    std::string outputAtEnd;
};

}  // namespace

TEST_F(ProcessTest, OutputIsCollectedBeforeTheEnd) {
    process.start(shell("printf 'hello '; printf 'world'; exit 3"));
    EXPECT_EQ(process.status(), ProcessStatus::Running);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(outputAtEnd, "hello world");
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(endStatus, ProcessStatus::Exited);
    EXPECT_EQ(endings, 1);
}

TEST_F(ProcessTest, BurstOfOutputGivesOneNotification) {
    int notifications = 0;
    process.standardOutput.dataAvailable.connect([&] { ++notifications; });
    process.start(shell("printf a; printf b; sleep 0.2; printf c; read line"));
    ASSERT_TRUE(queue.processUntil([&] { return notifications > 0; }, 10s));
    std::this_thread::sleep_for(400ms);
    queue.processPending();
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(process.readStandardOutput(), "abc");
    process.terminate();
    ASSERT_TRUE(waitForEnd());
}

TEST_F(ProcessTest, ReceiversThatDieLoseTheirSlots) {
    struct Receiver : GuardedObject {
        int calls = 0;
        void onData() { ++calls; }
        void onEnd(std::int32_t, ProcessStatus) { ++calls; }
    };
    auto gone = std::make_unique<Receiver>();
    Receiver stays;
    process.standardOutput.dataAvailable.connect(gone.get(), &Receiver::onData);
    process.finished.connect(gone.get(), &Receiver::onEnd);
    process.finished.connect(&stays, &Receiver::onEnd);
    gone.reset();
    process.start(shell("printf x"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(stays.calls, 1);
    EXPECT_EQ(outputAtEnd, "x");
}

TEST_F(ProcessTest, NotificationsPostedForADeadProcessAreDropped) {
    int notifications = 0;
    {
        Process doomed;
        doomed.standardOutput.dataAvailable.connect([&] { ++notifications; });
        doomed.finished.connect([&](std::int32_t, ProcessStatus) { ++notifications; });
        doomed.start(shell("printf x"));
        // Wait until the data and the end are posted, then drop the process.
        for (int i = 0; i < 1000 && queue.pendingCount() < 2; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(queue.pendingCount(), 2u);
    }
    queue.processPending();
    EXPECT_EQ(notifications, 0);
}

TEST_F(ProcessTest, EndStatusTable) {
    struct Case {
        const char* script;
        void (Process::*action)();
        std::int32_t code;
        ProcessStatus status;
    };
    const Case cases[] = {
        {"exit 0", nullptr, 0, ProcessStatus::Exited},
        {"exit 1", nullptr, 1, ProcessStatus::Exited},
        {"kill -SEGV $$", nullptr, static_cast<std::int32_t>(0xC0000005), ProcessStatus::Crashed},
        {"kill -ABRT $$", nullptr, static_cast<std::int32_t>(0xC0000409), ProcessStatus::Crashed},
        {"echo ready; exec sleep 30", &Process::terminate, terminateExitCode, ProcessStatus::Terminated},
        {"echo ready; exec sleep 30", &Process::close, 128 + SIGTERM, ProcessStatus::Closed},
        {"trap 'exit 0' TERM; echo ready; while :; do sleep 0.05; done", &Process::close, 0, ProcessStatus::Closed},
    };
    for (const Case& c : cases) {
        endings = 0;
        process.start(shell(c.script));
        if (c.action) {
            // Act once the child is ready (its signal handling set up).
            std::string seen;
            ASSERT_TRUE(queue.processUntil([&] { return (seen += process.readStandardOutput()) == "ready\n"; }, 10s));
            (process.*c.action)();
        }
        ASSERT_TRUE(waitForEnd()) << c.script;
        EXPECT_EQ(exitCode, c.code) << c.script;
        EXPECT_EQ(endStatus, c.status) << c.script;
    }
}

TEST(ProcessStatusMapping, ExitCodesAndStatuses) {
    struct Case {
        std::uint32_t code;
        ProcessStatus status;
    };
    for (const Case& c : {Case{0xC0000005, ProcessStatus::Crashed}, Case{0x80000000, ProcessStatus::Crashed},
                          Case{0xCFFFFFFF, ProcessStatus::Crashed}, Case{0xD0000000, ProcessStatus::Exited},
                          Case{0xFFFFFFFF, ProcessStatus::Exited}, Case{1, ProcessStatus::Exited}}) {
        EXPECT_EQ(statusAfterExit(ProcessStatus::Running, static_cast<std::int32_t>(c.code)), c.status) << c.code;
    }
    EXPECT_EQ(statusAfterExit(ProcessStatus::Closing, static_cast<std::int32_t>(0xC0000005)), ProcessStatus::Closed);
}

TEST_F(ProcessTest, StartingTwiceIsRefused) {
    process.start(shell("read line"));
    const pid_t first = process.processId();
    EXPECT_THROW(process.start(shell("exit 0")), Exception);
    EXPECT_EQ(process.processId(), first);
    EXPECT_EQ(process.status(), ProcessStatus::Running);
    process.terminate();
    ASSERT_TRUE(waitForEnd());
}

TEST_F(ProcessTest, MissingProgramFailsToStart) {
    try {
        process.start({"/nonexistent/program"});
        FAIL();
    } catch (const WinApiException& error) {
        EXPECT_EQ(error.code(), 2);
        EXPECT_TRUE(error.message().startsWith("CreateProcess\n\n"));
    }
    EXPECT_EQ(process.status(), ProcessStatus::FailedToStart);
}

TEST_F(ProcessTest, SynchronousModeAndMergedErrorAndWorkingDirectory) {
    process.setSynchronous(true);
    process.setMergeStandardError(true);
    process.setWorkingDirectory("/tmp");
    process.start(shell("pwd; echo oops >&2"));
    while (process.status() == ProcessStatus::Running) {
        process.pollExit();
    }
    EXPECT_EQ(endStatus, ProcessStatus::Exited);
    EXPECT_EQ(outputAtEnd, "/tmp\noops\n");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(ProcessTest, DestroyingARunningProcessKillsIt) {
    pid_t pid = 0;
    {
        Process doomed;
        doomed.start(shell("exec sleep 30"));
        pid = doomed.processId();
    }
    EXPECT_NE(::kill(pid, 0), 0);
    queue.processPending();  // the stale end notification does nothing
}

TEST(DetachedProcess, RunsOnItsOwnAndBadStartsFail) {
    const std::string marker = (std::filesystem::temp_directory_path() / "vorn_detached").string();
    // Written under another name first: once the marker is there, it is whole.
    startDetachedProcess(
        {"/bin/sh", "-c", String::fromUtf8("pwd -P > " + marker + ".part && mv " + marker + ".part " + marker)}, "/");
    for (int i = 0; i < 500 && ::access(marker.c_str(), F_OK) != 0; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    std::string folder;
    std::getline(std::ifstream(marker), folder);
    EXPECT_EQ(folder, "/");
    ::unlink(marker.c_str());
    EXPECT_THROW(startDetachedProcess({"/nonexistent/program"}), WinApiException);
}
