#include "vorn/gui/wx/property/vorn_property.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/wx/vorn_wxtestsupport.h"
#include "vorn/gui/wx/property/vorn_propertycategory.h"
#include "vorn/signal/vorn_messagedelegateserver.h"
#include "vorn/xml/vorn_archivexmldoc.h"

namespace vorn {
namespace {

// A property that gives only what the base leaves open, and records how the
// base reaches those operations.
class Plain : public Property {
public:
    const String& name() const override { return name_; }
    const String& label() const override { return label_; }
    const String& description() const override { return description_; }
    String toString() const override { return value_; }
    void fromString(const String& text) override {
        value_ = text;
        fromStringCalls.push_back(toUtf8(text));
    }
    Variant toVariant() const override { return Variant(value_); }
    void fromVariant(const Variant&) override {}
    wxWindow* createEditor(wxWindow* parent, wxWindow* owner, std::int32_t flags) override {
        editorParent = parent;
        editorOwner = owner;
        editorFlags = flags;
        return parent;
    }
    using Property::createEditor;
    bool isDefaultValue() const override { return false; }
    void setReadOnly() override {}

    String name_ = "plain";
    String label_ = "Plain";
    String description_ = "A plain property";
    String value_ = "7";
    std::vector<std::string> fromStringCalls;
    wxWindow* editorParent = nullptr;
    wxWindow* editorOwner = nullptr;
    std::int32_t editorFlags = 0;
};

// A target whose every forwarded answer differs from the proxy's fallback,
// and that records the forwarded calls.
class Target : public Plain {
public:
    Target() { setConditionFlag(false); }
    bool isEmphasised() const override { return false; }
    bool isExpanded() const override { return expanded; }
    void setExpanded(bool on) override { expanded = on; }
    bool isValueMissing() const override { return missing; }
    void setValueMissing(bool on) override { missing = on; }
    void refresh() override { ++refreshes; }
    void destroyEditor(wxWindow* editor) override { destroyedEditors.push_back(editor); }
    wxWindow* createEditorFor(Property& other, wxWindow* parent, std::int32_t flags) override {
        ++editorsFor;
        return Plain::createEditorFor(other, parent, flags);
    }
    void serialize(ArchiveXmlDoc&) override { ++serializations; }

    bool expanded = false;
    bool missing = true;
    int refreshes = 0;
    int editorsFor = 0;
    int serializations = 0;
    std::vector<wxWindow*> destroyedEditors;
};

std::string yesNo(bool value) {
    return value ? "1" : "0";
}

struct Query {
    const char* slot;
    std::function<std::string(Property&)> ask;
};

const std::vector<Query>& queries() {
    static const std::vector<Query> table{
        {"asCategory",
         [](Property& p) {
             const PropertyCategory* category = p.asCategory();
             return std::string(category == nullptr ? "null" : category == &p ? "self" : "other");
         }},
        {"name", [](Property& p) { return toUtf8(p.name()); }},
        {"label", [](Property& p) { return toUtf8(p.label()); }},
        {"description", [](Property& p) { return toUtf8(p.description()); }},
        {"toString", [](Property& p) { return toUtf8(p.toString()); }},
        {"toVariant", [](Property& p) { return std::to_string(static_cast<int>(p.toVariant().type())); }},
        {"isDefaultValue", [](Property& p) { return yesNo(p.isDefaultValue()); }},
        {"isEmphasised", [](Property& p) { return yesNo(p.isEmphasised()); }},
        {"hasValue", [](Property& p) { return yesNo(p.hasValue()); }},
        {"conditionFlag", [](Property& p) { return yesNo(p.conditionFlag()); }},
        {"isExpanded", [](Property& p) { return yesNo(p.isExpanded()); }},
        {"isCategory", [](Property& p) { return yesNo(p.isCategory()); }},
        {"isValueMissing", [](Property& p) { return yesNo(p.isValueMissing()); }},
        {"isReadOnly", [](Property& p) { return yesNo(p.isReadOnly()); }},
        {"flag", [](Property& p) { return yesNo(p.flag()); }},
        {"resetValue", [](Property& p) { return yesNo(p.resetValue()); }},
    };
    return table;
}

// The five shapes a property takes here, in the column order of the table.
struct Shapes {
    Plain plain;
    PropertyCategory category{"cat", "Cat"};
    PropertyWeakProxy overNothing{nullptr};
    std::unique_ptr<Plain> deadPlain = std::make_unique<Plain>();
    PropertyWeakProxy afterPlain{deadPlain.get()};
    std::unique_ptr<PropertyCategory> deadCategory = std::make_unique<PropertyCategory>("cat", "Cat");
    PropertyWeakProxy afterCategory{deadCategory.get()};

