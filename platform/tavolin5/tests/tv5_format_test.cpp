// Saving and opening stores: round trips, canonical bytes, damaged input,
// atomic replacement and values left on disk.
#include "tv5_test_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <sstream>
#include <thread>

using namespace tv5test;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file removed at the end of the test.
struct TempFile {
    explicit TempFile(const std::string& name) : path(tempPath(name)) {}
    ~TempFile() { std::filesystem::remove(path); }
    std::string path;
};

// A store whose item 140/0 holds a data block of the given bytes, saved to path.
void saveDataBlock(const std::string& path, const std::string& block) {
    OwnedSession session;
    TV5_appendItems(session.root(), 140, 2);
    TV5_DESCRIPTOR source = memoryDescriptor(block.data(), block.size());
    ASSERT_EQ(TV5_insertData(TV5_getItem(session.root(), 140, 0), &source, 0), TV5_OK);
    FileDescriptor target(path);
    ASSERT_EQ(TV5_save(session.get(), &target.descriptor), TV5_OK) << session.error();
}

std::string patterned(size_t size, int seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + static_cast<size_t>(seed) * 13 + i / 251);
    return bytes;
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string smallImage() {
    OwnedSession session;
    TV5_appendItems(session.root(), 105, 2);
    TV5_setUtf8(TV5_getItem(session.root(), 105, 0), 1002, "Main");
    const uint32_t rgb = 0x112233;
    TV5_setValue(TV5_getItem(session.root(), 105, 1), 10001, &rgb, 4);
    TV5_appendItems(TV5_getItem(session.root(), 105, 1), 109, 1);
    return saveToMemory(session.get());
}

}  // namespace

TEST(StoreFormat, RandomTreesRoundTripThroughMemory) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        OwnedSession original;
        buildRandomTree(random, original.root(), 4);
        const std::string image = saveToMemory(original.get());
        TV5_DESCRIPTOR probe = memoryDescriptor(nullptr, 0);
        EXPECT_EQ(TV5_saveSize(original.get(), &probe), image.size());

        OwnedSession copy;
        ASSERT_EQ(openFromMemory(copy.get(), image), TV5_OK) << copy.error();
        EXPECT_EQ(describe(copy.root()), describe(original.root())) << "seed " << seed;
        EXPECT_EQ(saveToMemory(copy.get()), image) << "seed " << seed;
    }
}

TEST(StoreFormat, FilesBeginWithTheSignatureAndVersion) {
    const std::string image = smallImage();
    ASSERT_GE(image.size(), 16u);
    EXPECT_EQ(image.substr(0, 9), "TAVOLIN v");
    EXPECT_EQ(image[9], '\x01');
    OwnedSession session;
    ASSERT_EQ(openFromMemory(session.get(), image), TV5_OK);
    EXPECT_EQ(TV5_fileType(session.get()), TV5_FILE_STORE);
}

TEST(StoreFormat, EqualTreesBuiltInDifferentOrdersSaveToEqualBytes) {
    OwnedSession first;
    TV5_ITEM root = first.root();
    const uint16_t a = 1;
    const uint16_t b = 2;
    TV5_setValue(root, 1500, &a, 2);
    TV5_setValue(root, 1600, &b, 2);
    TV5_appendItems(root, 100, 2);
    TV5_appendItems(root, 101, 1);
    TV5_setUtf8(TV5_getItem(root, 100, 0), 1002, "x");
    TV5_setUtf8(TV5_getItem(root, 100, 1), 1002, "y");

    OwnedSession second;
    root = second.root();
    TV5_appendItems(root, 101, 1);
    TV5_appendItems(root, 100, 3);
    TV5_moveGroupIndex(TV5_getGroup(root, 100), 0);
    TV5_setUtf8(TV5_getItem(root, 100, 0), 1002, "y");
    TV5_setUtf8(TV5_getItem(root, 100, 1), 1002, "x");
    TV5_moveItem(TV5_getItem(root, 100, 1), 0);
    TV5_deleteItem(TV5_getItem(root, 100, 2));
    TV5_appendItems(root, 102, 1);
    TV5_detachItem(TV5_getItem(root, 102, 0));
    TV5_setValue(root, 1600, &b, 2);
    TV5_setValue(root, 1700, &b, 2);
    TV5_setValue(root, 1500, &a, 2);
    TV5_deleteValue(root, 1700);

    EXPECT_EQ(saveToMemory(first.get()), saveToMemory(second.get()));
}

