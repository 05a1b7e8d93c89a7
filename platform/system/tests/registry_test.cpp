#include "platform/system/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/registryhive.h"

using namespace platformsystem;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t readWrite = registryaccess::Read | registryaccess::Write;
const std::string versionPath = "Software\\VORN\\Kestal\\version";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Hives of the test's own: the user's under a fresh XDG_CONFIG_HOME, the
// machine's in a file beside it.
class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "registry-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        userFile = root / "VORN" / "registry" / "current-user.reg";
        machineFile = root / "machine" / "local-machine.reg";
        setMachineHiveFile(machineFile.string());
    }

    RegistryKeyHandle created(Hive hive, const std::string& path, std::uint32_t access = readWrite) {
        RegistryKeyHandle key;
        EXPECT_EQ(createKey(hive, path, access, key).code, registryerror::Success) << path;
        return key;
    }

    std::string query(const RegistryKeyHandle& key, const std::string& name, std::int32_t expected = 0) {
        std::string value;
        EXPECT_EQ(queryString(key, name, value).code, expected) << key.path << " " << name;
        return value;
    }

    fs::path root;
    fs::path userFile;
    fs::path machineFile;
};

}  // namespace

TEST_F(RegistryStore, ValuesRoundTripThroughTheUserFile) {
    const RegistryKeyHandle key = created(Hive::CurrentUser, versionPath);
    EXPECT_EQ(key, (RegistryKeyHandle{Hive::CurrentUser, versionPath, readWrite}));
    EXPECT_EQ(query(key, "current", registryerror::FileNotFound), "");
    ASSERT_EQ(setString(key, "current", "2.3.17.512").code, registryerror::Success);
    EXPECT_EQ(query(key, "current"), "2.3.17.512");
    EXPECT_NE(readFile(userFile).find("\"current\"=sz:\"2.3.17.512\""), std::string::npos);

    RegistryKeyHandle reopened;
    ASSERT_EQ(openKey(Hive::CurrentUser, "\\software\\vorn\\KESTAL\\Version\\", registryaccess::Read, reopened).code,
              registryerror::Success);
    EXPECT_EQ(query(reopened, "CURRENT"), "2.3.17.512");
    ASSERT_EQ(openKey(Hive::CurrentUser, "Software\\VORN", registryaccess::Read, reopened).code,
              registryerror::Success);
    EXPECT_EQ(openKey(Hive::CurrentUser, "Software\\Missing", registryaccess::Read, reopened).code,
              registryerror::FileNotFound);
}

TEST_F(RegistryStore, UnchangedWritesLeaveTheFileAlone) {
    const RegistryKeyHandle key = created(Hive::CurrentUser, versionPath);
    ASSERT_EQ(setString(key, "current", "1").code, registryerror::Success);
    const ino_t written = inodeOf(userFile);
    const std::string bytes = readFile(userFile);
    // The file is replaced on every write, so an untouched one keeps its inode.
    EXPECT_EQ(setString(key, "Current", "1").code, registryerror::Success);
    created(Hive::CurrentUser, versionPath);
    created(Hive::CurrentUser, "software");
    EXPECT_EQ(inodeOf(userFile), written);
    EXPECT_EQ(readFile(userFile), bytes);
    ASSERT_EQ(setString(key, "current", "2").code, registryerror::Success);
    EXPECT_NE(inodeOf(userFile), written);
}

TEST_F(RegistryStore, OnlyTheUserHiveIsWritten) {
    writeFile(machineFile, std::string(hiveHeader) +
                               "\n[Software\\Classes\\.kml]\n\"\"=sz:\"machine kml\"\n"
                               "[Software\\Classes\\.kmz]\n\"\"=sz:\"machine kmz\"\n"
                               "[Software\\VORN]\n\"licence\"=sz:\"site\"\n");
    const std::string machineBytes = readFile(machineFile);
    const RegistryKeyHandle user = created(Hive::CurrentUser, "Software\\Classes\\.KML");
    ASSERT_EQ(setString(user, "", "user kml").code, registryerror::Success);

    const RegistryKeyHandle machine = created(Hive::LocalMachine, "software\\vorn");
    EXPECT_EQ(query(machine, "Licence"), "site");
    EXPECT_EQ(setString(machine, "licence", "mine").code, registryerror::AccessDenied);
    RegistryKeyHandle refused;
    EXPECT_EQ(createKey(Hive::LocalMachine, "Software\\New", readWrite, refused).code, registryerror::AccessDenied);

    // The classes root: the user's entries over the machine's, read only.
    EXPECT_EQ(query(created(Hive::ClassesRoot, ".kml"), ""), "user kml");
    const RegistryKeyHandle kmz = created(Hive::ClassesRoot, ".kmz");
    EXPECT_EQ(query(kmz, ""), "machine kmz");
    EXPECT_EQ(setString(kmz, "", "mine").code, registryerror::AccessDenied);
    EXPECT_EQ(createKey(Hive::ClassesRoot, ".new", readWrite, refused).code, registryerror::AccessDenied);
    EXPECT_EQ(readFile(machineFile), machineBytes);
}

