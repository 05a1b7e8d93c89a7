#include "storage/tavolin5_session.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

namespace tavolin5 {

namespace {

std::string tempPath(const char* name) {
    return "/tmp/storage-test-" + std::to_string(::getpid()) + "-" + name;
}

std::vector<uint8_t> saveToMemory(tavolin5::Session& session) {
    std::vector<uint8_t> image(TV5_saveSize(session.handle(), nullptr));
    EXPECT_EQ(session.save(tavolin5::StreamDescriptor::memory(image.data(), image.size())), 0);
    return image;
}

}  // namespace

TEST(Session, IsUsableAndEmptyFromConstruction) {
    tavolin5::LegacySession session;
    ASSERT_NE(session.handle(), nullptr);
    ASSERT_NE(session.root(), nullptr);
    EXPECT_TRUE(session.getTypeList().empty());
    EXPECT_NE(session.appendItem(105), nullptr);
}

TEST(Session, CreateReleasesTheStoreAndCloseEmptiesTheHandle) {
    tavolin5::LegacySession session;
    session.appendItem(105);
    session.create();
    // The freed store's memory may be reused, so the new root is told apart
    // by its empty contents, not by its address.
    EXPECT_NE(session.root(), nullptr);
    EXPECT_EQ(TV5_getItemCount(session.root(), 105), 0u);
    session.close();
    EXPECT_EQ(session.handle(), nullptr);
    EXPECT_EQ(session.root(), nullptr);
    session.close();  // twice is harmless
}

TEST(Session, SavesAndOpensFilesAndMemory) {
    const std::string path = tempPath("session.tv5");
    const std::u16string path16(path.begin(), path.end());
    {
        tavolin5::LegacySession session;
        TV5_setUtf8(session.appendItem(105), 1002, "Main");
        EXPECT_EQ(session.save(tavolin5::StreamDescriptor::file(path16.c_str())), 0) << session.lastErrorString();
        const std::vector<uint8_t> image = saveToMemory(session);
        tavolin5::LegacySession fromMemory;
        ASSERT_EQ(fromMemory.open(tavolin5::StreamDescriptor::memory(image.data(), image.size())), 0);
        EXPECT_EQ(tavolin5::ChildIterator(fromMemory.root(), 105).next() != nullptr, true);
    }
    tavolin5::LegacySession reopened;
    ASSERT_EQ(reopened.open(tavolin5::StreamDescriptor::file(path16.c_str())), 0) << reopened.lastErrorString();
    TV5_ITEM screen = reopened.firstItem(105);
    ASSERT_NE(screen, nullptr);
    std::string name;
    EXPECT_EQ(TV5_getUtf8(screen, 1002, nullptr, 0), 5u);
    std::remove(path.c_str());
}

TEST(Session, SavesToAPathGivenAsText) {
    const std::string path = tempPath("path.tv5");
    tavolin5::Session session;
    EXPECT_EQ(session.saveToPath(vorn::String::fromUtf8(path)), 0) << session.lastErrorString();
    tavolin5::Session reopened;
    const std::u16string path16(path.begin(), path.end());
    EXPECT_EQ(reopened.open(tavolin5::StreamDescriptor::file(path16.c_str())), 0);
    std::remove(path.c_str());
    EXPECT_NE(session.saveToPath(vorn::String("/nonexistent/folder/x.tv5")), 0);
}

TEST(Session, AFailedOpenReportsTheLibrarysCodeAndText) {
    tavolin5::LegacySession session;
    session.appendItem(105);
    const std::string junk = "definitely not a store";
    const int32_t result = session.open(tavolin5::StreamDescriptor::memory(junk.data(), junk.size()));
    EXPECT_EQ(result, TV5_E_FORMAT);
    EXPECT_STREQ(session.lastErrorString(), "Not a store file");
    ASSERT_NE(session.root(), nullptr);  // the new session's root
    EXPECT_EQ(session.firstItem(105), nullptr);

    const std::u16string missing = u"/nonexistent/folder/x.tv5";
    EXPECT_NE(session.open(tavolin5::StreamDescriptor::file(missing.c_str())), 0);
    EXPECT_NE(std::string(session.lastErrorString()).find("Could not open"), std::string::npos);
}

}  // namespace tavolin5