    Shapes() {
        deadPlain.reset();
        deadCategory.reset();
    }
    std::vector<Property*> all() { return {&plain, &category, &overNothing, &afterPlain, &afterCategory}; }
};

TEST(PropertyDefaults, EverySlotOfBaseCategoryAndGoneProxy) {
    // plain, category, proxy over nothing, proxy after a plain target died,
    // proxy after a category target died.
    const std::vector<std::vector<std::string>> expected{
        {"null", "self", "null", "null", "self"},
        {"plain", "cat", "", "", "cat"},
        {"Plain", "Cat", "", "", "Cat"},
        {"A plain property", "", "", "", ""},
        {"7", "", "", "", ""},
        {"17", "0", "0", "0", "0"},
        {"0", "1", "1", "1", "1"},
        {"1", "1", "1", "1", "1"},
        {"1", "0", "0", "0", "0"},
        {"1", "1", "1", "1", "1"},
        {"0", "1", "1", "1", "1"},
        {"0", "1", "0", "0", "1"},
        {"0", "0", "0", "0", "0"},
        {"0", "0", "1", "1", "1"},
        {"1", "1", "1", "1", "1"},
        {"0", "0", "0", "0", "0"},
    };
    ASSERT_EQ(expected.size(), queries().size());
    Shapes shapes;
    const std::vector<Property*> columns = shapes.all();
    for (std::size_t row = 0; row < expected.size(); ++row) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            EXPECT_EQ(queries()[row].ask(*columns[column]), expected[row][column])
                << queries()[row].slot << ", column " << column;
        }
    }
}

TEST(PropertyDefaults, SettersStoreOwnFlagsWhereTheyHaveThem) {
    Shapes shapes;
    for (Property* property : shapes.all()) {
        property->setExpanded(false);
        property->setConditionFlag(false);
        property->setFlag(false);
        property->setValueMissing(true);
        property->refresh();
        property->setReadOnly();
        property->fromString("x");
        EXPECT_FALSE(property->isExpanded());
        EXPECT_FALSE(property->conditionFlag());
        EXPECT_FALSE(property->flag());
        EXPECT_FALSE(property->isValueMissing());
    }
    EXPECT_EQ(shapes.plain.toString(), String("x"));
    EXPECT_EQ(shapes.category.toString(), String());
}

TEST(PropertyBase, EditorRequestsReachTheFirstCreateEditor) {
    Plain plain;
    Plain other;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editors");
    auto* owner = new wxPanel(frame);
    EXPECT_EQ(plain.createEditor(PropertyEditorHost{frame, owner}, 5), frame);
    EXPECT_EQ(plain.editorOwner, owner);
    EXPECT_EQ(plain.editorFlags, 5);
    EXPECT_EQ(plain.createEditorFor(other, owner, 9), owner);
    EXPECT_EQ(other.editorParent, owner);
    EXPECT_EQ(other.editorOwner, owner);
    EXPECT_EQ(other.editorFlags, 9);
    EXPECT_EQ(plain.editorFlags, 5);
    PropertyCategory category;
    EXPECT_EQ(category.createEditor(PropertyEditorHost{frame, owner}, 5), nullptr);
    frame->Destroy();
}

// The window whose end the editor tests watch.
class Editor : public wxPanel {
public:
    Editor(wxWindow* parent, bool* destroyed) : wxPanel(parent), destroyed_(destroyed) {}
    ~Editor() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

TEST(PropertyBase, DestroyEditorWaitsForTheGuiThreadButAGoneProxyDestroysAtOnce) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editors");
    bool destroyed = false;
    Plain plain;
    plain.destroyEditor(new Editor(frame, &destroyed));
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(testing::runEventLoopUntil([] { return MessageDelegateServer::instance().pendingCount() == 0; }));
    EXPECT_TRUE(destroyed);

    destroyed = false;
    PropertyCategory category;
    auto* kept = new Editor(frame, &destroyed);
    category.destroyEditor(kept);
    EXPECT_FALSE(destroyed);

    PropertyWeakProxy gone(nullptr);
    gone.destroyEditor(kept);
    EXPECT_TRUE(destroyed);
    gone.destroyEditor(nullptr);
    frame->Destroy();
}

