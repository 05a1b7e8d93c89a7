#include "vorn/system/vorn_registrykey.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "testsupport/capturelog.h"

using namespace vorn;
using platformsystem::Hive;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t versionAccess = platformsystem::registryaccess::Read |
                                        platformsystem::registryaccess::CreateSubKey |
                                        platformsystem::registryaccess::SetValue;

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The hives in files of the test's own.
class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "registry-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        machineFile = root / "local-machine.reg";
        platformsystem::setMachineHiveFile(machineFile.string());
    }

    // The failure of call, which must throw a RegistryException.
    template <class Call>
    static RegistryException failure(Call&& call) {
        try {
            call();
        } catch (const RegistryException& error) {
            return error;
        }
        ADD_FAILURE() << "no RegistryException";
        return RegistryException("", 0);
    }

    fs::path root;
    fs::path machineFile;
};

}  // namespace

TEST_F(RegistryKeyTest, HiveKeysAreTheirRoots) {
    for (const Hive hive : {Hive::ClassesRoot, Hive::CurrentUser, Hive::LocalMachine}) {
        const RegistryKey key(hive);
        EXPECT_EQ(key.root(), hive);
        EXPECT_EQ(key.handle(), (platformsystem::RegistryKeyHandle{hive, "", 0x2001F}));
        EXPECT_EQ(key.access(), 0x2001Fu);
        EXPECT_EQ(key.path(), "");
    }
    EXPECT_EQ(currentUserKey().root(), Hive::CurrentUser);
    EXPECT_EQ(classesRootKey().root(), Hive::ClassesRoot);
    EXPECT_EQ(localMachineKey().root(), Hive::LocalMachine);
    // A null root is done without connecting, whatever the machine.
    EXPECT_EQ(RegistryKey(Hive::None, "nowhere").handle().hive, Hive::None);
}

TEST_F(RegistryKeyTest, ARemoteMachineCannotBeReached) {
    const RegistryException error = failure([] { (void)RegistryKey(Hive::LocalMachine, "nowhere"); });
    EXPECT_EQ(error.code(), 53);
    EXPECT_TRUE(error.message().startsWith("Failed to connect to the registry on machine: nowhere\n\n"))
        << toUtf8(error.message());
}

TEST_F(RegistryKeyTest, PathsAreNormalisedAndJoined) {
    struct Case {
        String path;
        String normalised;
    };
    for (const Case& c :
         {Case{"/Software//VORN/", "Software\\VORN"}, Case{" \\ /Software\\\\\\VORN\\\\", "Software\\VORN"},
          Case{" / / ", ""}, Case{"a b\\c", "a b\\c"}}) {
        EXPECT_EQ(RegistryKey::normalisePath(c.path), c.normalised) << toUtf8(c.path);
    }
    EXPECT_EQ(RegistryKey::joinPath("", "/as//given/"), "/as//given/");
    EXPECT_EQ(RegistryKey::joinPath("Software\\", "/VORN//Kestal/"), "Software\\VORN\\Kestal");
}

TEST_F(RegistryKeyTest, StringValuesRoundTrip) {
    RegistryKey key = currentUserKey();
    key.create("Software", versionAccess);
    key.create("VORN\\Kestal\\version", versionAccess);
    EXPECT_EQ(key.path(), "Software\\VORN\\Kestal\\version");
    EXPECT_EQ(key.access(), versionAccess);
    EXPECT_FALSE(key.hasValue("current"));
    key.writeString("current", u"2.3.17.512 \u00e9\u20ac\U0001F600");
    EXPECT_TRUE(key.hasValue("CURRENT"));

    RegistryKey reopened = currentUserKey();
    reopened.open("software\\vorn\\kestal\\version", platformsystem::registryaccess::Read);
    EXPECT_EQ(reopened.readString("current"), u"2.3.17.512 \u00e9\u20ac\U0001F600");
    EXPECT_EQ(currentUserKey().path(), "");
}

TEST_F(RegistryKeyTest, FailuresNameThePathAndKeepTheKey) {
    writeFile(machineFile, "VORN registry 1\n[Software\\VORN]\n\"licence\"=sz:\"site\"\n");
    RegistryKey key = localMachineKey();
    key.open("Software\\VORN", platformsystem::registryaccess::Read | platformsystem::registryaccess::SetValue);
    EXPECT_EQ(key.readString("licence"), "site");

    struct Case {
        std::function<void(RegistryKey&)> call;
        std::int32_t code;
        const char* message;
    };
    const Case cases[] = {
        {[](RegistryKey& k) { k.open("Software\\Missing", 0x20019); }, 2,
         "Failed to open registry path: Software\\Missing"},
        {[](RegistryKey& k) { k.create("Kestal", 0x20019); }, 5,
         "Failed to create registry path: Software\\VORN\\Kestal"},
        {[](RegistryKey& k) { k.readString("missing"); }, 2, "Failed to query value: Software\\VORN\\missing"},
        {[](RegistryKey& k) { k.readString(""); }, 2, "Failed to query value for key Software\\VORN"},
        {[](RegistryKey& k) { k.writeString("licence", "mine"); }, 5, "Failed to set value: Software\\VORN\\licence"},
    };
    for (const Case& c : cases) {
        const RegistryException error = failure([&] { c.call(key); });
        EXPECT_EQ(error.code(), c.code) << c.message;
        EXPECT_TRUE(error.message().startsWith(String(c.message) + "\n\n")) << toUtf8(error.message());
        EXPECT_EQ(key.path(), "Software\\VORN");
        EXPECT_EQ(key.handle().path, "Software\\VORN");
    }
}

TEST_F(RegistryKeyTest, ADamagedHiveIsNamedAndRepairedByTheNextWrite) {
    const fs::path userFile = root / "VORN" / "registry" / "current-user.reg";
    writeFile(userFile, "VORN registry 1\n[Software\\VORN]\n\"count\"=dword:1\n");
    RegistryKey key = currentUserKey();
    const RegistryException error = failure([&] { key.open("Software\\VORN", versionAccess); });
    EXPECT_EQ(error.code(), 13);
    EXPECT_TRUE(
        error.message().startsWith("Failed to open registry path: Software\\VORN\n"
                                   "Registry file damaged at line 3: unknown value type \"dword\"\n\n"))
        << toUtf8(error.message());

    const testsupport::CaptureLog log;
    key.create("Software\\VORN", versionAccess);
    EXPECT_EQ(log.matching("The damaged file was kept as \"" + userFile.string() + ".unreadable\".").size(), 1u);
    EXPECT_TRUE(fs::exists(userFile.string() + ".unreadable"));
    key.writeString("count", "1");
    EXPECT_EQ(key.readString("count"), "1");
}
