#pragma once

#include <cstdint>
#include <functional>
#include <list>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_variant.h"
#include "vorn/signal/vorn_guardedobject.h"

class wxWindow;

namespace vorn {

class ArchiveXmlDoc;
class PropertyCategory;

// Where an editor goes: the window it is made in and the window that owns
// the editing (receives its notifications).
struct PropertyEditorHost {
    wxWindow* parent = nullptr;
    wxWindow* owner = nullptr;
};

// One editable value as a property editor shows it. This class fixes the
// defaults every property has; the typed properties give the value, its text
// and its editor.
class Property : public RefCountedGuardedObject {
public:
    using Condition = std::function<bool()>;
    using Listener = std::function<void(Property&)>;
    using ListenerId = std::uint64_t;

    Property() = default;
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    ~Property() override;

    virtual PropertyCategory* asCategory();
    virtual const String& name() const = 0;
    virtual const String& label() const = 0;
    virtual const String& description() const = 0;
    virtual String toString() const = 0;
    virtual void fromString(const String& text) = 0;
    virtual Variant toVariant() const = 0;
    virtual void fromVariant(const Variant& value) = 0;

    virtual wxWindow* createEditor(wxWindow* parent, wxWindow* owner, std::int32_t flags) = 0;
    virtual wxWindow* createEditor(const PropertyEditorHost& host, std::int32_t flags);
    // Later, on the GUI thread: the editor may still be running the code that
    // asked for its end.
    virtual void destroyEditor(wxWindow* editor);
    // The editor of another property, shown in parent on this one's behalf;
    // parent owns it.
    virtual wxWindow* createEditorFor(Property& other, wxWindow* parent, std::int32_t flags);

    virtual bool isDefaultValue() const = 0;
    virtual bool isEmphasised() const;
    virtual bool hasValue() const;
    virtual bool conditionFlag() const;
    virtual void setConditionFlag(bool on);
    virtual bool isExpanded() const;
    virtual void setExpanded(bool expanded);
    virtual bool isCategory() const;
    // Whether the value was missing when loaded (the property shows its
    // default then); resetValue marks it missing and tells whether it took.
    virtual bool isValueMissing() const;
    virtual void setValueMissing(bool missing);
    virtual bool resetValue();
    virtual void refresh();
    virtual bool isReadOnly() const;
    virtual void setReadOnly() = 0;
    // The value as the text of the element "value".
    virtual void serialize(ArchiveXmlDoc& doc);
    virtual bool sameValueAs(const Property& other) const;
    virtual bool flag() const;
    // Stores the flag and tells every listener.
    virtual void setFlag(bool on);
    // Recomputes the condition flag; true only when it changed.
    virtual bool evaluateCondition();

    void setCondition(Condition condition) { condition_ = std::move(condition); }

    // Listeners are called in the order they were added. One may add or
    // remove listeners, or notify again, while it is called; a listener
    // removed then is skipped and dropped once the outermost walk ends.
    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);
    void notifyListeners();

private:
    struct ListenerEntry {
        ListenerId id;
        Listener callback;
        bool removed = false;
    };

    bool notifying_ = false;
    std::list<ListenerEntry> listeners_;
    ListenerId nextListenerId_ = 1;
    bool flag_ = true;
    bool conditionFlag_ = true;
    Condition condition_;
};

}  // namespace vorn
