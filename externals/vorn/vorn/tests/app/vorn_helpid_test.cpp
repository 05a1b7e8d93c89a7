#include "vorn/app/vorn_helpid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "vorn/app/vorn_helpxmlreader.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_filehandle.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

void load(HelpIdRegistry& registry, const std::string& text) {
    registry.load(text.data(), text.data() + text.size());
}

std::string file(const std::string& items, const std::string& attributes = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources" + attributes + ">" + items + "</resources>\n";
}

// The message of the Exception that loading text throws.
String loadError(HelpIdRegistry& registry, const std::string& text) {
    try {
        load(registry, text);
    } catch (const BadStringConversion&) {
        return String("BadStringConversion");
    } catch (const Exception& e) {
        return e.message();
    }
    return String();
}

// A catalogue of translations that records every text asked for.
class RecordingTranslation {
public:
    explicit RecordingTranslation(std::map<String, String> catalogue) : catalogue_(std::move(catalogue)) {
        setTranslationHook(&translate, this);
    }
    ~RecordingTranslation() { setTranslationHook(nullptr, nullptr); }
    RecordingTranslation(const RecordingTranslation&) = delete;
    RecordingTranslation& operator=(const RecordingTranslation&) = delete;

    std::vector<String> seen;

private:
    static String translate(const String& text, void* self) {
        auto& translation = *static_cast<RecordingTranslation*>(self);
        translation.seen.push_back(text);
        const auto found = translation.catalogue_.find(text);
        return found != translation.catalogue_.end() ? found->second : text;
    }

    std::map<String, String> catalogue_;
};

