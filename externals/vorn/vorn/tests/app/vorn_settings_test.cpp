#include "vorn/app/vorn_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/signal/vorn_messagedelegateserver.h"
#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_filehandle.h"
#include "vorn/xml/vorn_archiveexception.h"
#include "vorn/xml/vorn_xmldoc.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorn_settings_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        MainThreadQueue::instance().processPending();
    }
    void TearDown() override {
        MainThreadQueue::instance().processPending();
        fs::remove_all(folder_);
    }

    String path(const char* name = "user_settings.xml") const { return fromFsPath(folder_ / name); }
    std::string read(const char* name = "user_settings.xml") const {
        std::ifstream in(folder_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(const std::string& bytes, const char* name = "user_settings.xml") const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    static std::size_t pendingSaves() { return MainThreadQueue::instance().pendingCount(); }
    static void runGuiThread() { MainThreadQueue::instance().processPending(); }

    fs::path folder_;
};

// A store whose owner turns saving off, as derived stores may.
class QuietSettings : public Settings {
public:
    using Settings::setSavingEnabled;
    using Settings::Settings;
};

std::string kvpFile(const std::string& kvp) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<settings>\n\t<kvp>" + kvp +
           "</kvp>\n</settings>\n";
}

}  // namespace

TEST_F(SettingsTest, ValuesRoundTripThroughTheFileAsTheKindsTheReaderMakes) {
    VariantMap nested{{String("w"), Variant(640)}, {String("h"), Variant(480.5)}};
    {
        Settings settings(path());
        settings.setValue(String("geometry/main"), Variant(nested));
        settings.setValue(String("updates/enabled"), Variant(true));
        settings.setValue(String("folders/setups"), Variant(String(u"/home/ü/\"q\"\\x")));
        settings.setValue(String("recent"), Variant(VariantList{Variant(String("a")), Variant(2)}));
        settings.setValue(String("nothing"), Variant::null());
        settings.setValue(String("tiny"), Variant(1e-7));
        settings.setValue(String("big"), Variant(std::int64_t{1} << 40));
        settings.save();
        EXPECT_FALSE(settings.isModified());
    }
    const std::string text = read();
    EXPECT_NE(text.find("<settings>"), std::string::npos);
    EXPECT_NE(text.find("<kvp>"), std::string::npos);

    Settings loaded(path());
    const VariantMap expected{
        {String("big"), Variant(String("1099511627776"))},
        {String("folders/setups"), Variant(String(u"/home/ü/\"q\"\\x"))},
        {String("geometry/main"), Variant(VariantMap{{String("h"), Variant(480.5)}, {String("w"), Variant(640.0)}})},
        {String("nothing"), Variant::null()},
        {String("recent"), Variant(VariantList{Variant(String("a")), Variant(2.0)})},
        {String("tiny"), Variant(1e-7)},
        {String("updates/enabled"), Variant(true)},
    };
    EXPECT_EQ(loaded.values(), expected);
    EXPECT_EQ(loaded.getValue(String("geometry/main"), Variant()).mapValue()->at(String("w")).type(),
              VariantType::Double);
    EXPECT_TRUE(loaded.changes().empty());
    EXPECT_FALSE(loaded.isModified());
}

TEST_F(SettingsTest, EmptyStoreWritesAnEmptyObject) {
    Settings settings(path());
    settings.save();
    EXPECT_NE(read().find("<kvp>{}</kvp>"), std::string::npos);
    Settings loaded(path());
    EXPECT_TRUE(loaded.values().empty());
}

TEST_F(SettingsTest, SetAndRemoveReportChangesAndRecordThem) {
    Settings settings(path());
    EXPECT_TRUE(settings.setValue(String("a"), Variant(1)));
    runGuiThread();
    ASSERT_FALSE(settings.isModified());

    EXPECT_FALSE(settings.setValue(String("a"), Variant(1)));
    EXPECT_FALSE(settings.isModified());
    EXPECT_EQ(pendingSaves(), 0u);

    EXPECT_TRUE(settings.setValue(String("a"), Variant()));
    EXPECT_FALSE(settings.setValue(String("a"), Variant()));
    EXPECT_EQ(settings.getValue(String("a"), Variant(7)), Variant(7));
    ASSERT_TRUE(settings.changes().contains(String("a")));
    EXPECT_FALSE(settings.changes().at(String("a")).isValid());
    EXPECT_TRUE(settings.isModified());

    settings.removeValue(String("absent"));
    EXPECT_FALSE(settings.changes().contains(String("absent")));
}

