#include "vorn/gui/wx/shell/vorn_gui_wx_shellfileops.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "vorn/system/vorn_file.h"
#include "vorn/system/vorn_filehandle.h"

namespace vorn::gui::wx {

namespace {

namespace fs = std::filesystem;

struct KeyEffect {
    unsigned key;
    DropEffect effect;
};
constexpr KeyEffect kKeyEffects[] = {
    {DropKeyControl, DropEffectCopy},
    {DropKeyShift, DropEffectMove},
    {DropKeyAlt, DropEffectLink},
};

// Past this many taken variants of a name the folder is treated as full.
constexpr int kMaxNameNumber = 9999;

std::error_code errc(std::errc code) {
    return std::make_error_code(code);
}

bool isPlainName(const fs::path& name) {
    return !name.empty() && name != "." && name != ".." && name.native().find('/') == std::string::npos;
}

// The source as an absolute path ending in its name ("/a/b/" becomes "/a/b").
fs::path normalSource(const String& source) {
    fs::path path = toFsPath(source).lexically_normal();
    if (!path.has_filename()) {
        path = path.parent_path();
    }
    return path;
}

std::error_code checkSource(const fs::path& source) {
    if (!source.is_absolute() || !isPlainName(source.filename())) {
        return errc(std::errc::invalid_argument);
    }
    std::error_code error;
    if (!fs::exists(fs::symlink_status(source, error))) {
        return errc(std::errc::no_such_file_or_directory);
    }
    return {};
}

bool holdsFolder(const fs::path& source, const String& folder) {
    return isSameOrInside(fromFsPath(source), folder);
}

fs::path numberedName(const fs::path& name, int number) {
    if (number == 1) {
        return name;
    }
    return name.stem().native() + " (" + std::to_string(number) + ")" + name.extension().native();
}

// Tries name, then its numbered variants, until place stops reporting an existing target.
std::error_code placeUnique(const fs::path& folder, const fs::path& name,
                            const std::function<std::error_code(const fs::path&)>& place) {
    if (!isPlainName(name)) {
        return errc(std::errc::invalid_argument);
    }
    for (int number = 1; number <= kMaxNameNumber; ++number) {
        const std::error_code error = place(folder / numberedName(name, number));
        if (error != std::errc::file_exists) {
            return error;
        }
    }
    return errc(std::errc::file_exists);
}

std::error_code copyItem(const fs::path& source, const fs::path& target) {
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(source, error))) {
        // Creating the folder first claims the name, so a folder of that name is never merged into.
        if (!fs::create_directory(target, source, error)) {
            return error ? error : errc(std::errc::file_exists);
        }
    }
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    return error;
}

std::error_code moveItem(const fs::path& source, const fs::path& target) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    const int code = errno;
    if (code == EINVAL) {
        // The file system cannot refuse to replace; check first.
        std::error_code error;
        if (fs::exists(fs::symlink_status(target, error))) {
            return errc(std::errc::file_exists);
        }
        fs::rename(source, target, error);
        return error;
    }
    if (code != EXDEV) {
        return {code, std::generic_category()};
    }
    std::error_code error = copyItem(source, target);
    if (!error) {
        fs::remove_all(source, error);
    }
    return error;
}

std::error_code linkItem(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::create_symlink(source, target, error);
    return error;
}

std::error_code transferOne(const fs::path& source, const fs::path& folder, DropEffect effect) {
    switch (effect) {
        case DropEffectCopy:
            return placeUnique(folder, source.filename(), [&](const fs::path& t) { return copyItem(source, t); });
        case DropEffectMove: {
            std::error_code error;
            if (fs::equivalent(source.parent_path(), folder, error)) {
                return {};
            }
            return placeUnique(folder, source.filename(), [&](const fs::path& t) { return moveItem(source, t); });
        }
        case DropEffectLink:
            return placeUnique(folder, source.filename(), [&](const fs::path& t) { return linkItem(source, t); });
        case DropEffectNone:
            break;
    }
    return errc(std::errc::invalid_argument);
}

}  // namespace

DropEffect effectForKeyState(unsigned keyState) {
    for (const KeyEffect& row : kKeyEffects) {
        if ((keyState & row.key) != 0) {
            return row.effect;
        }
    }
    return DropEffectCopy;
}

unsigned acceptedEffects(const String& folder, const std::vector<String>& sources) {
    if (sources.empty() || !isExistingDirectory(folder)) {
        return DropEffectNone;
    }
    unsigned effects = DropEffectCopy | DropEffectMove | DropEffectLink;
    for (const String& source : sources) {
        const fs::path path = normalSource(source);
        if (checkSource(path)) {
            return DropEffectNone;
        }
        if (holdsFolder(path, folder)) {
            effects &= ~unsigned{DropEffectCopy | DropEffectMove};
        }
    }
    return effects;
}

std::error_code transferFiles(const std::vector<String>& sources, const String& folder, DropEffect effect) {
    if (!isExistingDirectory(folder)) {
        return errc(std::errc::not_a_directory);
    }
    const fs::path target = toFsPath(folder);
    for (const String& source : sources) {
        const fs::path path = normalSource(source);
        std::error_code error = checkSource(path);
        if (!error && effect != DropEffectLink && holdsFolder(path, folder)) {
            error = errc(std::errc::invalid_argument);
        }
        if (!error) {
            error = transferOne(path, target, effect);
        }
        if (error) {
            return error;
        }
    }
    return {};
}

std::error_code createFromTemplate(const String& templatePath, const String& folder, String& created) {
    if (!isExistingDirectory(folder)) {
        return errc(std::errc::not_a_directory);
    }
    const fs::path source = toFsPath(templatePath);
    return placeUnique(toFsPath(folder), source.filename(), [&](const fs::path& target) {
        std::error_code error;
        fs::copy_file(source, target, fs::copy_options::none, error);
        if (!error) {
            created = fromFsPath(target);
        }
        return error;
    });
}

}  // namespace vorn::gui::wx