TEST(StoreFormat, EveryTruncationIsRefusedAndKeepsTheSession) {
    const std::string image = smallImage();
    OwnedSession session;
    TV5_appendItems(session.root(), 7, 1);
    const std::string before = describe(session.root());
    for (size_t length = 0; length < image.size(); ++length) {
        EXPECT_EQ(openFromMemory(session.get(), image.substr(0, length)), TV5_E_FORMAT) << length;
        EXPECT_FALSE(session.error().empty());
        EXPECT_EQ(describe(session.root()), before);
    }
}

TEST(StoreFormat, EveryFlippedBitIsRefused) {
    const std::string image = smallImage();
    OwnedSession session;
    for (size_t bit = 0; bit < image.size() * 8; ++bit) {
        std::string damaged = image;
        damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
        EXPECT_NE(openFromMemory(session.get(), damaged), TV5_OK) << "bit " << bit;
    }
}

TEST(StoreFormat, RandomBytesAreRefused) {
    std::mt19937 random(7);
    const std::string image = smallImage();
    OwnedSession session;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 200, '\0');
        for (char& ch : bytes)
            ch = static_cast<char>(random());
        if (round % 2)
            bytes = image.substr(0, 16) + bytes;  // a valid header, garbage after it
        EXPECT_NE(openFromMemory(session.get(), bytes), TV5_OK);
    }
}

TEST(StoreFormat, DamageIsExplainedInTheErrorText) {
    OwnedSession session;
    EXPECT_EQ(openFromMemory(session.get(), "hello"), TV5_E_FORMAT);
    EXPECT_EQ(session.error(), "Not a store file");
    std::string image = smallImage();
    image[20] ^= 1;
    EXPECT_EQ(openFromMemory(session.get(), image), TV5_E_FORMAT);
    EXPECT_NE(session.error().find("damaged"), std::string::npos) << session.error();
    EXPECT_EQ(TV5_lastError(session.get()), TV5_E_FORMAT);
}

TEST(StoreFormat, FileRoundTripKeepsLargeValuesOnDisk) {
    TempFile file("large.tv5");
    std::mt19937 random(3);
    OwnedSession original;
    buildRandomTree(random, original.root(), 3, true);
    std::string block(200000, 'q');
    block[12345] = 'Z';
    TV5_appendItems(original.root(), 140, 1);
    TV5_ITEM holder = TV5_getItem(original.root(), 140, 0);
    TV5_DESCRIPTOR blockSource = memoryDescriptor(block.data(), block.size());
    ASSERT_EQ(TV5_insertData(holder, &blockSource, 0), TV5_OK);
    FileDescriptor target(file.path);
    ASSERT_EQ(TV5_save(original.get(), &target.descriptor), TV5_OK) << original.error();
    EXPECT_EQ(readFile(file.path), saveToMemory(original.get()));

    OwnedSession reopened;
    ASSERT_EQ(TV5_open(reopened.get(), &target.descriptor), TV5_OK) << reopened.error();
    EXPECT_TRUE(TV5_isStreamed(reopened.get()));
    TV5_ITEM item = TV5_getItem(reopened.root(), 140, 0);
    TV5_VALUE value = TV5_valueHandle(item, TV5_VID_DATA);
    ASSERT_NE(value, nullptr);
    TV5_STREAM stream = TV5_createStream(reopened.get());
    char part[3] = {};
    EXPECT_EQ(TV5_readStream(stream, value, 12344, part, 3), 3u);
    EXPECT_EQ(std::string(part, 3), "qZq");
    EXPECT_EQ(TV5_readStream(stream, value, block.size() - 1, part, 3), 1u);
    EXPECT_EQ(TV5_destroyStream(reopened.get(), stream), TV5_OK);
    EXPECT_EQ(describe(reopened.root()), describe(original.root()));

    // Saving over the very file the values are read from.
    ASSERT_EQ(TV5_save(reopened.get(), &target.descriptor), TV5_OK) << reopened.error();
    EXPECT_EQ(readFile(file.path), saveToMemory(original.get()));
    ASSERT_EQ(TV5_moveToRam(reopened.get()), TV5_OK);
    EXPECT_FALSE(TV5_isStreamed(reopened.get()));
    EXPECT_EQ(std::string(static_cast<const char*>(TV5_getValuePtr(item, TV5_VID_DATA)), block.size()), block);
}