TEST_F(SettingsTest, AbsentKeyGivesTheDefaultEvenNull) {
    Settings settings(path());
    EXPECT_TRUE(settings.getValue(String("x"), Variant::null()).isNull());
    EXPECT_EQ(settings.getValue(String("x"), Variant(String("d"))), Variant(String("d")));
    EXPECT_FALSE(settings.getValue(String("x"), Variant()).isValid());
}

TEST_F(SettingsTest, BurstOfChangesPostsOneSaveThatAnnouncesAndSaves) {
    Settings settings(path());
    int saves = 0;
    settings.saved().connect([&] {
        ++saves;
        EXPECT_FALSE(settings.isModified());
        EXPECT_TRUE(fs::exists(folder_ / "user_settings.xml"));
    });
    settings.setValue(String("a"), Variant(1));
    settings.setValue(String("b"), Variant(2));
    settings.removeValue(String("a"));
    EXPECT_EQ(pendingSaves(), 1u);
    EXPECT_FALSE(fs::exists(folder_ / "user_settings.xml"));

    runGuiThread();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Settings(path()).values(), (VariantMap{{String("b"), Variant(2.0)}}));

    settings.setValue(String("c"), Variant(3));
    EXPECT_EQ(pendingSaves(), 1u);
    runGuiThread();
    EXPECT_EQ(saves, 2);
}

TEST_F(SettingsTest, SaveBroadcastsTheChangeOnTheGuiThread) {
    struct Loop : MessageDelegateEventLoop {
        MessageDelegateServer& server = MessageDelegateServer::instance();
        std::vector<MessageDelegate*> events;
        Loop() {
            // Broadcasts of earlier stores arrive first; deliver them now.
            server.setEventLoop(this);
            deliver();
        }
        ~Loop() override { server.setEventLoop(nullptr); }
        void addPendingEvent(MessageDelegate* delegate) override { events.push_back(delegate); }
        void deliver() {
            for (MessageDelegate* delegate : std::exchange(events, {})) {
                server.processEvent(delegate);
            }
        }
    } loop;
    int broadcasts = 0;
    SlotConnection connection = Settings::changeBroadcast().connect([&] { ++broadcasts; });

    Settings settings(path());
    settings.setValue(String("a"), Variant(1));
    runGuiThread();
    EXPECT_EQ(loop.events.size(), 1u);
    EXPECT_EQ(broadcasts, 0);
    loop.deliver();
    EXPECT_EQ(broadcasts, 1);

    settings.saveIfModified();
    EXPECT_TRUE(loop.events.empty());
    connection.disconnect();
}

TEST_F(SettingsTest, StoreDestroyedBeforeTheGuiThreadIsNotSaved) {
    {
        Settings settings(path());
        settings.setValue(String("a"), Variant(1));
    }
    runGuiThread();
    EXPECT_FALSE(fs::exists(folder_ / "user_settings.xml"));
}

TEST_F(SettingsTest, MissingFileStartsEmptyAndIsWrittenOnTheFirstSave) {
    Settings settings(path("new.xml"));
    EXPECT_TRUE(settings.values().empty());
    settings.setValue(String("k"), Variant(String("v")));
    runGuiThread();
    EXPECT_EQ(Settings(path("new.xml")).getValue(String("k"), Variant()), Variant(String("v")));
}

TEST_F(SettingsTest, DisabledSavingWritesNothingAndKeepsTheFlag) {
    QuietSettings settings(path());
    settings.setSavingEnabled(false);
    int saves = 0;
    settings.saved().connect([&] { ++saves; });
    settings.setValue(String("a"), Variant(1));
    settings.save();
    EXPECT_TRUE(settings.isModified());
    runGuiThread();
    EXPECT_FALSE(fs::exists(folder_ / "user_settings.xml"));
    EXPECT_EQ(settings.getValue(String("a"), Variant()), Variant(1));
}