TEST(PropertyWeakProxy, ForwardsWhileTheTargetLivesAndFallsBackAtOnceAfterSetReadOnly) {
    Target target;
    PropertyWeakProxy proxy(&target);
    // A plain target lends no texts: the proxy's own stay empty.
    const std::vector<std::string> forwardedRows{"name",           "label",         "description", "toString",
                                                 "isDefaultValue", "isEmphasised",  "hasValue",    "conditionFlag",
                                                 "isExpanded",     "isValueMissing"};
    std::vector<std::string> live;
    for (const Query& query : queries()) {
        if (std::find(forwardedRows.begin(), forwardedRows.end(), query.slot) != forwardedRows.end()) {
            live.push_back(query.ask(proxy));
            EXPECT_EQ(live.back(), query.ask(target)) << query.slot;
        }
    }
    EXPECT_FALSE(proxy.isCategory());
    EXPECT_EQ(proxy.asCategory(), nullptr);
    EXPECT_FALSE(proxy.isReadOnly());

    proxy.setReadOnly();
    EXPECT_TRUE(proxy.isReadOnly());
    std::size_t index = 0;
    for (const Query& query : queries()) {
        if (std::find(forwardedRows.begin(), forwardedRows.end(), query.slot) != forwardedRows.end()) {
            EXPECT_NE(query.ask(proxy), live[index++]) << query.slot << " still forwards";
        }
    }
}

TEST(PropertyWeakProxy, ForwardsCallsToALiveTarget) {
    Target target;
    PropertyWeakProxy proxy(&target);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "proxy");
    Plain other;

    proxy.fromString("9");
    proxy.setConditionFlag(true);
    proxy.setExpanded(true);
    proxy.setValueMissing(false);
    proxy.refresh();
    proxy.destroyEditor(frame);
    EXPECT_EQ(proxy.createEditor(PropertyEditorHost{frame, nullptr}, 3), frame);
    EXPECT_EQ(proxy.createEditorFor(other, frame, 4), frame);
    ArchiveXmlDoc doc(Archive::FlagText);
    proxy.serialize(doc);

    EXPECT_EQ(target.toString(), String("9"));
    EXPECT_TRUE(target.conditionFlag());
    EXPECT_TRUE(target.expanded);
    EXPECT_FALSE(target.missing);
    EXPECT_EQ(target.refreshes, 1);
    EXPECT_EQ(target.destroyedEditors, std::vector<wxWindow*>{frame});
    EXPECT_EQ(target.editorFlags, 3);
    EXPECT_EQ(target.editorsFor, 1);
    EXPECT_EQ(other.editorFlags, 4);
    EXPECT_EQ(target.serializations, 1);

    proxy.setReadOnly();
    proxy.fromString("10");
    proxy.serialize(doc);
    EXPECT_EQ(proxy.createEditor(PropertyEditorHost{frame, nullptr}, 3), nullptr);
    // A gone target's fallback still asks the other property.
    EXPECT_EQ(proxy.createEditorFor(other, frame, 6), frame);
    EXPECT_EQ(target.toString(), String("9"));
    EXPECT_EQ(target.serializations, 1);
    EXPECT_EQ(other.editorFlags, 6);
    frame->Destroy();
}

TEST(PropertyWeakProxy, OverACategoryKeepsItsTextsAndItsOwnExpansion) {
    auto category = std::make_unique<PropertyCategory>("engine", "Engine");
    PropertyWeakProxy proxy(category.get());
    EXPECT_TRUE(proxy.isCategory());
    EXPECT_EQ(proxy.asCategory(), &proxy);
    EXPECT_EQ(proxy.label(), String("Engine"));
    EXPECT_FALSE(proxy.isReadOnly());

    // The proxy is the row: expanding it leaves the category alone.
    proxy.setExpanded(false);
    EXPECT_FALSE(proxy.isExpanded());
    EXPECT_TRUE(category->isExpanded());

    category.reset();
    EXPECT_TRUE(proxy.isCategory());
    EXPECT_EQ(proxy.name(), String("engine"));
    EXPECT_EQ(proxy.label(), String("Engine"));
    EXPECT_TRUE(proxy.isReadOnly());
    EXPECT_EQ(proxy.toString(), String());
    EXPECT_FALSE(proxy.isExpanded());
}

TEST(PropertySerialize, LoadPassesTheValueTextAndMarksWhetherItWasMissing) {
    struct Case {
        const char* xml;
        const char* passed;
        bool missing;
    };
    const Case cases[]{
        {"<p><value>12</value></p>", "12", false},
        {"<p><value/></p>", "", false},
        {"<p><other>12</other></p>", "", true},
    };
    for (const Case& c : cases) {
        Target target;
        target.missing = !c.missing;
        ArchiveXmlDoc doc(Archive::FlagText | Archive::FlagLoading);
        doc.fromString(c.xml);
        ASSERT_TRUE(doc.enterElement("p"));
        target.Property::serialize(doc);
        doc.leaveElement();
        EXPECT_EQ(target.fromStringCalls, std::vector<std::string>{c.passed}) << c.xml;
        EXPECT_EQ(target.missing, c.missing) << c.xml;
    }
}