TEST_F(RegistryStore, RightsHandlesAndRemoteMachinesAreChecked) {
    created(Hive::CurrentUser, versionPath);
    RegistryKeyHandle readOnly;
    ASSERT_EQ(openKey(Hive::CurrentUser, versionPath, registryaccess::Read, readOnly).code, registryerror::Success);
    EXPECT_EQ(setString(readOnly, "current", "x").code, registryerror::AccessDenied);
    RegistryKeyHandle writeOnly;
    ASSERT_EQ(openKey(Hive::CurrentUser, versionPath, registryaccess::Write, writeOnly).code, registryerror::Success);
    query(writeOnly, "current", registryerror::AccessDenied);

    RegistryKeyHandle none;
    EXPECT_EQ(openKey(Hive::None, "", readWrite, none).code, registryerror::InvalidHandle);
    EXPECT_EQ(setString(none, "current", "x").code, registryerror::InvalidHandle);
    EXPECT_EQ(connectRegistry(Hive::CurrentUser, "nowhere", none).code, registryerror::BadNetPath);
}

TEST_F(RegistryStore, NamesTheFileCannotHoldAreRefused) {
    RegistryKeyHandle key;
    EXPECT_EQ(createKey(Hive::CurrentUser, "bad\nname", readWrite, key).code, registryerror::InvalidParameter);
    key = created(Hive::CurrentUser, versionPath);
    const std::string bytes = readFile(userFile);
    EXPECT_EQ(setString(key, "big", std::string(maxHiveLineLength, 'x')).code, registryerror::InvalidParameter);
    EXPECT_EQ(readFile(userFile), bytes);
}

TEST_F(RegistryStore, ADamagedFileIsReportedAndKeptAside) {
    const std::string damaged = std::string(hiveHeader) +
                                "\n[Software\\VORN\\Kestal\\version]\n\"current\"=sz:\"1.0\"\n"
                                "[Software\\Other]\n\"count\"=dword:00000001\n";
    writeFile(userFile, damaged);
    RegistryKeyHandle key;
    RegistryResult result = openKey(Hive::CurrentUser, versionPath, readWrite, key);
    EXPECT_EQ(result.code, registryerror::InvalidData);
    EXPECT_EQ(result.damagedLine, 5u);
    EXPECT_EQ(result.damage, "unknown value type \"dword\"");
    EXPECT_EQ(readFile(userFile), damaged);

    // The first write keeps the damaged file, then writes what could be read.
    result = createKey(Hive::CurrentUser, versionPath, readWrite, key);
    EXPECT_EQ(result.code, registryerror::Success);
    EXPECT_EQ(result.damagedLine, 5u);
    EXPECT_EQ(result.keptAside, userFile.string() + ".unreadable");
    EXPECT_EQ(readFile(result.keptAside), damaged);
    EXPECT_EQ(query(key, "current"), "1.0");
    ASSERT_EQ(setString(key, "current", "2.0").code, registryerror::Success);
    EXPECT_EQ(query(key, "current"), "2.0");
    EXPECT_EQ(readFile(result.keptAside), damaged);
}

TEST_F(RegistryStore, AnOversizedFileIsRefusedWithoutReadingItAll) {
    writeFile(userFile, std::string(hiveHeader) + "\n" + std::string(maxHiveFileSize, '\n'));
    RegistryKeyHandle key;
    const RegistryResult result = openKey(Hive::CurrentUser, "", registryaccess::Read, key);
    EXPECT_EQ(result.code, registryerror::InvalidData);
    EXPECT_EQ(result.damage, "the file is larger than 4 MiB");
}

TEST_F(RegistryStore, ConcurrentWritersLoseNoUpdate) {
    const RegistryKeyHandle key = created(Hive::CurrentUser, versionPath);
    constexpr int writers = 4;
    constexpr int writes = 20;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&key, w] {
            for (int i = 0; i < writes; ++i) {
                const std::string name = std::to_string(w) + "-" + std::to_string(i);
                EXPECT_EQ(setString(key, name, "x").code, registryerror::Success);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const ParsedHive parsed = parseHive(readFile(userFile));
    ASSERT_EQ(parsed.damage, "");
    EXPECT_EQ(parsed.contents.keys().begin()->second.values.size(), static_cast<std::size_t>(writers * writes));
}
