#include "vorn/base/vorn_canportnames.h"

#include <gtest/gtest.h>

#include "vorn/base/vorn_ftdienumexception.h"
#include "vorn/base/vorn_tr.h"

using namespace vorn;

TEST(PcanChannelName, NamesEveryAdapterChannel) {
    struct Case {
        std::uint16_t channel;
        const char* name;
    };
    const Case cases[] = {
        {0x20, ""},
        {0x21, "PCAN-ISA interface, channel 1"},
        {0x28, "PCAN-ISA interface, channel 8"},
        {0x29, ""},
        {0x31, "PCAN-Dongle/LPT interface, channel 1"},
        {0x32, ""},
        {0x41, "PCAN-PCI interface, channel 1"},
        {0x48, "PCAN-PCI interface, channel 8"},
        {0x51, "PCAN-USB interface, channel 1"},
        {0x58, "PCAN-USB interface, channel 8"},
        {0x59, ""},
        {0x61, "PCAN-PC Card interface, channel 1"},
        {0x62, "PCAN-PC Card interface, channel 2"},
        {0x63, ""},
        {0x151, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pcanChannelName(c.channel), String(c.name)) << c.channel;
    }
}

namespace {

String upperCase(const String& text, void*) {
    return text.toUpper();
}

}  // namespace

TEST(PcanChannelName, NamesAndTheFtdiErrorAreTranslated) {
    setTranslationHook(&upperCase, nullptr);
    const String name = pcanChannelName(0x52);
    const FtdiEnumException error;
    setTranslationHook(nullptr, nullptr);
    EXPECT_EQ(name, String("PCAN-USB INTERFACE, CHANNEL 2"));
    EXPECT_EQ(error.message(), String("FAILED TO ENUMERATE FTDI DEVICES"));

    const FtdiEnumException copy(error);
    EXPECT_EQ(copy.message(), error.message());
    EXPECT_EQ(FtdiEnumException().message(), String("Failed to enumerate ftdi devices"));
}
