#include "designer/setup/setupvaluefield.h"
#include "designer/setup/setupvaluefields.h"

#include "storage/setupitemadaptor.h"
#include "storage/tavolin5_ids.h"
#include "storage/tavolin5_session.h"
#include "testsupport/storetestsupport.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/xml/vorn_archivexml.h"
#include "vorn/xml/vorn_archivexmldoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace kestal {

using namespace tavolin5;
using vorn::Archive;
using vorn::String;

namespace {

constexpr std::uint32_t save = Archive::FlagText;
constexpr std::uint32_t load = Archive::FlagText | Archive::FlagLoading;

// A store item that counts the writes reaching the store and can fail its
// reads, as an unreadable value would.
class WatchedItem : public tavolin5::SetupItemAdaptor {
public:
    using tavolin5::SetupItemAdaptor::SetupItemAdaptor;

    bool getValue(TV5_VID vid, void* buffer, uint32_t size) const override {
        return !failReads && tavolin5::SetupItemAdaptor::getValue(vid, buffer, size);
    }
    bool setValue(TV5_VID vid, const void* data, uint32_t size) override {
        ++writes;
        return tavolin5::SetupItemAdaptor::setValue(vid, data, size);
    }
    bool setUtf16(TV5_VID vid, const char16_t* text) override {
        ++writes;
        return tavolin5::SetupItemAdaptor::setUtf16(vid, text);
    }

    int writes = 0;
    bool failReads = false;
};

class SetupFieldTest : public ::testing::Test {
protected:
    std::vector<uint8_t> storeBytes() const { return testsupport::savedBytes(session.handle()); }

    // The field exported as element name inside <r>.
    template <class Field>
    String exportField(const char* name, Field& field) {
        vorn::ArchiveXmlDoc out(save);
        {
            vorn::ArchiveXmlScope root(out, "r");
            SetupValueTransfer(out, item).transfer(name, field);
        }
        return out.toString();
    }

    // Loads the field from <r>body</r>.
    template <class Field>
    void importField(const char* name, Field& field, const String& body) {
        vorn::ArchiveXmlDoc in(load);
        in.fromString(String("<r>") + body + "</r>");
        vorn::ArchiveXmlScope root(in, "r");
        ASSERT_TRUE(root.entered());
        SetupValueTransfer(in, item).transfer(name, field);
    }

    LegacySession session;
    WatchedItem item{session.root()};
};

// Per field type: an id of that size, one of another size, and two values.
template <class T>
struct Sample;
template <>
struct Sample<bool> {
    static constexpr TV5_VID vid = VID_RECIPROCAL;
    static constexpr TV5_VID otherSize = VID_MIN;
    static constexpr bool first = true;
    static constexpr bool second = false;
};
template <>
struct Sample<int8_t> {
    static constexpr TV5_VID vid = VID_COMPARATOR;
    static constexpr TV5_VID otherSize = VID_MILLISECS;
    static constexpr int8_t first = -3;
    static constexpr int8_t second = 100;
};
template <>
struct Sample<uint16_t> {
    static constexpr TV5_VID vid = VID_TIME_DELAY_MS;
    static constexpr TV5_VID otherSize = VID_TYPE;
    static constexpr uint16_t first = 65535;
    static constexpr uint16_t second = 7;
};
template <>
struct Sample<int32_t> {
    static constexpr TV5_VID vid = VID_TRACK_WIDTH_M;
    static constexpr TV5_VID otherSize = VID_BOOL;
    static constexpr int32_t first = -5;
    static constexpr int32_t second = 70000;
};
template <>
struct Sample<double> {
    static constexpr TV5_VID vid = VID_RESOLUTION;
    static constexpr TV5_VID otherSize = VID_TRACK_WIDTH_M;
    static constexpr double first = 2.5;
    static constexpr double second = -1e6;
};

template <class T>
class SetupValueFieldTyped : public SetupFieldTest {
protected:
    using S = Sample<T>;

    T stored(TV5_VID vid = S::vid) const {
        typename SetupValueField<T>::Stored value{};
        EXPECT_TRUE(item.getValueTP(vid, value));
        return static_cast<T>(value);
    }
};

using FieldTypes = ::testing::Types<bool, int8_t, uint16_t, int32_t, double>;
TYPED_TEST_SUITE(SetupValueFieldTyped, FieldTypes);

}  // namespace

