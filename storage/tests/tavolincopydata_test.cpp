#include "storage/tavolincopydata.h"

#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"
#include "testsupport/capturelog.h"
#include "testsupport/storetestsupport.h"
#include "vorn/base/vorn_logging_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tavolin5 {

namespace {

class TavolinCopyDataTest : public testing::Test {
protected:
    TavolinCopyDataTest() { testsupport::fillStore(TV5_getRoot(source.handle())); }

    // Whether exactly one entry was logged since the last call, holding text.
    bool loggedOnce(const std::string& text) {
        const bool found = logged.size() == 1 && logged.matching(text).size() == 1;
        logged.clear();
        return found;
    }

    testsupport::CaptureLog logged;
    tavolin5::Session source;
};

TEST_F(TavolinCopyDataTest, NewCopyDataHasItsRoot) {
    TavolinCopyData data;
    ASSERT_NE(data.root(), nullptr);
    EXPECT_EQ(TV5_getTid(data.root(), nullptr), tavolin5::TID_COPY_DATA);
    data.create();
    EXPECT_NE(data.root(), nullptr);
    EXPECT_EQ(TV5_getItemCount(TV5_getRoot(data.handle()), tavolin5::TID_COPY_DATA), 1u);
}

TEST_F(TavolinCopyDataTest, RoundTripThroughBytes) {
    TavolinCopyData data;
    data.add(TV5_getItem(TV5_getRoot(source.handle()), testsupport::tidC, 1));
    data.add(TV5_getItem(TV5_getRoot(source.handle()), testsupport::tidB, 0));
    EXPECT_EQ(TV5_getItemCount(data.root(), testsupport::tidC), 1u);
    EXPECT_EQ(TV5_getItemCount(TV5_getItem(data.root(), testsupport::tidC, 0), testsupport::tidA), 2u);

    const std::vector<uint8_t> bytes = data.toBytes();
    TavolinCopyData pasted;
    ASSERT_TRUE(pasted.fromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(testsupport::savedBytes(pasted.handle()), bytes);
    EXPECT_EQ(TV5_getItemCount(pasted.root(), testsupport::tidB), 1u);
}

TEST_F(TavolinCopyDataTest, WithoutRootAddCopiesNothing) {
    TavolinCopyData data;
    TV5_deleteItem(data.root());
    ASSERT_EQ(data.root(), nullptr);
    data.add(TV5_getItem(TV5_getRoot(source.handle()), testsupport::tidB, 0));
    EXPECT_EQ(TV5_getItemCount(TV5_getRoot(data.handle()), testsupport::tidB), 0u);
    EXPECT_TRUE(loggedOnce("Could not find copy data root"));
}

TEST_F(TavolinCopyDataTest, BadBytesAreRefusedAndTheHeldDataKept) {
    TavolinCopyData data;
    data.add(TV5_getItem(TV5_getRoot(source.handle()), testsupport::tidB, 0));
    const std::vector<uint8_t> held = data.toBytes();

    // A valid store that is not copy data, one whose copy data item is gone,
    // a truncated image, a damaged byte and no bytes at all.
    const std::vector<uint8_t> plainStore = testsupport::savedBytes(source.handle());
    TavolinCopyData emptied;
    TV5_deleteItem(emptied.root());
    const std::vector<uint8_t> noRoot = emptied.toBytes();
    std::vector<uint8_t> truncated = held;
    truncated.resize(held.size() / 2);
    std::vector<uint8_t> damaged = held;
    damaged[damaged.size() / 2] ^= 0x55;
    const char* const notCopyData = "Tavolin data does not appear to be valid copy data";
    const char* const unreadable = "Tavolin could not deserialize data object";
    const struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {{plainStore, notCopyData},
                 {noRoot, notCopyData},
                 {truncated, unreadable},
                 {damaged, unreadable},
                 {{}, unreadable}};
    logged.clear();
    for (const auto& c : cases) {
        EXPECT_FALSE(data.fromBytes(c.bytes.data(), c.bytes.size())) << c.bytes.size();
        EXPECT_TRUE(loggedOnce(c.message)) << c.bytes.size();
        EXPECT_EQ(data.toBytes(), held);
    }
}

}  // namespace

}  // namespace tavolin5