std::string readFixture(const char* name) {
    std::ifstream in(fs::path(VORN_TEST_DATA) / "help" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(HelpIdRegistry, DefineAddsOnceAndFindThrowsForUnknownIds) {
    HelpIdRegistry registry;
    HelpIdData& first = registry.define("actions/fileSave");
    first.title = "Save";
    HelpIdData& second = registry.define("actions/fileSave");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.title, String("Save"));
    EXPECT_EQ(second.id, "actions/fileSave");
    EXPECT_EQ(second.context, -1);
    EXPECT_EQ(&registry.find("actions/fileSave"), &first);

    try {
        registry.find("actions/none");
        FAIL() << "no exception";
    } catch (const HelpIdNotFoundException& e) {
        EXPECT_EQ(e.message(), String("Help ID not found: actions/none"));
    }
}

TEST(HelpIdRegistry, MergeOverridesOnlyGivenTextsAndContexts) {
    HelpIdRegistry registry;
    HelpIdData& entry = registry.define("a");
    entry = HelpIdData{"a", "Title", "Tip", "Status", "<help/>", 7};

    registry.merge("a", HelpIdData{"ignored", "", "New tip", "", "", -1});
    EXPECT_EQ(entry.id, "a");
    EXPECT_EQ(entry.title, String("Title"));
    EXPECT_EQ(entry.tip, String("New tip"));
    EXPECT_EQ(entry.status, String("Status"));
    EXPECT_EQ(entry.help, String("<help/>"));
    EXPECT_EQ(entry.context, 7);

    registry.merge("a", HelpIdData{"", "T", "", "S", "H", 0});
    EXPECT_EQ(entry.title, String("T"));
    EXPECT_EQ(entry.status, String("S"));
    EXPECT_EQ(entry.help, String("H"));
    EXPECT_EQ(entry.context, 0);

    registry.merge("new", HelpIdData{"other", "N", "", "", "", -1});
    EXPECT_EQ(registry.find("new").id, "new");
    EXPECT_EQ(registry.find("new").title, String("N"));
}

TEST(HelpIdRegistry, StrictModeRefusesUnknownIdsOnly) {
    HelpIdRegistry registry;
    EXPECT_FALSE(registry.isStrict());
    registry.define("known");
    registry.setStrict(true);
    registry.merge("known", HelpIdData{"", "Known", "", "", "", -1});
    EXPECT_EQ(registry.find("known").title, String("Known"));
    EXPECT_EQ(loadError(registry, file("<item id=\"unknown\"><title>x</title></item>")),
              String("Help ID 'unknown' is invalid"));
    EXPECT_THROW(registry.find("unknown"), HelpIdNotFoundException);
}

TEST(HelpXmlReader, ReadsTextsLineBreaksHelpAndContext) {
    HelpIdRegistry registry;
    load(registry, file("<item id=\"a\"><title>A<br/>B</title><tip>x<b>bold<i> deep</i></b>y</tip>"
                        "<status>s</status><context>42</context><help><p>Some <b>help</b></p></help>"
                        "<unknown>u</unknown></item>",
                        " translate=\"0\""));
    const HelpIdData& entry = registry.find("a");
    EXPECT_EQ(entry.title, String("A\nB"));
    EXPECT_EQ(entry.tip, String("xbold deepy"));
    EXPECT_EQ(entry.status, String("s"));
    EXPECT_EQ(entry.context, 42);
    EXPECT_EQ(toUtf8(entry.help), "<help><p>Some&nbsp;<b>help</b></p></help>");
}

TEST(HelpXmlReader, ItemWithOnlyATipChangesOnlyTheTip) {
    HelpIdRegistry registry;
    load(registry, file("<item id=\"new\"><tip>only</tip></item>"));
    const HelpIdData& fresh = registry.find("new");
    EXPECT_TRUE(fresh.title.isEmpty() && fresh.status.isEmpty() && fresh.help.isEmpty());
    EXPECT_EQ(fresh.context, -1);

    registry.define("old") = HelpIdData{"old", "Title", "Tip", "Status", "Help", 3};
    load(registry, file("<item id=\"old\"><tip>New tip</tip></item>"));
    const HelpIdData& old = registry.find("old");
    EXPECT_EQ(old.title, String("Title"));
    EXPECT_EQ(old.tip, String("New tip"));
    EXPECT_EQ(old.status, String("Status"));
    EXPECT_EQ(old.help, String("Help"));
    EXPECT_EQ(old.context, 3);
}

TEST(HelpXmlReader, TranslatesDirectTextsUnlessTheFileSaysNot) {
    const std::map<String, String> catalogue = {{"A", "a"}, {"B", "b"}, {"x", "y"}, {"bold", "fett"}, {"7", "8"}};
    struct Case {
        const char* attributes;
        const char* title;
    };
    const Case cases[] = {
        {"", "a\nb"},
        {" translate=\"1\"", "a\nb"},
        {" translate=\"true\"", "a\nb"},
        {" translate=\"0\"", "A\nB"},
        {" translate=\"no\"", "A\nB"},
    };
    for (const Case& c : cases) {
        RecordingTranslation translation(catalogue);
        HelpIdRegistry registry;
        load(registry, file("<item id=\"a\"><title>A<br/>B</title></item>", c.attributes));
        EXPECT_EQ(registry.find("a").title, String(c.title)) << c.attributes;
    }

    // Only the texts directly inside a field pass through, each once; the
    // context's text too.
    RecordingTranslation translation(catalogue);
    HelpIdRegistry registry;
    load(registry, file("<item id=\"a\"><tip>x<b>bold</b></tip><context>7</context></item>"));
    EXPECT_EQ(registry.find("a").tip, String("ybold"));
    EXPECT_EQ(registry.find("a").context, 8);
    EXPECT_EQ(translation.seen, (std::vector<String>{"x", "7"}));
}

TEST(HelpXmlReader, ResourcesSectionMustBeTheRootElement) {
    HelpIdRegistry registry;
    EXPECT_EQ(loadError(registry, "<help><item id=\"a\"/></help>"),
              String("Failed to parse help xml: resources section not found"));
    EXPECT_EQ(loadError(registry, "<help><resources><item id=\"a\"/></resources></help>"),
              String("Failed to parse help xml: resources section not found"));
    EXPECT_EQ(loadError(registry, ""), String("Failed to parse help xml: resources section not found"));
    EXPECT_EQ(loadError(registry, file("")), String());
    EXPECT_EQ(loadError(registry, "<resources/>"), String());
    EXPECT_THROW(registry.find("a"), HelpIdNotFoundException);

    // A byte-order mark before the text is no error.
    EXPECT_EQ(loadError(registry, "\xEF\xBB\xBF" + file("<item id=\"a\"/>")), String());
    EXPECT_EQ(registry.find("a").id, "a");
}

TEST(HelpXmlReader, FailuresKeepTheItemsMergedBefore) {
    struct Case {
        const char* bad;
        const char* message;
    };
    const Case cases[] = {
        {"<item><title>no id</title></item>", "Help system parse error: <item> is missing id attibute"},
        {"<item id=\"b\"><context>forty-two</context></item>", "BadStringConversion"},
    };
    for (const Case& c : cases) {
        HelpIdRegistry registry;
        EXPECT_EQ(loadError(registry, file(std::string("<item id=\"a\"><title>A</title></item>") + c.bad +
                                           "<item id=\"c\"><title>C</title></item>")),
                  String(c.message));
        EXPECT_EQ(registry.find("a").title, String("A"));
        EXPECT_THROW(registry.find("c"), HelpIdNotFoundException);
    }
}

TEST(HelpXmlReader, MalformedXmlNamesLineAndColumn) {
    HelpIdRegistry registry;
    EXPECT_EQ(toUtf8(loadError(registry, "<resources>\n  <item id=\"a\">\n  </resources>")),
              "Failed to parse help xml line 3 col 14");
    EXPECT_EQ(toUtf8(loadError(registry, "<resources><item id=\"a\">")), "Failed to parse help xml line 1 col 24");
    EXPECT_THROW(registry.find("a"), HelpIdNotFoundException);
}

TEST(HelpXmlReader, RefusesATextLargerThanTheBound) {
    HelpIdRegistry registry;
    std::string text = file("<item id=\"a\"><title>A</title></item>");
    text.resize(HelpIdRegistry::maxFileSize, ' ');
    EXPECT_EQ(loadError(registry, text), String());
    text += ' ';
    EXPECT_EQ(loadError(registry, text), String("Failed to parse help xml: file too large"));
}

TEST(HelpXmlReader, UserFileOverridesSingleTextsOfTheBuiltInOne) {
    RecordingTranslation translation({{"&Save", "&Speichern"},
                                      {"Preview", "Vorschau"},
                                      {"Write the setup to disk", "never asked: the user file is not translated"}});
    HelpIdRegistry registry;
    registry.define("actions/fileSave");
    load(registry, readFixture("help-default.xml"));
    load(registry, readFixture("help-user.xml"));

    const HelpIdData& save = registry.find("actions/fileSave");
    EXPECT_EQ(save.title, String("&Speichern"));
    EXPECT_EQ(save.tip, String("Write the setup to disk"));
    EXPECT_EQ(save.status, String("Saves the setup to its file"));
    EXPECT_EQ(registry.find("actions/fileSaveAs").status,
              String("Saves the setup to a file you choose\nThe old file stays as it was"));

    const HelpIdData& preview = registry.find("gauge/AnimationGauge/enablePreview");
    EXPECT_EQ(preview.title, String("Vorschau"));
    EXPECT_EQ(preview.context, 4711);
    // As the document's writer writes it: blanks at the ends of a text kept.
    EXPECT_EQ(toUtf8(preview.help), "<help><p>Runs the&nbsp;<b>animation</b>&nbsp;while you edit.</p></help>");

    EXPECT_EQ(registry.find("dialogs/units/quantity").tip, String(u"Gr\u00F6\u00DFe: <m/s>"));
    EXPECT_EQ(registry.find("user/extra").status, String("Only in the user file"));
}

class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorn_help_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    String write(const std::string& bytes) const {
        std::ofstream(folder_ / "help.xml", std::ios::binary) << bytes;
        return path();
    }
    String path() const { return fromFsPath(folder_ / "help.xml"); }

    fs::path folder_;
};

TEST_F(HelpFileTest, LoadsAFileSkipsAMissingOrEmptyOneAndRefusesAHugeOne) {
    HelpIdRegistry registry;
    EXPECT_FALSE(registry.loadFile(path()));
    EXPECT_FALSE(registry.loadFile(write("")));

    EXPECT_TRUE(registry.loadFile(write(file("<item id=\"a\"><title>A</title></item>"))));
    EXPECT_EQ(registry.find("a").title, String("A"));

    std::string huge = file("<item id=\"a\"><title>B</title></item>");
    huge.resize(HelpIdRegistry::maxFileSize + 1, ' ');
    write(huge);
    try {
        registry.loadFile(path());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), String("Failed to parse help xml: file too large"));
    }
    EXPECT_EQ(registry.find("a").title, String("A"));
}

TEST_F(HelpFileTest, AFileThatCannotBeReadIsAnError) {
    HelpIdRegistry registry;
    fs::create_directories(folder_ / "help.xml");
    EXPECT_THROW(registry.loadFile(path()), Exception);
}
