// The main of every test program. Each program runs in a world of its own:
// HOME, the XDG folders and TMPDIR point into a fresh private folder that is
// removed at exit, so no test touches the user's real folders and concurrent
// runs never meet in a shared one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class PrivateWorld {
public:
    PrivateWorld() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kestal-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("kestal tests: cannot make a private folder");
            std::exit(2);
        }
        root_ = pattern;
        for (const auto& [variable, folder] : kFolders) {
            const fs::path path = root_ / folder;
            fs::create_directories(path);
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
            ::setenv(variable, path.c_str(), 1);
        }
    }
    ~PrivateWorld() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    PrivateWorld(const PrivateWorld&) = delete;
    PrivateWorld& operator=(const PrivateWorld&) = delete;

private:
    static constexpr std::pair<const char*, const char*> kFolders[] = {
        {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"},
    };
    fs::path root_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const PrivateWorld world;
    return RUN_ALL_TESTS();
}