TEST_F(SettingsTest, FailedAutomaticSaveKeepsChangesAndRetriesWithTheNextOne) {
    // A file where the folder should be: no one can write below it.
    write("x", "blocked");
    Settings settings(path("blocked/user_settings.xml"));
    int saves = 0;
    settings.saved().connect([&] { ++saves; });
    settings.setValue(String("a"), Variant(1));
    EXPECT_NO_THROW(runGuiThread());
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(settings.isModified());
    EXPECT_THROW(settings.save(), ArchiveException);

    fs::remove(folder_ / "blocked");
    fs::create_directories(folder_ / "blocked");
    settings.setValue(String("b"), Variant(2));
    EXPECT_EQ(pendingSaves(), 1u);
    runGuiThread();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Settings(path("blocked/user_settings.xml")).values().size(), 2u);
}

TEST_F(SettingsTest, ValueWithoutJsonFormIsLeftOutAndTheRestIsSaved) {
    Settings settings(path());
    settings.setValue(String("a"), Variant(String("kept")));
    settings.setValue(String("p"), Variant::fromWord(VariantType::Pointer, 0x1234));
    settings.setValue(String("z"), Variant(VariantList{Variant(1), Variant::fromWord(VariantType::Word16, 1)}));
    settings.save();
    EXPECT_EQ(Settings(path()).values(), (VariantMap{{String("a"), Variant(String("kept"))}}));
}

TEST_F(SettingsTest, CorruptXmlThrowsKeepsTheStoreAndACopyOfTheFile) {
    const std::string corrupt = "<settings><kvp>{\"a\":1}</kvp>";
    write(corrupt);
    EXPECT_THROW(Settings{path()}, ArchiveException);
    EXPECT_EQ(read("user_settings.xml.unreadable"), corrupt);

    Settings settings(path("other.xml"));
    settings.setValue(String("kept"), Variant(1));
    EXPECT_THROW(settings.load(path()), ArchiveException);
    EXPECT_EQ(settings.values(), (VariantMap{{String("kept"), Variant(1)}}));
    EXPECT_EQ(settings.filePath(), path("other.xml"));
    EXPECT_TRUE(settings.isModified());
}

TEST_F(SettingsTest, UnreadableKvpFallsBackToWhatCouldBeReadAndKeepsACopy) {
    struct Case {
        const char* file;
        VariantMap values;
    };
    const Case cases[] = {
        {"[1,2]", {}},
        {"not json", {}},
        {"{\"a\":\"x\",\"b\":", {{String("a"), Variant(String("x"))}}},
    };
    for (const Case& c : cases) {
        fs::remove(folder_ / "user_settings.xml.unreadable");
        write(kvpFile(c.file));
        Settings settings(path());
        EXPECT_EQ(settings.values(), c.values) << c.file;
        EXPECT_EQ(read("user_settings.xml.unreadable"), kvpFile(c.file)) << c.file;
    }
    write("<?xml version=\"1.0\"?><other/>");
    Settings settings(path());
    EXPECT_TRUE(settings.values().empty());
    EXPECT_TRUE(fs::exists(folder_ / "user_settings.xml.unreadable"));
}

TEST_F(SettingsTest, ReloadReadsTheFileAgain) {
    write(kvpFile("{\"a\":1}"));
    Settings settings(path());
    settings.setValue(String("a"), Variant(2));
    settings.reload();
    EXPECT_EQ(settings.getValue(String("a"), Variant()), Variant(1.0));
    EXPECT_FALSE(settings.isModified());
    EXPECT_TRUE(settings.changes().empty());
}

TEST_F(SettingsTest, DefaultPathIsReplaceableAndUsedByAPathlessStore) {
    const String previous = Settings::defaultPath();
    EXPECT_EQ(fileName(previous), String("user_settings.xml"));
    Settings::setDefaultPath(path("theme.xml"));
    Settings settings;
    EXPECT_EQ(settings.filePath(), path("theme.xml"));
    settings.setValue(String("theme/dark"), Variant(true));
    runGuiThread();
    EXPECT_TRUE(fs::exists(folder_ / "theme.xml"));
    settings.setPath(path("mine.xml"));
    EXPECT_EQ(settings.filePath(), path("mine.xml"));
    Settings::setDefaultPath(previous);
}

TEST_F(SettingsTest, LastFolderIsNotImplementedInTheBase) {
    Settings settings(path());
    try {
        settings.getLastFolder(String("setups"));
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), String("Settings::getLastFolder not implemented"));
    }
    try {
        settings.setLastFolder(String("setups"), String("/x"));
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), String("Settings::setLastFolder not implemented"));
    }
}