TYPED_TEST(SetupValueFieldTyped, WritesOnlyAChangedValue) {
    using S = typename TestFixture::S;
    SetupValueField<TypeParam> field(S::vid);
    EXPECT_TRUE(field.set(this->item, S::first));  // new item: always written
    EXPECT_EQ(this->item.writes, 1);
    EXPECT_EQ(this->stored(), S::first);
    EXPECT_EQ(field.value(), S::first);

    const std::vector<uint8_t> before = this->storeBytes();
    SetupValueField<TypeParam> other(S::vid);  // a fresh cache still compares with the store
    EXPECT_TRUE(other.set(this->item, S::first));
    EXPECT_EQ(this->item.writes, 1);
    EXPECT_EQ(this->storeBytes(), before);
    EXPECT_EQ(other.value(), S::first);  // the cache was refreshed from the store

    EXPECT_TRUE(field.set(this->item, S::second));
    EXPECT_EQ(this->item.writes, 2);
    EXPECT_EQ(this->stored(), S::second);
    EXPECT_EQ(field.value(), S::second);
}

TYPED_TEST(SetupValueFieldTyped, OtherDeclaredSizeThrowsAndChangesNothing) {
    using S = typename TestFixture::S;
    SetupValueField<TypeParam> absent(S::otherSize, S::second);
    const std::vector<uint8_t> before = this->storeBytes();
    try {
        absent.set(this->item, S::first);
        ADD_FAILURE() << "no exception";
    } catch (const vorn::InternalException& error) {
        EXPECT_EQ(error.message(), String("ValueInterface::insertValueT: incorrect sizeof"));
    }
    EXPECT_EQ(this->storeBytes(), before);
    EXPECT_EQ(absent.value(), S::second);

    // Held under the id, the value is read first: the read refuses.
    const uint64_t one = 1;
    ASSERT_EQ(TV5_setValue(this->item.item(), S::otherSize, &one, TV5_vidSize(S::otherSize, nullptr)), 0);
    const std::vector<uint8_t> held = this->storeBytes();
    SetupValueField<TypeParam> present(S::otherSize, S::second);
    try {
        present.set(this->item, S::first);
        ADD_FAILURE() << "no exception";
    } catch (const vorn::InternalException& error) {
        EXPECT_EQ(error.message(), String("ValueInterface::getValueTP: incorrect sizeof"));
    }
    EXPECT_EQ(this->storeBytes(), held);
    EXPECT_EQ(present.value(), S::second);
}

TYPED_TEST(SetupValueFieldTyped, ExportAndImportRoundTrip) {
    using S = typename TestFixture::S;
    SetupValueField<TypeParam> field(S::vid);
    field.set(this->item, S::first);
    const String xml = this->exportField("v", field);

    this->item.deleteValue(S::vid);
    vorn::ArchiveXmlDoc in(load);
    in.fromString(xml);
    {
        vorn::ArchiveXmlScope root(in, "r");
        ASSERT_TRUE(root.entered());
        SetupValueTransfer(in, this->item).transfer("v", field);
    }
    EXPECT_EQ(this->stored(), S::first);
    EXPECT_EQ(field.value(), S::first);
}

TYPED_TEST(SetupValueFieldTyped, MissingElementOrValueTransfersNothing) {
    using S = typename TestFixture::S;
    SetupValueField<TypeParam> field(S::vid, S::second);
    EXPECT_LT(this->exportField("v", field).indexOf("<v"), 0);

    field.set(this->item, S::first);
    const std::vector<uint8_t> before = this->storeBytes();
    const int writes = this->item.writes;
    this->importField("v", field, "<other>1</other>");
    EXPECT_EQ(this->item.writes, writes);
    EXPECT_EQ(this->storeBytes(), before);
    EXPECT_EQ(field.value(), S::first);
}

TEST_F(SetupFieldTest, UnreadableValueStandsInAsTheDefault) {
    SetupValueField<uint16_t> field(VID_MILLISECS, 250);
    ASSERT_TRUE(item.insertValueT<uint16_t>(VID_MILLISECS, 40));
    item.failReads = true;
    const int writes = item.writes;
    EXPECT_TRUE(field.set(item, 250));  // equals the default that stands in: nothing written
    EXPECT_EQ(item.writes, writes);
    EXPECT_TRUE(field.set(item, 40));
    EXPECT_EQ(item.writes, writes + 1);
    // Saving exports the default as well.
    field.set(item, 41);
    EXPECT_GE(exportField("ms", field).indexOf("<ms>250</ms>"), 0);
    EXPECT_EQ(field.value(), 250);
}

TEST_F(SetupFieldTest, NanIsAlwaysWritten) {
    SetupValueField<double> field(VID_DOUBLE);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    field.set(item, nan);
    field.set(item, nan);
    EXPECT_EQ(item.writes, 2);
    double stored = 0;
    ASSERT_TRUE(item.getValueTP(VID_DOUBLE, stored));
    EXPECT_TRUE(std::isnan(stored));
    EXPECT_TRUE(std::isnan(field.value()));
}

