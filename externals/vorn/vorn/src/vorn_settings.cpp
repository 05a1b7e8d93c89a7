#include "vorn_settings.h"

#include <cmath>
#include <mutex>

#include "vorn_archivexmldoc.h"
#include "vorn_file.h"
#include "vorn_jsontext.h"
#include "vorn_jsonvaluebuilder.h"
#include "vorn_logging_logger.h"
#include "vorn_mainthreadqueue.h"
#include "vorn_messagedelegate.h"
#include "vorn_tr.h"

namespace vorn {

namespace {

// --- the "kvp" text ------------------------------------------------------------------

void appendQuoted(std::u16string& out, const String& text) {
    out += u'"';
    out += escapeJsonString(text).str();
    out += u'"';
}

// Appends the JSON form of value; false for kinds that have none.
bool appendJson(std::u16string& out, const Variant& value) {
    switch (value.type()) {
        case VariantType::Null:
        case VariantType::Invalid:
            out += u"null";
            return true;
        case VariantType::Bool:
            out += value.toBool() ? u"true" : u"false";
            return true;
        case VariantType::Double:
        case VariantType::Float:
            if (!std::isfinite(value.toDouble())) {
                out += u"null";
                return true;
            }
            [[fallthrough]];
        case VariantType::Int32:
        case VariantType::UInt32:
        case VariantType::CanId:
            out += value.toString().str();
            return true;
        case VariantType::Int64:
        case VariantType::UInt64:
        case VariantType::Colour:
        case VariantType::String:
        case VariantType::Utf8String:
        case VariantType::Bytes:
            appendQuoted(out, value.toString());
            return true;
        case VariantType::Map: {
            out += u'{';
            bool first = true;
            for (const auto& [key, item] : *value.mapValue()) {
                out += first ? u"" : u",";
                first = false;
                appendQuoted(out, key);
                out += u':';
                if (!appendJson(out, item)) {
                    return false;
                }
            }
            out += u'}';
            return true;
        }
        case VariantType::List: {
            out += u'[';
            bool first = true;
            for (const Variant& item : *value.listValue()) {
                out += first ? u"" : u",";
                first = false;
                if (!appendJson(out, item)) {
                    return false;
                }
            }
            out += u']';
            return true;
        }
        default:
            return false;
    }
}

// The JSON object of the values. An entry whose value has no JSON form is
// left out (and logged) so that every other setting is still written.
String kvpText(const VariantMap& values) {
    std::u16string out = u"{";
    for (const auto& [key, value] : values) {
        std::u16string entry;
        appendQuoted(entry, key);
        entry += u':';
        if (!appendJson(entry, value)) {
            logging::log(logging::Warning,
                         tr("The setting \"%0\" has no JSON form and is not saved").arg(key).toString());
            continue;
        }
        if (out.size() > 1) {
            out += u',';
        }
        out += entry;
    }
    out += u'}';
    return String(out);
}

Variant variantOf(const JsonValue& json) {
    switch (json.type()) {
        case JsonValue::Type::Bool:
            return Variant(json.asBool());
        case JsonValue::Type::Number:
            return Variant(json.number().asDouble());
        case JsonValue::Type::String:
            return Variant(String::fromUtf8(json.string()));
        case JsonValue::Type::Array: {
            VariantList list;
            list.reserve(json.array().size());
            for (const JsonValue& item : json.array()) {
                list.push_back(variantOf(item));
            }
            return Variant(list);
        }
        case JsonValue::Type::Object: {
            VariantMap map;
            for (const JsonMember& member : json.object()) {
                // A member cut off before its value is not taken.
                if (member.value.type() == JsonValue::Type::None) {
                    continue;
                }
                map[String::fromUtf8(member.key)] = variantOf(member.value);
            }
            return Variant(map);
        }
        default:
            return Variant::null();
    }
}

// Reads the "kvp" text into values: the entries of its object, as far as it
// could be read. Answers whether the whole text was one JSON object.
bool readKvp(const String& text, VariantMap& values) {
    const std::string utf8 = toUtf8(text);
    JsonValue root;
    const JsonParseResult result = parseJsonValue(utf8.data(), utf8.size(), root);
    values.clear();
    if (root.type() != JsonValue::Type::Object) {
        return false;
    }
    values = *variantOf(root).mapValue();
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

Settings::Settings() { saveRequest_.connect(this, &Settings::onSaveRequest); }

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

void Settings::save() { saveAs(filePath()); }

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

String Settings::filePath() const { return path_.isEmpty() ? defaultPath() : path_; }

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

Signal<>& Settings::changeBroadcast() { return changeBroadcastSignal(); }

}  // namespace vorn