TEST(StoreFormat, DamagedLargeValuesAreFoundByTheVerifyingOpen) {
    TempFile file("damaged.tv5");
    OwnedSession original;
    TV5_appendItems(original.root(), 140, 1);
    ASSERT_EQ(TV5_allocData(TV5_getItem(original.root(), 140, 0), 100000), TV5_OK);
    FileDescriptor path(file.path);
    ASSERT_EQ(TV5_save(original.get(), &path.descriptor), TV5_OK);
    std::string bytes = readFile(file.path);
    bytes[bytes.size() - 5000] = 'x';
    writeFile(file.path, bytes);

    OwnedSession lazy;
    ASSERT_EQ(TV5_open(lazy.get(), &path.descriptor), TV5_OK) << lazy.error();
    EXPECT_EQ(TV5_getValuePtr(TV5_getItem(lazy.root(), 140, 0), TV5_VID_DATA), nullptr);
    EXPECT_EQ(TV5_lastError(lazy.get()), TV5_E_FORMAT);

    FileDescriptor verifying(file.path, TV5_OPTION_VERIFY);
    OwnedSession checked;
    EXPECT_EQ(TV5_open(checked.get(), &verifying.descriptor), TV5_E_FORMAT);
    EXPECT_NE(checked.error().find("checksum"), std::string::npos) << checked.error();
}

TEST(StoreFormat, AFailedSaveLeavesTheFileByteIdentical) {
    TempFile source("source.tv5");
    TempFile target("target.tv5");
    OwnedSession original;
    TV5_appendItems(original.root(), 140, 1);
    TV5_allocData(TV5_getItem(original.root(), 140, 0), 100000);
    FileDescriptor sourcePath(source.path);
    ASSERT_EQ(TV5_save(original.get(), &sourcePath.descriptor), TV5_OK);

    OwnedSession other;
    TV5_setUtf8(other.root(), 1002, "keep me");
    FileDescriptor targetPath(target.path);
    ASSERT_EQ(TV5_save(other.get(), &targetPath.descriptor), TV5_OK);
    const std::string kept = readFile(target.path);

    // The large value is damaged on disk after the open, so writing it fails halfway.
    OwnedSession streamed;
    ASSERT_EQ(TV5_open(streamed.get(), &sourcePath.descriptor), TV5_OK);
    const int fd = ::open(source.path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "!", 1, 1000), 1);
    ::close(fd);
    EXPECT_EQ(TV5_save(streamed.get(), &targetPath.descriptor), TV5_E_IO);
    EXPECT_FALSE(streamed.error().empty());
    EXPECT_EQ(readFile(target.path), kept);
    size_t leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(target.path).parent_path()))
        leftovers += entry.path().filename().string().find(".tv5test-" + std::to_string(::getpid())) == 0;
    EXPECT_EQ(leftovers, 0u);
}

TEST(StoreFormat, SavingIntoAMissingFolderFailsWithTheReason) {
    OwnedSession session;
    FileDescriptor path(tempPath("no-such-folder") + "/x.tv5");
    EXPECT_EQ(TV5_save(session.get(), &path.descriptor), TV5_E_IO);
    EXPECT_NE(session.error().find("No such file"), std::string::npos) << session.error();
}

