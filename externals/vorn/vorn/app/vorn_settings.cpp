#include "vorn/app/vorn_settings.h"

#include <mutex>

#include "vorn/base/vorn_logging_logger.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/base/vorn_variantjsonwriter.h"
#include "vorn/json/vorn_jsonvariantbuilder.h"
#include "vorn/json/vorn_variantjsonreader.h"
#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/signal/vorn_messagedelegate.h"
#include "vorn/system/vorn_file.h"
#include "vorn/xml/vorn_archivexmldoc.h"

namespace vorn {

namespace {

// --- the "kvp" text ------------------------------------------------------------------

// The JSON object of the values. An entry whose value has no JSON form is
// left out (and logged) so that every other setting is still written.
String kvpText(const VariantMap& values) {
    std::u16string out = u"{";
    for (const auto& [key, value] : values) {
        bool ok = false;
        const String json = toJson(value, &ok);
        if (!ok) {
            logging::log(logging::Warning,
                         tr("The setting \"%0\" has no JSON form and is not saved").arg(key).toString());
            continue;
        }
        if (out.size() > 1) {
            out += u',';
        }
        out += toJson(Variant(key)).str();
        out += u':';
        out += json.str();
    }
    out += u'}';
    return String(std::move(out));
}

// Reads the "kvp" text into values: the entries of its object, as far as it
// could be read. Answers whether the whole text was one JSON object.
bool readKvp(const String& text, VariantMap& values) {
    Variant root;
    JsonParseResult result;
    try {
        result = parseJsonString(text, root);
    } catch (const std::exception&) {
        result.error = 1;
    }
    VariantMap* map = root.mapValue();
    if (map == nullptr) {
        values.clear();
        return false;
    }
    // A key cut off before its value is not taken: stored values are never invalid.
    std::erase_if(*map, [](const auto& entry) { return !entry.second.isValid(); });
    values.swap(*map);
    return result.error == 0;
}

// --- process-wide state ----------------------------------------------------------------

struct DefaultPath {
    std::mutex mutex;
    String path;
};

DefaultPath& defaultPathState() {
    static DefaultPath state;
    return state;
}

Signal<>& changeBroadcastSignal() {
    static Signal<> signal;
    return signal;
}

// A settings file that could not be read in full is copied aside before the
// store can write over it, so that nothing the user had is lost.
void keepUnreadableFile(const String& path, const String& problem) {
    if (path.isEmpty() || !pathExists(path)) {
        return;
    }
    const String copy = path + String(".unreadable");
    const bool kept = copyFile(path, copy, true);
    logging::log(logging::Error,
                 (kept ? tr("The settings file \"%0\" could not be read (%1); it was kept as \"%2\"")
                       : tr("The settings file \"%0\" could not be read (%1); keeping a copy as \"%2\" failed"))
                     .arg(path)
                     .arg(problem)
                     .arg(copy)
                     .toString());
}

}  // namespace

Settings::Settings() {
    saveRequest_.connect(this, &Settings::onSaveRequest);
}

Settings::Settings(const String& path) : path_(path) {
    saveRequest_.connect(this, &Settings::onSaveRequest);
    if (pathExists(path)) {
        load(path);
    }
}

Settings::~Settings() = default;

bool Settings::setValue(const String& key, const Variant& value) {
    if (!value.isValid()) {
        const bool present = values_.contains(key);
        removeValue(key);
        return present;
    }
    Variant& stored = values_[key];
    if (stored == value) {
        return false;
    }
    stored = value;
    changes_[key] = value;
    markModified();
    return true;
}

Variant Settings::getValue(const String& key, const Variant& defaultValue) const {
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : defaultValue;
}

void Settings::removeValue(const String& key) {
    if (values_.erase(key) == 0) {
        return;
    }
    changes_[key] = Variant();
    markModified();
}

void Settings::markModified() {
    modified_ = true;
    if (!requestPending_) {
        requestPending_ = true;
        // Held weakly: a store destroyed before the GUI thread gets there is not saved.
        postToMainThread(makeSignalProxy(saveRequest_));
    }
}

void Settings::onSaveRequest() {
    requestPending_ = false;
    saveIfModified();
}

void Settings::load(const String& path) {
    // A file that cannot be read leaves the store as it was.
    VariantMap values = values_;
    VariantMap changes = changes_;
    try {
        ArchiveXmlDoc archive(path, Archive::FlagLoading);
        serialize(archive);
    } catch (const std::exception& error) {
        values_.swap(values);
        changes_.swap(changes);
        keepUnreadableFile(path, String::fromUtf8(error.what()));
        throw;
    }
    modified_ = false;
    path_ = path;
}

void Settings::reload() {
    const String path = filePath();
    if (pathExists(path)) {
        load(path);
    }
}

void Settings::saveIfModified() {
    if (!modified_) {
        return;
    }
    postMessage([] { changeBroadcastSignal().emit(); });
    try {
        save();
    } catch (const std::exception& error) {
        logging::log(logging::Error, tr("The settings could not be saved to \"%0\": %1")
                                         .arg(filePath())
                                         .arg(String::fromUtf8(error.what()))
                                         .toString());
        return;
    }
    saved_.emit();
}

void Settings::saveAs(const String& path) {
    if (!savingEnabled_) {
        return;
    }
    ArchiveXmlDoc archive(path, 0);
    serialize(archive);
    archive.save();
    modified_ = false;
    path_ = path;
}

void Settings::save() {
    saveAs(filePath());
}

void Settings::serialize(ArchiveXmlDoc& archive) {
    const bool loading = archive.isLoading();
    ArchiveXmlScope settings(archive, String("settings"));
    if (!settings) {
        if (loading) {
            keepUnreadableFile(archive.fileName(), tr("no \"settings\" element"));
        }
        return;
    }
    if (!loading) {
        String text = kvpText(values_);
        archive.element(String("kvp"), text);
        return;
    }
    values_.clear();
    changes_.clear();
    String text;
    archive.element(String("kvp"), text);
    if (!readKvp(text, values_)) {
        keepUnreadableFile(archive.fileName(), tr("the \"kvp\" text is no JSON object"));
    }
}

String Settings::getLastFolder(const String&) {
    throw Exception(String("Settings::getLastFolder not implemented"));
}

void Settings::setLastFolder(const String&, const String&) {
    throw Exception(String("Settings::setLastFolder not implemented"));
}

String Settings::filePath() const {
    return path_.isEmpty() ? defaultPath() : path_;
}

String Settings::defaultPath() {
    DefaultPath& state = defaultPathState();
    std::lock_guard lock(state.mutex);
    if (state.path.isEmpty()) {
        state.path = joinPath(getAppFolder(1, true), String("user_settings.xml"));
    }
    return state.path;
}

void Settings::setDefaultPath(const String& path) {
    DefaultPath& state = defaultPathState();
    std::lock_guard lock(state.mutex);
    state.path = path;
}

Signal<>& Settings::changeBroadcast() {
    return changeBroadcastSignal();
}

}  // namespace vorn