TEST(PropertySerialize, SaveWritesTheTextAsValue) {
    Plain plain;
    plain.value_ = "a<b";
    ArchiveXmlDoc doc(Archive::FlagText);
    plain.serialize(doc);
    EXPECT_NE(toUtf8(doc.toString()).find("<value>a&lt;b</value>"), std::string::npos) << toUtf8(doc.toString());

    // A gone proxy over a category saves as a category does; over a plain
    // property it saves nothing.
    auto category = std::make_unique<PropertyCategory>();
    PropertyWeakProxy afterCategory(category.get());
    PropertyWeakProxy afterPlain(&plain);
    afterPlain.setReadOnly();
    category.reset();
    ArchiveXmlDoc categoryDoc(Archive::FlagText);
    afterCategory.serialize(categoryDoc);
    ArchiveXmlDoc plainDoc(Archive::FlagText);
    afterPlain.serialize(plainDoc);
    EXPECT_NE(toUtf8(categoryDoc.toString()).find("<value"), std::string::npos);
    EXPECT_EQ(toUtf8(plainDoc.toString()).find("<value"), std::string::npos);
}

TEST(PropertyValue, SameValueComparesTheTexts) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[]{{"7", "7", true}, {"7", "70", false}, {"", "", true}, {"a", "A", false}};
    for (const Case& c : cases) {
        Plain a;
        Plain b;
        a.value_ = c.a;
        b.value_ = c.b;
        EXPECT_EQ(a.sameValueAs(b), c.same) << c.a << " / " << c.b;
    }
    PropertyCategory category;
    Plain empty;
    empty.value_ = "";
    EXPECT_TRUE(category.sameValueAs(empty));
}

TEST(PropertyCondition, TrueOnlyOnTheCallThatChangesTheFlag) {
    Plain plain;
    EXPECT_FALSE(plain.evaluateCondition());
    EXPECT_TRUE(plain.conditionFlag());

    bool wanted = true;
    int calls = 0;
    plain.setCondition([&] {
        ++calls;
        return wanted;
    });
    EXPECT_FALSE(plain.evaluateCondition());
    wanted = false;
    EXPECT_TRUE(plain.evaluateCondition());
    EXPECT_FALSE(plain.conditionFlag());
    EXPECT_FALSE(plain.evaluateCondition());
    wanted = true;
    EXPECT_TRUE(plain.evaluateCondition());
    EXPECT_TRUE(plain.conditionFlag());
    EXPECT_EQ(calls, 4);
}

TEST(PropertyListeners, CalledInOrderNestedAndRemovedAfterTheOutermostWalk) {
    Plain plain;
    std::vector<std::string> calls;
    int depth = 0;
    plain.addListener([&](Property& p) {
        calls.push_back("first");
        EXPECT_EQ(&p, &plain);
    });
    Property::ListenerId second = 0;
    second = plain.addListener([&](Property&) {
        calls.push_back("second");
        if (depth++ == 0) {
            // The outer walk stands on this entry: the inner one must not free it.
            plain.removeListener(second);
            plain.notifyListeners();
            plain.addListener([&](Property&) { calls.push_back("late"); });
        }
    });
    Property::ListenerId third = 0;
    third = plain.addListener([&](Property&) {
        calls.push_back("third");
        plain.removeListener(third);
    });

    plain.setFlag(false);
    EXPECT_FALSE(plain.flag());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first", "third", "late"}));

    calls.clear();
    plain.setFlag(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(PropertyListeners, AThrowingListenerLeavesTheListUsable) {
    Plain plain;
    int calls = 0;
    bool fail = true;
    const Property::ListenerId thrower = plain.addListener([&](Property&) {
        if (fail) {
            throw std::runtime_error("listener failed");
        }
    });
    const Property::ListenerId counter = plain.addListener([&](Property&) { ++calls; });
    EXPECT_THROW(plain.setFlag(false), std::runtime_error);
    // Outside a walk again: removal is at once, and the rest are called.
    plain.removeListener(thrower);
    plain.setFlag(true);
    EXPECT_EQ(calls, 1);
    plain.removeListener(counter);
    plain.setFlag(true);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace vorn