TEST(StoreFormat, OpensThroughAFileHandle) {
    TempFile file("handle.tv5");
    writeFile(file.path, smallImage());
    const int fd = ::open(file.path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    TV5_DESCRIPTOR source{};
    source.kind = TV5_KIND_HANDLE | TV5_OPTION_VERIFY;
    source.data = static_cast<uint64_t>(fd);
    OwnedSession session;
    EXPECT_EQ(TV5_open(session.get(), &source), TV5_OK) << session.error();
    ::close(fd);
    EXPECT_EQ(utf8Of(TV5_getItem(session.root(), 105, 0), 1002), "Main");
}

TEST(StoreFormat, StoreImagesNestAsValues) {
    OwnedSession inner;
    TV5_setUtf8(inner.root(), 1002, "calibration");
    const std::string image = saveToMemory(inner.get());
    OwnedSession outer;
    TV5_appendItems(outer.root(), 150, 1);
    TV5_DESCRIPTOR source = memoryDescriptor(image.data(), image.size());
    ASSERT_EQ(TV5_insertData(TV5_getItem(outer.root(), 150, 0), &source, 0), TV5_OK);
    OwnedSession reopened;
    ASSERT_EQ(openFromMemory(reopened.get(), saveToMemory(outer.get())), TV5_OK);
    OwnedSession nested;
    ASSERT_EQ(openFromMemory(nested.get(), valueOf(TV5_getItem(reopened.root(), 150, 0), TV5_VID_DATA)), TV5_OK);
    EXPECT_EQ(utf8Of(nested.root(), 1002), "calibration");
}

TEST(StoreFormat, ThreadsReadLargeValuesThroughTheirOwnStreams) {
    TempFile file("threads.tv5");
    OwnedSession original;
    TV5_appendItems(original.root(), 140, 1);
    std::string block(300000, '\0');
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7);
    TV5_DESCRIPTOR source = memoryDescriptor(block.data(), block.size());
    ASSERT_EQ(TV5_insertData(TV5_getItem(original.root(), 140, 0), &source, 0), TV5_OK);
    FileDescriptor path(file.path);
    ASSERT_EQ(TV5_save(original.get(), &path.descriptor), TV5_OK);

    OwnedSession reopened;
    ASSERT_EQ(TV5_open(reopened.get(), &path.descriptor), TV5_OK);
    TV5_VALUE value = TV5_valueHandle(TV5_getItem(reopened.root(), 140, 0), TV5_VID_DATA);
    std::vector<TV5_STREAM> streams;
    for (int t = 0; t < 4; ++t)
        streams.push_back(TV5_createStream(reopened.get()));
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            char part[1000];
            for (uint64_t offset = static_cast<uint64_t>(t) * 1000; offset < block.size(); offset += 4000) {
                const uint32_t got = TV5_readStream(streams[static_cast<size_t>(t)], value, offset, part, sizeof part);
                mismatches[static_cast<size_t>(t)] += std::string(part, got) != block.substr(offset, got);
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
    for (TV5_STREAM stream : streams)
        EXPECT_EQ(TV5_destroyStream(reopened.get(), stream), TV5_OK);
    EXPECT_EQ(TV5_destroyStream(reopened.get(), streams[0]), TV5_E_NOT_FOUND);
}

TEST(StoreFormat, SavesKeepTheModeOfTheFileTheyReplace) {
    TempFile file("mode.tv5");
    OwnedSession session;
    FileDescriptor path(file.path);
    ASSERT_EQ(TV5_save(session.get(), &path.descriptor), TV5_OK);
    struct stat info {};
    ASSERT_EQ(::stat(file.path.c_str(), &info), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);  // a new file: as the umask says, not 0600
    ASSERT_EQ(::chmod(file.path.c_str(), 0640), 0);
    ASSERT_EQ(TV5_save(session.get(), &path.descriptor), TV5_OK);
    ASSERT_EQ(::stat(file.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(StoreFormat, SavingThroughAHandleOverItsOwnFileKeepsTheStore) {
    TempFile file("own.tv5");
    OwnedSession original;
    std::mt19937 random(5);
    buildRandomTree(random, original.root(), 3, true);
    TV5_appendItems(original.root(), 140, 1);
    const std::string block = patterned(200000, 1);
    TV5_DESCRIPTOR source = memoryDescriptor(block.data(), block.size());
    ASSERT_EQ(TV5_insertData(TV5_getItem(original.root(), 140, 0), &source, 0), TV5_OK);
    const std::string image = saveToMemory(original.get());
    FileDescriptor path(file.path);
    ASSERT_EQ(TV5_save(original.get(), &path.descriptor), TV5_OK);

    OwnedSession reopened;
    ASSERT_EQ(TV5_open(reopened.get(), &path.descriptor), TV5_OK) << reopened.error();
    ASSERT_TRUE(TV5_isStreamed(reopened.get()));
    const int fd = ::open(file.path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    TV5_DESCRIPTOR handle{};
    handle.kind = TV5_KIND_HANDLE;
    handle.data = static_cast<uint64_t>(fd);
    EXPECT_EQ(TV5_save(reopened.get(), &handle), TV5_OK) << reopened.error();
    EXPECT_FALSE(TV5_isStreamed(reopened.get()));
    EXPECT_EQ(TV5_save(reopened.get(), &handle), TV5_OK) << reopened.error();
    ::close(fd);
    EXPECT_TRUE(readFile(file.path) == image) << "the file differs from the store";
    EXPECT_EQ(describe(reopened.root()), describe(original.root()));
    EXPECT_TRUE(saveToMemory(reopened.get()) == image) << "the store changed";
}

TEST(StoreFormat, EveryReadOfADamagedLargeValueAnswersTheFormatError) {
    TempFile file("damaged-reads.tv5");
    saveDataBlock(file.path, patterned(100000, 2));
    std::string bytes = readFile(file.path);
    bytes[bytes.size() - 5000] ^= 0x55;  // inside the block, far from its start
    writeFile(file.path, bytes);

    char buffer[16];
    struct Case {
        const char* call;
        std::function<bool(TV5_SESSION, TV5_ITEM)> refused;  // given the item holding the value
    };
    const Case cases[] = {
        {"getValue", [&](TV5_SESSION, TV5_ITEM item) { return TV5_getValue(item, TV5_VID_DATA, buffer, 16) == 0; }},
        {"readValue",
         [&](TV5_SESSION session, TV5_ITEM item) {
             return TV5_readValue(session, TV5_valueHandle(item, TV5_VID_DATA), 0, buffer, 16) == 0;
         }},
        {"readStream",
         [&](TV5_SESSION session, TV5_ITEM item) {
             TV5_STREAM stream = TV5_createStream(session);
             const uint32_t read = TV5_readStream(stream, TV5_valueHandle(item, TV5_VID_DATA), 0, buffer, 16);
             TV5_destroyStream(session, stream);
             return read == 0;
         }},
        {"getValuePtr", [](TV5_SESSION, TV5_ITEM item) { return TV5_getValuePtr(item, TV5_VID_DATA) == nullptr; }},
        {"getValueHash", [](TV5_SESSION, TV5_ITEM item) { return TV5_getValueHash(item, TV5_VID_DATA) == 0; }},
        {"moveItemToRam", [](TV5_SESSION, TV5_ITEM item) { return TV5_moveItemToRam(item) == TV5_E_FORMAT; }},
        {"moveToRam", [](TV5_SESSION session, TV5_ITEM) { return TV5_moveToRam(session) == TV5_E_FORMAT; }},
        {"copyValue",
         [](TV5_SESSION, TV5_ITEM item) {
             return TV5_copyValue(TV5_VID_DATA, item, TV5_getItem(TV5_getParent(item), 140, 1)) == TV5_E_FORMAT;
         }},
    };
    FileDescriptor path(file.path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        OwnedSession session;
        ASSERT_EQ(TV5_open(session.get(), &path.descriptor), TV5_OK) << session.error();
        TV5_ITEM item = TV5_getItem(session.root(), 140, 0);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_TRUE(c.refused(session.get(), item));
            EXPECT_EQ(TV5_lastError(session.get()), TV5_E_FORMAT) << session.error();
        }
        EXPECT_EQ(TV5_getValueSize(TV5_getItem(session.root(), 140, 1), TV5_VID_DATA), 0u);
    }
}

TEST(StoreFormat, FilesWithNamesUpToTheLongestSave) {
    const std::string folder = tempPath("long-names");
    std::filesystem::create_directories(folder);
    OwnedSession session;
    TV5_setUtf8(session.root(), 1002, "long");
    for (size_t length : {200, 240, 250, 255}) {
        SCOPED_TRACE(length);
        FileDescriptor path(folder + "/" + std::string(length - 4, 'n') + ".tv5");
        ASSERT_EQ(TV5_save(session.get(), &path.descriptor), TV5_OK) << session.error();
        ASSERT_EQ(TV5_save(session.get(), &path.descriptor), TV5_OK) << session.error();
        OwnedSession reopened;
        ASSERT_EQ(TV5_open(reopened.get(), &path.descriptor), TV5_OK) << reopened.error();
        EXPECT_EQ(utf8Of(reopened.root(), 1002), "long");
    }
    EXPECT_EQ(namesIn(folder).size(), 4u);  // no temporary file left
    std::filesystem::remove_all(folder);
}

TEST(StoreFormat, FifosAreRefusedWithoutWaitingForAWriter) {
    const std::string path = tempPath("fifo");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    OwnedSession session;
    TV5_appendItems(session.root(), 100, 1);
    TV5_ITEM item = TV5_getItem(session.root(), 100, 0);
    FileDescriptor fifo(path);
    struct Case {
        const char* call;
        std::function<int32_t()> run;
    };
    const Case cases[] = {
        {"open", [&] { return TV5_open(session.get(), &fifo.descriptor); }},
        {"insertData", [&] { return TV5_insertData(item, &fifo.descriptor, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        std::future<int32_t> status = std::async(std::launch::async, c.run);
        if (status.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "the call waits for a writer";
            ::close(::open(path.c_str(), O_WRONLY));  // releases it
        }
        EXPECT_EQ(status.get(), TV5_E_IO);
        EXPECT_NE(session.error().find("regular file"), std::string::npos) << session.error();
    }
    EXPECT_EQ(TV5_getValueSize(item, TV5_VID_DATA), 0u);
    std::filesystem::remove(path);
}

TEST(StoreFormat, DescriptorKindsACallDoesNotTakeAreUnsupported) {
    OwnedSession session;
    TV5_appendItems(session.root(), 100, 1);
    TV5_ITEM item = TV5_getItem(session.root(), 100, 0);
    const std::string image = smallImage();
    for (uint32_t kind : {0u, 1u, 3u, 16u, 31u, 0u | TV5_OPTION_VERIFY, 1u | TV5_OPTION_VERIFY}) {
        SCOPED_TRACE(kind);
        TV5_DESCRIPTOR descriptor = memoryDescriptor(image.data(), image.size());
        descriptor.kind = kind;
        EXPECT_EQ(TV5_open(session.get(), &descriptor), TV5_E_UNSUPPORTED);
        EXPECT_EQ(TV5_save(session.get(), &descriptor), TV5_E_UNSUPPORTED);
        EXPECT_EQ(TV5_insertData(item, &descriptor, 0), TV5_E_UNSUPPORTED);
        EXPECT_EQ(TV5_lastError(session.get()), TV5_E_UNSUPPORTED);
    }
    EXPECT_EQ(TV5_getItemCount(session.root(), 100), 1u);
    EXPECT_EQ(TV5_getValueSize(item, TV5_VID_DATA), 0u);
}

TEST(StoreFormat, ReferencesByALargeKeyResolveAfterAFileOpen) {
    TempFile file("large-key.tv5");
    OwnedSession original;
    TV5_appendItems(original.root(), 100, 2);
    TV5_appendItems(original.root(), 109, 1);
    for (uint32_t i = 0; i < 2; ++i) {
        const std::string key = patterned(70000, static_cast<int>(i));
        TV5_DESCRIPTOR source = memoryDescriptor(key.data(), key.size());
        ASSERT_EQ(TV5_insertData(TV5_getItem(original.root(), 100, i), &source, 0), TV5_OK);
    }
    TV5_ITEM gauge = TV5_getItem(original.root(), 109, 0);
    ASSERT_NE(TV5_createReference(gauge, 1, TV5_VID_DATA, TV5_getItem(original.root(), 100, 1)), nullptr);
    ASSERT_EQ(TV5_getReference(gauge, 1), TV5_getItem(original.root(), 100, 1));
    FileDescriptor path(file.path);
    ASSERT_EQ(TV5_save(original.get(), &path.descriptor), TV5_OK);

    OwnedSession reopened;
    ASSERT_EQ(TV5_open(reopened.get(), &path.descriptor), TV5_OK) << reopened.error();
    ASSERT_TRUE(TV5_isStreamed(reopened.get()));
    TV5_ITEM target = TV5_getItem(reopened.root(), 100, 1);
    EXPECT_EQ(TV5_getReference(TV5_getItem(reopened.root(), 109, 0), 1), target);
    EXPECT_EQ(TV5_findAllReferences(target, nullptr, 0), 1u);
    EXPECT_EQ(TV5_findAllReferences(TV5_getItem(reopened.root(), 100, 0), nullptr, 0), 0u);
}

TEST(StoreFormat, SavesThroughASymbolicLinkReplaceItsTarget) {
    namespace fs = std::filesystem;
    const fs::path folder = tempPath("links");
    fs::create_directories(folder / "real");
    const std::string old = smallImage();
    writeFile(folder / "real" / "store.tv5", old);
    fs::create_symlink("real/store.tv5", folder / "link.tv5");
    fs::create_symlink(folder / "link.tv5", folder / "link-to-link.tv5");
    fs::create_symlink("real/new.tv5", folder / "dangling.tv5");
    OwnedSession session;
    TV5_setUtf8(session.root(), 1002, "through the link");
    const std::string image = saveToMemory(session.get());
    for (const char* name : {"link.tv5", "link-to-link.tv5", "dangling.tv5"}) {
        SCOPED_TRACE(name);
        FileDescriptor path(folder / name);
        ASSERT_EQ(TV5_save(session.get(), &path.descriptor), TV5_OK) << session.error();
        EXPECT_TRUE(fs::is_symlink(folder / name));
        EXPECT_EQ(readFile(folder / name), image);
    }
    EXPECT_EQ(readFile(folder / "real" / "store.tv5"), image);
    EXPECT_EQ(readFile(folder / "real" / "new.tv5"), image);
    EXPECT_EQ(namesIn(folder).size(), 4u);
    EXPECT_EQ(namesIn(folder / "real").size(), 2u);
    fs::remove_all(folder);
}

TEST(StoreFormat, LoadingValuesIntoMemoryWhileStreamsReadThemIsSafe) {
    TempFile file("loading.tv5");
    std::vector<std::string> blocks;
    {
        OwnedSession original;
        TV5_appendItems(original.root(), 140, 3);
        for (uint32_t i = 0; i < 3; ++i) {
            blocks.push_back(patterned(300000, static_cast<int>(i)));
            TV5_DESCRIPTOR source = memoryDescriptor(blocks[i].data(), blocks[i].size());
            ASSERT_EQ(TV5_insertData(TV5_getItem(original.root(), 140, i), &source, 0), TV5_OK);
        }
        FileDescriptor path(file.path);
        ASSERT_EQ(TV5_save(original.get(), &path.descriptor), TV5_OK);
    }
    OwnedSession reopened;
    FileDescriptor path(file.path);
    ASSERT_EQ(TV5_open(reopened.get(), &path.descriptor), TV5_OK);
    auto item = [&](uint32_t i) { return TV5_getItem(reopened.root(), 140, i); };
    std::vector<TV5_VALUE> values;
    for (uint32_t i = 0; i < 3; ++i)
        values.push_back(TV5_valueHandle(item(i), TV5_VID_DATA));

    constexpr int readers = 4;
    std::atomic<int> started{0};
    std::vector<int> mismatches(readers, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < readers; ++t) {
        TV5_STREAM stream = TV5_createStream(reopened.get());
        threads.emplace_back([&, t, stream] {
            ++started;
            char part[1000];
            for (int round = 0; round < 6; ++round) {
                for (size_t v = 0; v < values.size(); ++v) {
                    for (uint64_t offset = static_cast<uint64_t>(t) * 700; offset < blocks[v].size(); offset += 9000) {
                        const uint32_t got = TV5_readStream(stream, values[v], offset, part, sizeof part);
                        mismatches[static_cast<size_t>(t)] += std::string(part, got) != blocks[v].substr(offset, got);
                    }
                }
            }
        });
    }
    while (started < readers)
        std::this_thread::yield();
    const void* pointer = TV5_getValuePtr(item(0), TV5_VID_DATA);
    EXPECT_EQ(TV5_moveItemToRam(item(1)), TV5_OK);
    EXPECT_EQ(TV5_moveToRam(reopened.get()), TV5_OK);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(readers, 0));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(pointer), blocks[0].size()), blocks[0]);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(valueOf(item(i), TV5_VID_DATA), blocks[i]);
    EXPECT_FALSE(TV5_isStreamed(reopened.get()));
}

namespace {

// A save of session to path run by a child process, caught while its
// temporary file exists: the child is then stopped or killed.
struct ChildSave {
    pid_t pid = -1;
    std::string temporary;  // the file name of its temporary file
};

ChildSave startChildSave(TV5_SESSION session, const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const std::set<std::string> before = namesIn(folder);
    ChildSave child;
    child.pid = ::fork();
    if (child.pid == 0) {
        FileDescriptor target(path);
        TV5_save(session, &target.descriptor);
        ::_exit(0);
    }
    for (int poll = 0; poll < 100000 && child.temporary.empty(); ++poll) {
        for (const std::string& name : namesIn(folder)) {
            if (!before.count(name) && name != std::filesystem::path(path).filename())
                child.temporary = name;
        }
    }
    return child;
}

void endChild(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace

TEST(StoreFormat, StaleTemporariesOfDeadSavesAreRemoved) {
    namespace fs = std::filesystem;
    const fs::path folder = tempPath("stale");
    fs::create_directories(folder);
    const std::string target = folder / "store.tv5";
    OwnedSession session;
    TV5_appendItems(session.root(), 140, 1);
    // Large enough that a save takes a while, so that it can be caught halfway.
    ASSERT_EQ(TV5_allocData(TV5_getItem(session.root(), 140, 0), 96u << 20), TV5_OK);

    // One save stopped while it writes (its process lives on), one killed.
    const ChildSave stopped = startChildSave(session.get(), target);
    ASSERT_GT(stopped.pid, 0);
    ::kill(stopped.pid, SIGSTOP);
    ::waitpid(stopped.pid, nullptr, WUNTRACED);
    const ChildSave killed = startChildSave(session.get(), target);
    ASSERT_GT(killed.pid, 0);
    endChild(killed.pid);
    ASSERT_FALSE(stopped.temporary.empty());
    ASSERT_FALSE(killed.temporary.empty());
    ASSERT_TRUE(fs::exists(folder / killed.temporary));
    const fs::path unrelated = folder / ".store.tv5.notours";
    writeFile(unrelated, "x");

    OwnedSession small;
    FileDescriptor path(target);
    ASSERT_EQ(TV5_save(small.get(), &path.descriptor), TV5_OK) << small.error();
    EXPECT_FALSE(fs::exists(folder / killed.temporary));
    EXPECT_TRUE(fs::exists(folder / stopped.temporary));  // its owner lives

    endChild(stopped.pid);
    OwnedSession reopened;
    ASSERT_EQ(TV5_open(reopened.get(), &path.descriptor), TV5_OK) << reopened.error();
    EXPECT_FALSE(fs::exists(folder / stopped.temporary));
    EXPECT_TRUE(fs::exists(unrelated));
    fs::remove_all(folder);
}
