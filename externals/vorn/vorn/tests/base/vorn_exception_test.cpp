#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "testsupport/capturelog.h"
#include "vorn/base/vorn_exception.h"

using vorn::String;

TEST(ExceptionLogging, AnExceptionLogsItselfOnceWhenALoggerExists) {
    vorn::Exception before(String("Bad value"));
    const testsupport::CaptureLog log;
    const std::vector<std::string>& entries = log.entries();
    EXPECT_TRUE(entries.empty());

    vorn::Exception made(String("Bad value"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].ends_with("<Error> :vorn::Exception: Bad value")) << entries[0];

    vorn::Exception copy(made);
    vorn::InternalException internal(String("internal"));
    vorn::InternalException internalCopy(internal);
    EXPECT_EQ(entries.size(), 1u);

    vorn::ResourceNotFoundException missing(String("Could not load help resource"));
    EXPECT_EQ(entries.size(), 2u);
}

TEST(ExceptionLogging, AppendedMessageIsLoggedAndWhatKeepsItsText) {
    vorn::Exception error(String("Unexpected end of file"));
    const testsupport::CaptureLog log;
    const std::vector<std::string>& entries = log.entries();
    error.appendMessage(String("\n/home/user/settings.xml"));
    EXPECT_EQ(error.message(), String("Unexpected end of file\n/home/user/settings.xml"));
    EXPECT_STREQ(error.what(), "Unexpected end of file");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].find("settings.xml"), std::string::npos) << entries[0];
}

TEST(Exception, NarrowTextUsesTheAnsiCodePage) {
    const vorn::Exception e(String(u"caf\u00E9 \u4E2D"));
    EXPECT_STREQ(e.what(), "caf\xE9 ?");
    EXPECT_EQ(e.message(), String(u"caf\u00E9 \u4E2D"));
    EXPECT_TRUE(e.detail().isEmpty());
    EXPECT_STREQ(vorn::InternalException(String()).what(), "Unknown exception");
    EXPECT_STREQ(vorn::EBadGuardedPtr().what(), "EBadGuardedPtr");
}

TEST(NarrowCast, RoundTripRule) {
    EXPECT_THROW(vorn::narrow_cast<int>(std::uint64_t{2147483648u}), vorn::narrow_cast_error);
    EXPECT_EQ(vorn::narrow_cast<int>(std::uint64_t{2147483647u}), 2147483647);
    EXPECT_EQ(vorn::narrow_cast<int>(std::numeric_limits<std::uint64_t>::max()), -1);
    EXPECT_THROW(vorn::narrow_cast<unsigned int>(std::int64_t{-1}), vorn::narrow_cast_error);
    EXPECT_THROW(vorn::narrow_cast<int>(1.5), vorn::narrow_cast_error);
    EXPECT_EQ(vorn::narrow_cast<int>(-3.0), -3);
    EXPECT_THROW(vorn::narrow_cast<int>(1e20), vorn::narrow_cast_error);
    EXPECT_THROW(vorn::narrow_cast<unsigned short>(std::numeric_limits<double>::quiet_NaN()), vorn::narrow_cast_error);
    EXPECT_EQ(vorn::narrow_cast<unsigned char>(255), 255);
    EXPECT_THROW(vorn::narrow_cast<unsigned char>(256), vorn::narrow_cast_error);
    EXPECT_TRUE(vorn::narrow_cast<bool>(1.0));
    EXPECT_THROW(vorn::narrow_cast<bool>(2.0), vorn::narrow_cast_error);
}

TEST(NarrowCast, MessageNamesTheInstance) {
    try {
        vorn::narrow_cast<int>(std::uint64_t{1} << 40);
        FAIL();
    } catch (const vorn::narrow_cast_error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("narrow_cast"), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with(" failed")) << text;
    }
}
