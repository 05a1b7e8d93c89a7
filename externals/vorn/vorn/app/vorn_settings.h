#pragma once

#include "vorn/app/vorn_isettings.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"

namespace vorn {

class ArchiveXmlDoc;

// The settings store: values by key, kept in an XML file whose root element
// "settings" holds one element "kvp" with the JSON object of all values.
// A change marks the store modified and, once per burst, posts one save
// request to the GUI thread; the save announces the change and writes the
// file. Used on the GUI thread only.
class Settings : public GuardedObject, public ISettings {
public:
    // Works on the default file and loads nothing by itself.
    Settings();
    // Loads the file at once when it exists; a file that cannot be read
    // throws (the store then starts empty).
    explicit Settings(const String& path);
    ~Settings() override;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool setValue(const String& key, const Variant& value) override;
    Variant getValue(const String& key, const Variant& defaultValue) const override;
    void removeValue(const String& key) override;

    // Reads the file into the store and makes path the store's path. A file
    // that cannot be read throws and leaves the store as it was.
    virtual void load(const String& path);
    // Loads the store's file again when it exists.
    virtual void reload();
    // The automatic save: announces the change, saves, emits saved. A failed
    // write is logged; the store stays modified and saves with the next change.
    virtual void saveIfModified();
    // Writes the file (atomically) and makes path the store's path; nothing
    // while saving is disabled. Throws when the file cannot be written.
    virtual void saveAs(const String& path);
    virtual void save();
    virtual void serialize(ArchiveXmlDoc& archive);
    virtual String getLastFolder(const String& kind);
    virtual void setLastFolder(const String& kind, const String& folder);

    // The own path, or the default one when that is empty.
    String filePath() const;
    void setPath(const String& path) { path_ = path; }

    // "user_settings.xml" in the user folder unless replaced.
    static String defaultPath();
    static void setDefaultPath(const String& path);

    bool isModified() const { return modified_; }
    bool isSavingEnabled() const { return savingEnabled_; }
    const VariantMap& values() const { return values_; }
    // Every key set or removed since the last load; removed keys hold an
    // invalid value.
    const VariantMap& changes() const { return changes_; }

    // Emitted after every automatic save.
    Signal<>& saved() { return saved_; }

    // Emitted on the GUI thread after a store announced a change (through
    // the message-delegate server); the toolkit passes it on to its windows.
    static Signal<>& changeBroadcast();

protected:
    // While disabled, saves write nothing and changes stay in memory.
    void setSavingEnabled(bool enabled) { savingEnabled_ = enabled; }

private:
    void markModified();
    void onSaveRequest();

    String path_;
    bool modified_ = false;
    bool savingEnabled_ = true;
    // A save request waits in the GUI thread's queue.
    bool requestPending_ = false;
    VariantMap values_;
    VariantMap changes_;
    Signal<> saveRequest_;
    Signal<> saved_;
};

}  // namespace vorn
