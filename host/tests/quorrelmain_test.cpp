// Runs the real Quorrel program against a scripted designer over the real
// pipe socket and shared memory.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/interprocess/exceptions.hpp>

#include "host/pngfile.h"
#include "host/simsharedmemory.h"
#include "plugin/testplugin.h"
#include "simlink/message_bodies.h"
#include "simlink/pipeacceptor.h"

extern char** environ;

namespace quorrel {

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

struct Received {
    simlink::SimMessageId id;
    Bytes body;
};

// A private runtime, config and working folder for one run of the program.
class QuorrelRun : public ::testing::Test {
protected:
    QuorrelRun() {
        std::string pattern = (fs::temp_directory_path() / "quorrel-e2e-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        fs::create_directories(root / "runtime");
        fs::permissions(root / "runtime", fs::perms::owner_all);
        fs::create_directories(root / "config");
        fs::create_directories(root / "fsroot" / "setup");
        saveEnv("XDG_RUNTIME_DIR", root / "runtime");
        saveEnv("XDG_CONFIG_HOME", root / "config");
    }
    ~QuorrelRun() override {
        // Ended the way the designer ends it, so the host can clean up after itself.
        if (child > 0) {
            ::kill(child, SIGTERM);
            if (!waitExit(std::chrono::seconds(5))) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
        }
        for (const auto& [name, value] : savedEnv) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void saveEnv(const std::string& name, const fs::path& value) {
        const char* old = std::getenv(name.c_str());
        savedEnv.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    void start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QUORREL_PATH);
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (root / "stdout.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string cwd = root.string();
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        ASSERT_EQ(::posix_spawn(&child, QUORREL_PATH, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // The program's exit code (minus the signal number when a signal ended
    // it), or nullopt when it did not end in time.
    std::optional<int> waitExit(std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    std::string output() const { return readFile(root / "stdout.txt"); }

    static std::string readFile(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    fs::path hostFolder() const { return root / "config" / "VORN" / "TelvaHost"; }

    std::vector<fs::path> logFiles() const {
        std::vector<fs::path> logs;
        for (const auto& entry : fs::directory_iterator(hostFolder() / "log")) {
            logs.push_back(entry.path());
        }
        return logs;
    }

    // The log of the one run so far.
    std::string runLog() const {
        const std::vector<fs::path> logs = logFiles();
        return logs.size() == 1 ? readFile(logs[0]) : std::string();
    }

    // The host's private temporary folder while it runs.
    fs::path hostTemporaryFolder(pid_t pid) const {
        return fs::path(std::getenv("TMPDIR")) /
               ("telvahost-" + std::to_string(::getuid()) + "-" + std::to_string(pid));
    }

    template <class Condition>
    static bool waitFor(Condition&& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }

    // Serves the pipe and waits for the program to connect.
    void acceptHost(const std::string& pipeName, std::vector<std::string> extraArguments = {}) {
        acceptor.emplace(context, pipeName);
        std::vector<std::string> arguments{pipeName, TEST_PLUGIN_PATH};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        start(arguments);
        bool accepted = false;
        acceptor->asyncAccept(
            server,
            [&](const boost::system::error_code& error) {
                ASSERT_FALSE(error) << error.message();
                accepted = true;
            },
            child);
        context.run_for(std::chrono::seconds(20));
        ASSERT_TRUE(accepted);
        const timeval timeout{20, 0};
        ::setsockopt(server.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }

    Received readRecord() {
        std::uint8_t header[6];
        boost::asio::read(server, boost::asio::buffer(header));
        const auto decoded = simlink::message::RecordHeader::decode(header);
        Bytes body(decoded.length);
        boost::asio::read(server, boost::asio::buffer(body));
        return {static_cast<simlink::SimMessageId>(decoded.id), body};
    }

    template <class WriteBody>
    void sendRecord(simlink::SimMessageId id, WriteBody&& writeBody) {
        simlink::message::RecordBuffer record;
        writeBody(record);
        const auto bytes = record.finish(static_cast<std::uint16_t>(id));
        boost::asio::write(server, boost::asio::buffer(bytes.data(), bytes.size()));
    }
    void sendRecord(simlink::SimMessageId id) {
        sendRecord(id, [](simlink::message::RecordBuffer&) {});
    }

    fs::path root;
    pid_t child = -1;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
    boost::asio::io_context context;
    std::optional<simlink::PipeAcceptor> acceptor;
    simlink::PipeAcceptor::Socket server{context};
};

std::string textOf(const Bytes& body) {
    simlink::message::RecordReader reader(body.data(), body.data() + body.size());
    return std::string(reader.text());
}

}  // namespace

TEST_F(QuorrelRun, DesignerSessionFromAnnouncementToQuit) {
    acceptHost("e2e", {"--fsroot=" + (root / "fsroot").string()});

    const Received shared = readRecord();
    ASSERT_EQ(shared.id, simlink::SimMessageId::SharedMemory);
    const std::string name = textOf(shared.body);
    EXPECT_EQ(name.size(), 32u);
    const Received info = readRecord();
    ASSERT_EQ(info.id, simlink::SimMessageId::HostInfo);
    EXPECT_EQ(textOf(info.body),
              "{\"layout\":{\"buttons\":[],\"leds\":[],\"panel_corner_size\":0,\"panel_border\":0,"
              "\"panel_rect\":{\"x\":0,\"y\":0,\"w\":64,\"h\":48}},\"name\":\"TEST-1\",\"version\":\"0r1\","
              "\"logging_version\":3,\"page_size\":4096,\"ecc_size\":64,\"setup_path\":\"" +
                  (root / "fsroot" / "setup" / "current.bin").string() + "\",\"test_extra\":\"yes\"}");

    auto memory = SimSharedMemory::open(name);
    EXPECT_EQ(memory->frame(0).width(), 64);
    EXPECT_EQ(memory->frame(1).height(), 48);

    // The setup, as the designer uploads it: its length in bytes 10-13, blocks of 0x8000.
    Bytes image(70000);
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7);
    }
    simlink::message::storeLittleEndian(image.data() + 10, static_cast<std::uint32_t>(image.size()));
    sendRecord(simlink::SimMessageId::PanelColour,
               [](simlink::message::RecordBuffer& out) { out.appendValue(std::int32_t{0x102030}); });
    for (std::size_t at = 0; at < image.size(); at += 0x8000) {
        const std::size_t count = std::min<std::size_t>(0x8000, image.size() - at);
        const simlink::message::FileDataBody block{0, at, std::span(image).subspan(at, count)};
        sendRecord(simlink::SimMessageId::FileData,
                   [&](simlink::message::RecordBuffer& out) { simlink::message::writeBody(out, block); });
    }
    // An id the plug-in refuses gets no answer; the next answer is 20002's.
    sendRecord(simlink::SimMessageId::ParameterQuery,
               [](simlink::message::RecordBuffer& out) { out.appendValue(std::int32_t{55555}); });
    sendRecord(simlink::SimMessageId::ParameterQuery,
               [](simlink::message::RecordBuffer& out) { out.appendValue(std::int32_t{20002}); });
    simlink::message::CanFrameBody can;
    can.length = 2;
    can.id = 0x123;
    can.data = {0xAA, 0xBB};
    sendRecord(simlink::SimMessageId::CanFrame,
               [&](simlink::message::RecordBuffer& out) { simlink::message::writeBody(out, can); });
    sendRecord(simlink::SimMessageId::Start);

    const Received answer = readRecord();
    ASSERT_EQ(answer.id, simlink::SimMessageId::ParameterValue);
    simlink::message::RecordReader answerReader(answer.body.data(), answer.body.data() + answer.body.size());
    const auto value = simlink::message::readParameterValue(answerReader);
    EXPECT_EQ(value.id, 20002);
    EXPECT_EQ(value.value, 64 | (48 << 16));
    EXPECT_EQ(value.extra, 0);

    // At boot the plug-in reports the start of its setup area: the upload landed there.
    const Received report = readRecord();
    ASSERT_EQ(report.id, simlink::SimMessageId::SerialData);
    simlink::message::RecordReader reportReader(report.body.data(), report.body.data() + report.body.size());
    const auto serial = simlink::message::readSerialData(reportReader);
    EXPECT_EQ(serial.port, testReportPort);
    EXPECT_EQ(Bytes(serial.bytes.begin(), serial.bytes.end()), Bytes(image.begin(), image.begin() + 16));

    const Received echo = readRecord();
    ASSERT_EQ(echo.id, simlink::SimMessageId::CanFrame);
    simlink::message::RecordReader echoReader(echo.body.data(), echo.body.data() + echo.body.size());
    const auto echoed = simlink::message::readCanFrame(echoReader);
    EXPECT_EQ(echoed.id, 0x124u);
    EXPECT_EQ(echoed.length, 2);
    EXPECT_EQ(echoed.data[1], 0xBB);

    // Frames advance in shared memory and hold the plug-in's pattern.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (memory->header().frameCounter < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(memory->header().frameCounter, 3u);
    {
        SimSharedMemoryLock lock(*memory);
        const ImageRef front = memory->frame(memory->header().frontIndex);
        int wrong = 0;
        for (std::uint32_t y = 0; y < testDisplayHeight; ++y) {
            for (std::uint32_t x = 0; x < testDisplayWidth; ++x) {
                const std::uint32_t expected =
                    y == 0 && x < testSetupPixels ? testSetupPixel(image.data(), x) : testPatternPixel(x, y);
                wrong += *front.pixel(static_cast<int>(x), static_cast<int>(y)) != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(front.header().colour, 0x102030u);
    }

    sendRecord(simlink::SimMessageId::Quit);
    server.close();
    EXPECT_EQ(waitExit(), 0);
    memory.reset();
    EXPECT_THROW(SimSharedMemory::open(name), boost::interprocess::interprocess_exception);

    // A normal end leaves the whole run in the log.
    const std::string log = runLog();
    for (const char* line : {"<Info> :Starting Simulation", "<Info> :Initializing shared memory offset pointers.",
                             "<Info> :Starting host io loop", "<Info> :frame 0 bpp: 32"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

// The designer closes the host with SIGTERM, a console user with SIGINT:
// either way the host winds down and leaves neither its shared memory nor
// its temporary folder behind.
TEST_F(QuorrelRun, EndingBySignalLeavesNothingBehind) {
    struct Case {
        bool standalone;
        int signal;
    };
    for (const Case c : {Case{false, SIGTERM}, Case{true, SIGINT}}) {
        SCOPED_TRACE(c.signal);
        std::string name;
        if (c.standalone) {
            std::ofstream(root / "setup.bin", std::ios::binary).write("0123456789abcdefghij", 20);
            start({"--setup-name=" + (root / "setup.bin").string(), "--plugin-name=" + std::string(TEST_PLUGIN_PATH)});
            ASSERT_TRUE(waitFor([&] { return fs::exists(root / "quorrel-frame.png"); }));
        } else {
            acceptHost("e2e-signal");
            name = textOf(readRecord().body);
            EXPECT_EQ(readRecord().id, simlink::SimMessageId::HostInfo);
            sendRecord(simlink::SimMessageId::Start);
            EXPECT_EQ(readRecord().id, simlink::SimMessageId::SerialData);  // the firmware has booted
        }
        const pid_t pid = child;
        EXPECT_TRUE(fs::exists(hostTemporaryFolder(pid)));  // the setup memory's paged file lives there
        ::kill(child, c.signal);
        EXPECT_EQ(waitExit(), 0);
        const std::string log = runLog();
        EXPECT_NE(log.find("<Info> :Stopping on signal " + std::to_string(c.signal)), std::string::npos) << log;
        if (c.standalone) {
            const std::string head = "Initializing shared memory: ";
            const auto at = log.find(head);
            ASSERT_NE(at, std::string::npos) << log;
            name = log.substr(at + head.size(), 32);
        }
        EXPECT_THROW(SimSharedMemory::open(name), boost::interprocess::interprocess_exception) << name;
        EXPECT_FALSE(fs::exists(hostTemporaryFolder(pid)));
        fs::remove_all(hostFolder() / "log");
        acceptor.reset();
        server.close();
    }
}

TEST_F(QuorrelRun, LogFolderThatCannotBeMadeIsReportedAsTheLogFile) {
    std::ofstream(root / "blocker") << "a file where the folders would go";
    saveEnv("XDG_CONFIG_HOME", root / "blocker" / "config");
    start({});
    EXPECT_EQ(waitExit(), 255);
    EXPECT_EQ(output(), "std::runtime_error\nFailed to open log file stream\n");
}

TEST_F(QuorrelRun, UnknownRecordIdEndsTheHostWithItsFailure) {
    acceptHost("e2e-bad");
    EXPECT_EQ(readRecord().id, simlink::SimMessageId::SharedMemory);
    EXPECT_EQ(readRecord().id, simlink::SimMessageId::HostInfo);
    sendRecord(static_cast<simlink::SimMessageId>(13));
    EXPECT_EQ(waitExit(), 255);
    EXPECT_NE(output().find("std::runtime_error\nUnknown message ID\n"), std::string::npos) << output();
}

TEST_F(QuorrelRun, ClosingThePipeEndsTheHost) {
    acceptHost("e2e-close");
    EXPECT_EQ(readRecord().id, simlink::SimMessageId::SharedMemory);
    server.close();
    EXPECT_EQ(waitExit(), 0);
}

TEST_F(QuorrelRun, PluginThatDoesNotLoadIsReportedWithTheReason) {
    const std::string path = (root / "missing.so").string();
    start({"pipe", path});
    EXPECT_EQ(waitExit(), 255);
    EXPECT_NE(output().find("Failed to load library " + path + ": " + path +
                            ": cannot open shared object file: No such file or directory"),
              std::string::npos)
        << output();
}

TEST_F(QuorrelRun, CommandLineErrors) {
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
    };
    const Case cases[] = {
        {{}, "Invalid command line arguments\n"},
        {{"pipe"}, "Invalid command line arguments\n"},
        {{"--pipe-name=a", "b", "c"}, "boost::wrapexcept<boost::program_options::multiple_occurrences>"},
        {{"a", "b", "--no-shell=1"}, "boost::wrapexcept<boost::program_options::invalid_command_line_syntax>"},
        {{"a", "b", "c"}, "too_many_positional_options_error"},
        {{"a", "b", "--startup-delay=x"}, "invalid_option_value"},
    };
    for (const Case& c : cases) {
        start(c.arguments);
        EXPECT_EQ(waitExit(), 255);
        EXPECT_NE(output().find(c.output), std::string::npos) << output();
    }
    // Every run kept its own log.
    std::size_t logs = 0;
    for (const fs::path& log : logFiles()) {
        logs += log.extension() == ".log";
    }
    EXPECT_EQ(logs, std::size(cases));
}

TEST_F(QuorrelRun, StandaloneRunWritesFramesAsPng) {
    std::ofstream(root / "setup.bin", std::ios::binary).write("0123456789abcdefghij", 20);
    start({"--setup-name=" + (root / "setup.bin").string(), "--plugin-name=" + std::string(TEST_PLUGIN_PATH)});
    ASSERT_TRUE(waitFor([&] { return fs::exists(root / "quorrel-frame.png"); }));
    // The frame shows the setup area at boot: the 20-byte image with its length in bytes 10-13.
    const std::string file = readFile(root / "quorrel-frame.png");
    const auto picture = decodePng(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    ASSERT_TRUE(picture.has_value());
    const ImageRef frame = picture->ref();
    EXPECT_EQ(frame.width(), 64);
    EXPECT_EQ(frame.height(), 48);
    const Bytes expected{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 20, 0, 0, 0, 'e', 'f'};
    Bytes shown;
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(testSetupPixels) && shown.size() < expected.size(); ++k) {
        for (int shift : {0, 8, 16}) {  // blue, green, red hold three bytes in order
            shown.push_back(static_cast<std::uint8_t>(*frame.pixel(k, 0) >> shift));
        }
    }
    shown.resize(expected.size());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ((*frame.pixel(10, 0) >> 16) & 0xFFu, 10u);          // red of pixel (10, 0): the pattern's x
    EXPECT_FALSE(waitExit(std::chrono::seconds(0)).has_value());  // a standalone run has no end of its own
}

TEST_F(QuorrelRun, RunWithoutArgumentsStillKeepsItsLog) {
    start({});
    EXPECT_EQ(waitExit(), 255);
    ASSERT_EQ(logFiles().size(), 1u);
    const std::string log = runLog();
    const auto parsing = log.find("<Info> :Parsing options");
    const auto invalid = log.find("<Error> :Invalid command line args");
    EXPECT_NE(parsing, std::string::npos) << log;
    EXPECT_NE(invalid, std::string::npos) << log;
    EXPECT_LT(parsing, invalid);
    EXPECT_EQ(log.find("Debugging delay..."), std::string::npos);
}

// A plug-in that crashes leaves a report with the run's log, flushed up to
// the crash, beside the logs.
TEST_F(QuorrelRun, CrashingPluginLeavesAReportWithTheLog) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer takes over the fatal signals";
#endif
    saveEnv("TESTPLUGIN_CRASH", "1");
    std::ofstream(root / "setup.bin", std::ios::binary).write("setup", 5);
    start({"--setup-name=" + (root / "setup.bin").string(), "--plugin-name=" + std::string(TEST_PLUGIN_PATH)});
    EXPECT_EQ(waitExit(), -SIGSEGV);
    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(hostFolder() / "crash")) {
        reports.push_back(entry.path());
    }
    ASSERT_EQ(reports.size(), 1u);
    const std::vector<fs::path> logs = logFiles();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(readFile(reports[0] / "crash.txt").find("Signal: 11"), std::string::npos);
    const std::string log = readFile(reports[0] / logs[0].filename());
    EXPECT_NE(log.find("<Info> :Starting Simulation"), std::string::npos) << log;
    EXPECT_EQ(log, readFile(logs[0]));
}

TEST_F(QuorrelRun, MissingPipeIsGivenUpAfterFiveHundredAttempts) {
    const auto begin = std::chrono::steady_clock::now();
    start({"nobody-serves-this", TEST_PLUGIN_PATH});
    EXPECT_EQ(waitExit(std::chrono::seconds(60)), 255);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(5000));
    const fs::path socket = root / "runtime" / "kestal" / "nobody-serves-this";
    EXPECT_NE(output().find("std::runtime_error\nFailed to connect pipe " + socket.string() +
                            ": No such file or directory\n"),
              std::string::npos)
        << output();
}

}  // namespace quorrel