TEST_F(SetupFieldTest, FilterAppliesToEveryWriteButNotToAnUnchangedValue) {
    int calls = 0;
    SetupValueField<double> field(VID_MAX, 0, [&calls](double value) {
        ++calls;
        return std::min(value, 100.0);
    });
    struct Case {
        double value;
        double stored;
        int calls;
        int writes;
    };
    const Case cases[] = {
        {500, 100, 1, 1},  // first write to an item without the value
        {100, 100, 1, 1},  // equals the stored value: neither filtered nor written
        {40, 40, 2, 2},
        {150, 100, 3, 3},
    };
    for (const Case& c : cases) {
        field.set(item, c.value);
        double stored = 0;
        ASSERT_TRUE(item.getValueTP(VID_MAX, stored));
        EXPECT_EQ(stored, c.stored) << c.value;
        EXPECT_EQ(field.value(), c.stored) << c.value;
        EXPECT_EQ(calls, c.calls) << c.value;
        EXPECT_EQ(item.writes, c.writes) << c.value;
    }
}

TEST_F(SetupFieldTest, RefusedWriteIsReportedAndKeepsTheCache) {
    WatchedItem none;
    SetupValueField<int32_t> field(VID_TYPE, 3);
    EXPECT_FALSE(field.set(none, 9));
    EXPECT_EQ(field.value(), 3);
}

