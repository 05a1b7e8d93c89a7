#include "vorn/shell/vorn_shellpathentry.h"

#include <glib.h>

#include "vorn/base/vorn_exception.h"
#include "vorn/shell/vorn_shellfile.h"
#include "vorn/system/vorn_atomicfilewriter.h"
#include "vorn/system/vorn_file.h"

namespace vorn {

namespace {

constexpr const char* group = "Desktop Entry";
constexpr std::size_t maxNameLength = 255;

// The target and description of a link file; false when it is not one.
bool readLink(const String& linkFile, String& target, String& name) {
    GKeyFile* keys = g_key_file_new();
    bool ok = g_key_file_load_from_file(keys, toUtf8(linkFile).c_str(), G_KEY_FILE_NONE, nullptr) != FALSE;
    gchar* type = ok ? g_key_file_get_string(keys, group, "Type", nullptr) : nullptr;
    gchar* url = ok ? g_key_file_get_string(keys, group, "URL", nullptr) : nullptr;
    gchar* title = ok ? g_key_file_get_string(keys, group, "Name", nullptr) : nullptr;
    ok = type && url && String::fromUtf8(type) == String("Link");
    if (ok) {
        target = pathFromFileUrl(String::fromUtf8(url));
        name = title ? String::fromUtf8(title) : String();
        ok = !target.isEmpty();
    }
    g_free(type);
    g_free(url);
    g_free(title);
    g_key_file_free(keys);
    return ok;
}

// Replaces path with bytes atomically: a reader sees the old file or the
// new one, never a part.
bool replaceFile(const String& path, const std::string& bytes) {
    AtomicFileWriter writer(path);
    if (!writer.isOpen()) {
        return false;
    }
    try {
        writer.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        writer.commit();
    } catch (const Exception&) {
        return false;
    }
    return true;
}

}  // namespace

bool resolveShortcut(ShellPathEntry& entry, const String& linkFile) {
    String target, name;
    if (!readLink(linkFile, target, name)) {
        return false;
    }
    const ShellPath path(target);
    if (!path.isValid()) {
        return false;
    }
    entry.linkFile = linkFile;
    entry.path = path;
    entry.name = name.mid(0, static_cast<std::ptrdiff_t>(std::min(name.length(), maxNameLength)));
    return true;
}

bool createShortcut(ShellPathEntry& entry, const String& linkFile) {
    const String target = entry.path.toPath();
    if (target.isEmpty()) {
        return false;
    }
    gchar* url = g_filename_to_uri(toUtf8(target).c_str(), nullptr, nullptr);
    if (!url) {
        return false;
    }
    GKeyFile* keys = g_key_file_new();
    g_key_file_set_string(keys, group, "Type", "Link");
    g_key_file_set_string(keys, group, "Name", toUtf8(entry.name).c_str());
    g_key_file_set_string(keys, group, "URL", url);
    gsize length = 0;
    gchar* text = g_key_file_to_data(keys, &length, nullptr);
    const bool ok = text && replaceFile(linkFile, std::string(text, length));
    g_free(text);
    g_key_file_free(keys);
    g_free(url);
    if (ok) {
        entry.linkFile = linkFile;
    }
    return ok;
}

String resolveLinkTarget(const String& text) {
    ShellPathEntry entry;
    return isRegularFile(text) && resolveShortcut(entry, text) ? entry.path.toPath() : text;
}

}  // namespace vorn
