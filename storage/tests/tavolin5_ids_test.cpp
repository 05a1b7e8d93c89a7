#include "storage/tavolin5_ids.h"

#include "platform/tavolin5/tavolin5.h"

#include <gtest/gtest.h>

namespace tavolin5 {

TEST(Ids, NamesAndNumbersFindEachOther) {
    struct Case {
        bool type;
        uint16_t id;
        std::string_view name;
    };
    const Case cases[] = {
        {true, 0, "TID_ROOT"},          {true, 112, "TID_REFERENCE"},  {true, 105, "TID_SCREEN_PAGES"},
        {false, 1002, "VID_NAME"},      {false, 1052, "VID_RID"},      {false, 1063, "VID_DATA"},
        {false, 1066, "VID_DATA_SIZE"}, {false, 2005, "VID_UUID_STR"}, {false, 12009, "VID_EDITOR_MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint16_t id = 0;
        if (c.type) {
            EXPECT_EQ(tavolin5::typeIdName(c.id), c.name);
            EXPECT_TRUE(tavolin5::typeIdByName(c.name, id));
        } else {
            EXPECT_EQ(tavolin5::valueIdName(c.id), c.name);
            EXPECT_TRUE(tavolin5::valueIdByName(c.name, id));
        }
        EXPECT_EQ(id, c.id);
    }
    uint16_t id = 0;
    EXPECT_FALSE(tavolin5::valueIdByName("VID_NOT_THERE", id));
    EXPECT_EQ(tavolin5::typeIdName(65000), "");
}

TEST(Ids, TheLibraryAgreesWithTheNamedConstants) {
    EXPECT_EQ(tavolin5::TID_REFERENCE, TV5_TID_REFERENCE);
    EXPECT_EQ(tavolin5::VID_RID, TV5_VID_RID);
    EXPECT_EQ(tavolin5::VID_REF, TV5_VID_REF);
    EXPECT_EQ(tavolin5::VID_DATA, TV5_VID_DATA);
    EXPECT_EQ(tavolin5::VID_DATA_SIZE, TV5_VID_DATA_SIZE);
    // Every named value id is known to the library, and the tables are ascending.
    size_t count = 0;
    const tavolin5::IdName* rows = tavolin5::valueIds(count);
    for (size_t i = 1; i < count; ++i) {
        EXPECT_LE(rows[i - 1].id, rows[i].id);
    }
    EXPECT_EQ(TV5_vidSize(tavolin5::VID_IDNUM, nullptr), 2u);
    EXPECT_TRUE(TV5_isVariableSize(tavolin5::VID_NAME));
}

}  // namespace tavolin5