TEST_F(SetupFieldTest, BoolElementComparesTheStoredByteAsTruth) {
    struct Case {
        uint8_t stored;
        const char* element;
        uint8_t result;
        int writes;
    };
    const Case cases[] = {
        {2, "0", 0, 1},  // 2 reads as true, which differs from false
        {2, "1", 2, 0},  // 2 already reads as true
        {0, "1", 1, 1},
        {1, "0", 0, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(item.insertValueT<uint8_t>(VID_BOOL, c.stored));
        item.writes = 0;
        SetupValueField<bool> field(VID_BOOL);
        importField("log_always", field, String("<log_always>") + c.element + "</log_always>");
        uint8_t stored = 0xEE;
        ASSERT_TRUE(item.getValueTP(VID_BOOL, stored));
        EXPECT_EQ(stored, c.result) << int(c.stored) << " " << c.element;
        EXPECT_EQ(item.writes, c.writes) << int(c.stored) << " " << c.element;
        EXPECT_EQ(field.value(), c.result != 0);
    }
}

TEST_F(SetupFieldTest, SignedValuesKeepTheirBitsInUnsignedElements) {
    SetupValueField<int32_t> type(VID_TYPE);
    SetupValueField<int8_t> comparator(VID_COMPARATOR);
    type.set(item, -5);
    comparator.set(item, -3);
    EXPECT_GE(exportField("type", type).indexOf("<type>4294967291</type>"), 0);
    EXPECT_GE(exportField("comparator", comparator).indexOf("<comparator>253</comparator>"), 0);

    item.deleteValue(VID_TYPE);
    item.deleteValue(VID_COMPARATOR);
    importField("type", type, "<type>4294967291</type>");
    importField("comparator", comparator, "<comparator>253</comparator>");
    int32_t storedType = 0;
    int8_t storedComparator = 0;
    ASSERT_TRUE(item.getValueTP(VID_TYPE, storedType));
    ASSERT_TRUE(item.getValueTP(VID_COMPARATOR, storedComparator));
    EXPECT_EQ(storedType, -5);
    EXPECT_EQ(storedComparator, -3);
}

TEST_F(SetupFieldTest, UnreadableElementTextChangesNothing) {
    SetupValueField<uint16_t> field(VID_MILLISECS);
    field.set(item, 12);
    const std::vector<uint8_t> before = storeBytes();
    vorn::ArchiveXml in(load);
    in.fromString("<r><rate>abc</rate></r>");
    ASSERT_TRUE(in.enterElement("r"));
    EXPECT_THROW(SetupValueTransfer(in, item).transfer("rate", field), vorn::BadStringConversion);
    in.leaveElement();
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(field.value(), 12);
}

TEST_F(SetupFieldTest, SetupNameLoads) {
    struct Case {
        std::optional<const char*> stored;   // none: the item lacks VID 1007
        std::optional<const char*> element;  // none: no element
        const char* result;                  // the stored text afterwards
        int writes;
    };
    const Case cases[] = {
        {std::nullopt, "Oil \xc3\xa4", "Oil \xc3\xa4", 1},
        {"Oil", "Oil", "Oil", 0},
        {"Oil", "Oil2", "Oil2", 1},
        {"Oil2", "Oil", "Oil", 1},  // a prefix is not the same text
        {"Oil", std::nullopt, "Oil", 0},
        {"Oil", "", "", 1},
    };
    for (const Case& c : cases) {
        item.deleteValue(VID_VARSTR);
        if (c.stored) {
            ASSERT_TRUE(item.setUtf8(VID_VARSTR, *c.stored));
        }
        item.writes = 0;
        String field("cached");
        const String body = c.element ? String("<message>") + String::fromUtf8(*c.element) + "</message>" : String();
        importField("message", field, body);
        String name;
        const bool held = readSetupName(item, name);
        EXPECT_EQ(held, c.stored || c.element);
        EXPECT_EQ(name, String::fromUtf8(c.result)) << c.result;
        EXPECT_EQ(item.writes, c.writes) << c.result;
        EXPECT_EQ(field, c.element ? name : String("cached")) << c.result;
    }
}

TEST_F(SetupFieldTest, SetupNameSavesOnlyWhenHeld) {
    String field("cached");
    String name("x");
    EXPECT_FALSE(readSetupName(item, name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_LT(exportField("error_text", field).indexOf("<error_text"), 0);
    EXPECT_EQ(field, String("cached"));

    ASSERT_TRUE(item.setUtf8(VID_VARSTR, "Low fuel"));
    EXPECT_GE(exportField("error_text", field).indexOf("<error_text>Low fuel</error_text>"), 0);
    EXPECT_EQ(field, String("Low fuel"));
}

TEST(ParseCanIdText, ReadsStandardAndExtendedIdentifiers) {
    struct Case {
        const char* text;
        std::optional<uint32_t> id;
    };
    const Case cases[] = {
        {"#7FF", 0x7FFu},
        {"#FFF", 0x7FFu},  // a standard identifier keeps 11 bits
        {"#18FEF100", 0x18FEF100u | 0x20000000u},
        {"#0001", 0x20000001u},  // four characters make it extended
        {"#FFFFFFFF", 0x3FFFFFFFu},
        {"  #1A \t", 0x1Au},
        {"7FF", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#xyz", std::nullopt},
        {"  # ", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseCanIdText(String(c.text)), c.id) << c.text;
    }
}

TEST(SetupValueFieldInstances, EachIdIsDeclaredWithTheSizeOfItsType) {
    const auto storedSize = [](SetupValueKind kind) -> uint32_t {
        switch (kind) {
            case SetupValueKind::Bool:
                return sizeof(SetupValueField<bool>::Stored);
            case SetupValueKind::Int8:
                return sizeof(SetupValueField<int8_t>::Stored);
            case SetupValueKind::UInt16:
                return sizeof(SetupValueField<uint16_t>::Stored);
            case SetupValueKind::Int32:
                return sizeof(SetupValueField<int32_t>::Stored);
            case SetupValueKind::Double:
                return sizeof(SetupValueField<double>::Stored);
            case SetupValueKind::Text:
                return 0;
        }
        return ~0u;
    };
    const std::pair<SetupValueKind, uint32_t> sizes[] = {
        {SetupValueKind::Bool, 1},  {SetupValueKind::Int8, 1},   {SetupValueKind::UInt16, 2},
        {SetupValueKind::Int32, 4}, {SetupValueKind::Double, 8}, {SetupValueKind::Text, 0},
    };
    for (const auto& [kind, size] : sizes) {
        EXPECT_EQ(storedSize(kind), size) << int(kind);
    }
    std::set<TV5_VID> vids;
    for (const SetupValueFieldInstance& instance : setupvaluefields::instances) {
        EXPECT_TRUE(vids.insert(instance.vid).second) << instance.vid << " listed twice";
        EXPECT_NE(instance.elementNames.size(), 0u) << instance.vid;
        EXPECT_EQ(TV5_vidSize(instance.vid, nullptr), storedSize(instance.kind)) << instance.vid;
        EXPECT_EQ(TV5_vidType(instance.vid) == TV5_TYPE_TEXT, instance.kind == SetupValueKind::Text) << instance.vid;
    }
    EXPECT_EQ(vids.size(), 19u);
}

TEST_F(SetupFieldTest, ElementWithoutANumberLoadsZero) {
    // The element's value is read into a zero; an archive that reads nothing
    // from an empty element leaves it so.
    SetupValueField<uint16_t> rate(VID_MILLISECS, 9);
    SetupValueField<double> minimum(VID_MIN, 9);
    rate.set(item, 12);
    minimum.set(item, 12);
    importField("rate", rate, "<rate></rate>");
    importField("minimum", minimum, "<minimum></minimum>");
    EXPECT_EQ(rate.value(), 0);
    EXPECT_EQ(minimum.value(), 0.0);
    uint16_t storedRate = 1;
    double storedMinimum = 1;
    ASSERT_TRUE(item.getValueTP(VID_MILLISECS, storedRate));
    ASSERT_TRUE(item.getValueTP(VID_MIN, storedMinimum));
    EXPECT_EQ(storedRate, 0);
    EXPECT_EQ(storedMinimum, 0.0);
}

}  // namespace kestal
