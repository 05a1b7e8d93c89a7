#include "vorn/system/vorn_file.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/system/vorn_filehandle.h"
#include "vorn/system/vorn_wildcardlist.h"
#include "vorn/system/vorn_winapiexception.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

constexpr FileTime unixEpochAsFileTime = 116444736000000000ULL;

FileTime toFileTime(const timespec& t) {
    if (t.tv_sec < -11644473600LL) {
        return 0;
    }
    return unixEpochAsFileTime + static_cast<std::uint64_t>(static_cast<std::int64_t>(t.tv_sec) * 10000000LL) +
           static_cast<std::uint64_t>(t.tv_nsec / 100);
}

struct Folders {
    std::mutex mutex;
    String applicationDirectory;
    String maker = "VORN";
    String application = "Kestal";
    String userOverride;
    String documentsOverride;
};

Folders& folders() {
    static Folders instance;
    return instance;
}

String environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? String::fromUtf8(value) : String();
}

// The home folder of the user's entry in the password database, or nothing.
String passwordDatabaseHome() {
    constexpr std::size_t largestEntry = 1 << 20;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < largestEntry) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr && found->pw_dir != nullptr ? String::fromUtf8(found->pw_dir) : String();
}

// $HOME, else the user's home in the password database (as the shell would
// find it), else the root folder.
String homeFolder() {
    String home = environment("HOME");
    if (home.isEmpty()) {
        home = passwordDatabaseHome();
    }
    return home.isEmpty() ? String("/") : home;
}

// An XDG base folder: the variable when it holds an absolute path, else home + fallback.
String xdgBase(const char* variable, const char* fallback) {
    const String value = environment(variable);
    return !value.isEmpty() && value[0] == u'/' ? value : joinPath(homeFolder(), fallback);
}

// A folder of "user-dirs.dirs" (XDG_DOCUMENTS_DIR="$HOME/Documents").
}  // namespace

String xdgUserDirectory(const char* key, const char* fallback) {
    const std::string wanted = std::string(key) + "=";
    std::ifstream in(toFsPath(joinPath(xdgBase("XDG_CONFIG_HOME", ".config"), "user-dirs.dirs")));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(wanted, 0) != 0) {
            continue;
        }
        std::string value = line.substr(wanted.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            return homeFolder() + String::fromUtf8(value.substr(5));
        }
        if (!value.empty() && value.front() == '/') {
            return String::fromUtf8(value);
        }
    }
    return joinPath(homeFolder(), fallback);
}

namespace {

String installPrefix() {
    return parentPath(applicationDirectory());
}

bool statPath(const String& path, struct stat& info) {
    String name = path;
    if (name.length() > 1 && (name.str().back() == u'/' || name.str().back() == u'\\')) {
        name = name.mid(0, static_cast<std::ptrdiff_t>(name.length() - 1));
    }
    return !name.isEmpty() && ::stat(toUtf8(name).c_str(), &info) == 0;
}

// The directory and name without extensions, and the extensions with their dots.
std::pair<String, String> splitExtensions(const String& path) {
    const String stem = stripAllExtensions(path);
    const String name = fileName(path);
    const String extensions = name.mid(stem.length());
    const String folder = parentPath(path);
    return {folder.isEmpty() ? stem : joinPath(folder, stem), extensions};
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

// --- path text ---------------------------------------------------------------------

String fileName(const String& path) {
    return fromFsPath(toFsPath(path).filename());
}

String fileStem(const String& path) {
    return fromFsPath(toFsPath(path).stem());
}

String pathExtension(const String& path) {
    return fromFsPath(toFsPath(path).extension());
}

String fileExtension(const String& path) {
    const String extension = pathExtension(path);
    return extension.isEmpty() ? extension : extension.mid(1);
}

String lowerCaseExtension(const String& path) {
    return fileExtension(path).toLower();
}

bool hasExtension(const String& path, const String& extension) {
    return lowerCaseExtension(path) == extension.toLower();
}

String stripAllExtensions(const String& path) {
    String name = fileName(path);
    for (;;) {
        const String shorter = fileStem(name);
        if (shorter.length() == name.length()) {
            return name;
        }
        name = shorter;
    }
}

String removeExtension(const String& path) {
    return joinPath(parentPath(path), fileStem(path));
}

String parentPath(const String& path) {
    return fromFsPath(toFsPath(path).parent_path());
}

String joinPath(const String& folder, const String& name) {
    if (folder.isEmpty()) {
        return name;
    }
    return fromFsPath(toFsPath(folder) / toFsPath(name));
}

String makePreferred(const String& path) {
    std::u16string text = path.str();
    std::replace(text.begin(), text.end(), u'\\', u'/');
    return String(std::move(text));
}

String absolutePath(const String& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(toFsPath(makePreferred(path)), error);
    return error ? makePreferred(path) : fromFsPath(absolute);
}

String fullPathName(const String& path) {
    const String absolute = absolutePath(path);
    if (!isAbsolutePath(absolute)) {
        return path;
    }
    fs::path full = toFsPath(absolute).lexically_normal();
    // "a/b/.." names the folder a: no separator behind it unless one was given.
    if (!absolute.endsWith("/") && full.has_relative_path() && !full.has_filename()) {
        full = full.parent_path();
    }
    return fromFsPath(full);
}

bool isAbsolutePath(const String& path) {
    return toFsPath(path).is_absolute();
}

String rootPath(const String& path) {
    return fromFsPath(toFsPath(path).root_path());
}

bool isRootPath(const String& path) {
    const fs::path p = toFsPath(path);
    return p.has_root_directory() && p.relative_path().empty();
}

bool isUncPath(const String& path) {
    return path.startsWith("\\\\") || path.startsWith("//");
}

bool isNetworkPath(const String& path) {
    return isUncPath(path) && path.view().find(u"\\?") == std::u16string_view::npos;
}

String trimBlanks(const String& text) {
    constexpr std::u16string_view blanks = u" \t\r\n";
    const std::u16string_view view = text.view();
    const std::size_t first = view.find_first_not_of(blanks);
    return first == std::u16string_view::npos ? String()
                                              : String(view.substr(first, view.find_last_not_of(blanks) + 1 - first));
}

bool isFileUrl(const String& text) {
    return text.toLower().startsWith("file://");
}

// --- queries ----------------------------------------------------------------------

bool getFileAttributes(const String& path, FileInfo& info) {
    struct stat status {};
    if (!statPath(path, status)) {
        return false;
    }
    std::uint32_t attributes = 0;
    if (S_ISDIR(status.st_mode)) {
        attributes |= fileattr::Directory;
    } else {
        attributes |= fileattr::Archive;
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        attributes |= fileattr::ReadOnly;
    }
    if (fileName(path).startsWith(".")) {
        attributes |= fileattr::Hidden;
    }
    info.attributes = attributes;
    info.size = S_ISDIR(status.st_mode) ? 0 : static_cast<std::uint64_t>(status.st_size);
    // Linux keeps no creation time in stat; the status change time stands in.
    info.creationTime = toFileTime(status.st_ctim);
    info.lastWriteTime = toFileTime(status.st_mtim);
    info.lastAccessTime = toFileTime(status.st_atim);
    return true;
}

bool pathExists(const String& path) {
    FileInfo info;
    return getFileAttributes(path, info);
}

bool isExistingDirectory(const String& path) {
    FileInfo info;
    return getFileAttributes(path, info) && (info.attributes & fileattr::Directory) != 0;
}

bool isDirectory(const String& path) {
    std::error_code error;
    return fs::is_directory(toFsPath(path), error);
}

bool isRegularFile(const String& path) {
    std::error_code error;
    return fs::is_regular_file(toFsPath(path), error);
}

bool isReadOnlyFile(const String& path) {
    FileInfo info;
    return isRegularFile(path) && getFileAttributes(path, info) && (info.attributes & fileattr::ReadOnly) != 0;
}

std::uint64_t fileSize(const String& path) {
    FileInfo info;
    return getFileAttributes(path, info) ? info.size : 0;
}

FileTime fileModificationTime(const String& path) {
    FileInfo info;
    return getFileAttributes(path, info) ? info.lastWriteTime : 0;
}

FileTime readFileTime(const String& path) {
    FileInfo info;
    if (!getFileAttributes(path, info)) {
        throw Exception(tr("Cannot read file time of '%1'.").arg(path));
    }
    return info.lastWriteTime;
}

FileTime nowFileTime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return toFileTime(now);
}

FileTime fileAge(const String& path) {
    const FileTime written = readFileTime(path);
    const FileTime now = nowFileTime();
    return written > now ? 0 : now - written;
}

std::uint64_t fileAgeDays(const String& path) {
    return fileTimeToDays(fileAge(path));
}

bool isSameFile(const String& a, const String& b) {
    struct stat first {
    }, second{};
    return ::stat(toUtf8(a).c_str(), &first) == 0 && ::stat(toUtf8(b).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool driveExists(const String& path) {
    return isAbsolutePath(path) && isDirectory(rootPath(path));
}

namespace {

// File-system magic numbers and the drive types they stand for.
struct VolumeKind {
    std::int64_t magic;
    int driveType;
};
constexpr VolumeKind volumeKinds[] = {
    {0x6969, 4},      // NFS
    {0xFF534D42, 4},  // CIFS
    {0xFE534D42, 4},  // SMB2
    {0x517B, 4},      // SMB
    {0x65735546, 4},  // FUSE (sshfs and the like)
    {0x01021994, 6},  // tmpfs
    {0x858458F6, 6},  // ramfs
    {0x4D44, 2},      // FAT, as on memory cards and sticks
    {0x2011BAB0, 2},  // exFAT
    {0x9660, 2},      // ISO 9660
    {0x15013346, 2},  // UDF
};

}  // namespace

int driveType(const String& path) {
    if (!isAbsolutePath(path)) {
        return 0;
    }
    struct statfs info {};
    if (::statfs(toUtf8(path).c_str(), &info) != 0) {
        return 1;
    }
    for (const VolumeKind& kind : volumeKinds) {
        if (static_cast<std::int64_t>(info.f_type) == kind.magic) {
            return kind.driveType;
        }
    }
    return 3;
}

int driveTypeOfPath(const String& path) {
    fs::path folder = toFsPath(path.isEmpty() ? String("/") : fullPathName(path));
    std::error_code error;
    // A path yet to be made lies on the volume of the folder it would go in.
    while (folder.has_relative_path() && !fs::exists(folder, error)) {
        folder = folder.parent_path();
    }
    return driveType(fromFsPath(folder));
}

bool isFixedDrive(const String& path) {
    return driveTypeOfPath(path) == 3;
}

String fileTimeToString(FileTime t) {
    const auto seconds = static_cast<time_t>((t < unixEpochAsFileTime ? 0 : t - unixEpochAsFileTime) / 10000000ULL);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // The user's forms, not the program's classic locale.
    const locale_t user = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    const locale_t forms = user ? user : ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    std::string timeFormat = ::nl_langinfo_l(T_FMT, forms);
    for (const char* withSeconds : {":%S", ".%S", "%S"}) {
        if (const auto at = timeFormat.find(withSeconds); at != std::string::npos) {
            timeFormat.erase(at, std::char_traits<char>::length(withSeconds));
            break;
        }
    }
    if (timeFormat == "%r") {
        timeFormat = "%I:%M %p";
    } else if (timeFormat == "%T") {
        timeFormat = "%H:%M";
    }
    std::array<char, 255> date{}, time{};
    ::strftime_l(date.data(), date.size(), "%x", &local, forms);
    ::strftime_l(time.data(), time.size(), timeFormat.c_str(), &local, forms);
    ::freelocale(forms);
    return String("%0 %1").arg(String::fromUtf8(date.data())).arg(String::fromUtf8(time.data()));
}

bool isEquivalentPath(const String& a, const String& b) {
    return fs::equivalent(toFsPath(a), toFsPath(b));
}

bool isSameOrInside(const String& folder, const String& path) {
    fs::path current = toFsPath(path);
    const fs::path target = toFsPath(folder);
    for (;;) {
        std::error_code error;
        if (fs::equivalent(current, target, error)) {
            return true;
        }
        if (!current.has_relative_path() || current.parent_path() == current) {
            return false;
        }
        current = current.parent_path();
    }
}

bool filesEqual(const String& a, const String& b) {
    TFileStream first(a, FileHandle::Read | FileHandle::Share);
    TFileStream second(b, FileHandle::Read | FileHandle::Share);
    std::int64_t remaining = first.size();
    if (remaining != second.size()) {
        return false;
    }
    std::array<char, 512> blockA{}, blockB{};
    while (remaining > 0) {
        const auto n = static_cast<std::uint64_t>(std::min<std::int64_t>(remaining, 512));
        first.read(blockA.data(), n);
        second.read(blockB.data(), n);
        if (!std::equal(blockA.begin(), blockA.begin() + static_cast<std::ptrdiff_t>(n), blockB.begin())) {
            return false;
        }
        remaining -= static_cast<std::int64_t>(n);
    }
    return true;
}

bool getDiskFreeSpace(const String& folder, DiskSpace& space) {
    struct statvfs info {};
    if (::statvfs(toUtf8(folder).c_str(), &info) != 0) {
        return false;
    }
    const std::uint64_t unit = info.f_frsize;
    space.freeToCaller = static_cast<std::uint64_t>(info.f_bavail) * unit;
    space.total = static_cast<std::uint64_t>(info.f_blocks) * unit;
    space.totalFree = static_cast<std::uint64_t>(info.f_bfree) * unit;
    return true;
}

bool freeSpace(const String& folder, std::uint64_t* freeToCaller) {
    DiskSpace space;
    if (!getDiskFreeSpace(folder, space)) {
        return false;
    }
    if (freeToCaller) {
        *freeToCaller = space.freeToCaller;
    }
    return true;
}

String formatSizeMB(std::uint64_t bytes) {
    const double mb = static_cast<double>(bytes >> 10) / 1024.0;
    if (mb >= 1000.0) {
        return String("%1 GB").arg(mb / 1000.0, 0, 'f', 2);
    }
    return String("%1 MB").arg(mb, 0, 'f', 2);
}

bool canWriteToFolder(const String& folder) {
    try {
        const String name = generateTemporaryFileName(tr("jnv4_test_"), folder);
        const bool writable = ::access(toUtf8(name).c_str(), W_OK) == 0;
        deleteFile(name);
        return writable;
    } catch (const std::exception&) {
        return false;
    }
}

bool listFiles(const String& folder, const String& patterns, std::vector<String>& files) {
    const WildcardList wildcards(patterns);
    std::error_code error;
    fs::directory_iterator it(toFsPath(folder), error);
    if (error) {
        return false;
    }
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            return false;
        }
        std::error_code kindError;
        if (it->is_regular_file(kindError) && wildcards.matches(fromFsPath(it->path().filename()))) {
            files.push_back(fromFsPath(it->path()));
        }
    }
    std::sort(files.begin(), files.end());
    return true;
}

// --- folders -------------------------------------------------------------------------

String specialFolderPath(int number) {
    switch (number) {
        case 0:
        case 8:
            return installPrefix();
        case 1:
            return xdgBase("XDG_CONFIG_HOME", ".config");
        case 2:
            return xdgBase("XDG_CACHE_HOME", ".cache");
        case 3:
            return joinPath(installPrefix(), "share");
        case 4:
            return xdgUserDirectory("XDG_DOCUMENTS_DIR", "Documents");
        case 5:
        case 6:
            return String();
        case 7:
            return xdgUserDirectory("XDG_DOWNLOAD_DIR", "Downloads");
        default:
            throw Exception(tr("GetCSIDL(): Invalid path constant %1").arg(number));
    }
}

String moduleFileName() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? String() : fromFsPath(self);
}

String applicationDirectory() {
    std::lock_guard lock(folders().mutex);
    return folders().applicationDirectory;
}

void initApplicationDirectory() {
    String module = moduleFileName();
    std::error_code error;
    String folder = module.isEmpty() ? fromFsPath(fs::current_path(error)) : directoryOf(module);
    setApplicationDirectory(folder);
}

void setApplicationDirectory(const String& folder) {
    std::lock_guard lock(folders().mutex);
    folders().applicationDirectory = folder;
}

String directoryOf(const String& path) {
    return isDirectory(path) ? path : parentPath(path);
}

void setAppFolderOverride(int kind, const String& folder) {
    std::lock_guard lock(folders().mutex);
    (kind == 4 ? folders().documentsOverride : folders().userOverride) = folder;
}

void setAppFolderNames(const String& maker, const String& application) {
    std::lock_guard lock(folders().mutex);
    folders().maker = maker;
    folders().application = application;
}

String getAppFolder(int kind, bool create) {
    String override;
    String maker, application;
    {
        std::lock_guard lock(folders().mutex);
        override = kind == 1 ? folders().userOverride : kind == 4 ? folders().documentsOverride : String();
        maker = folders().maker;
        application = folders().application;
    }
    String folder;
    if (kind == 3) {
        // Machine-wide data lives in <prefix>/share/<application>, read-only.
        folder = joinPath(specialFolderPath(3), application.toLower());
    } else {
        folder = specialFolderPath(kind);
        if (!override.isEmpty()) {
            createDirectories(override);
            folder = override;
        }
        if (folder.isEmpty()) {
            folder = applicationDirectory();
        }
        folder = joinPath(joinPath(folder, maker), application);
    }
    if (create) {
        createDirectories(folder);
    }
    return folder;
}

String userFolder() {
    return getAppFolder(1, true);
}

String userSubfolder(const String& name) {
    const String folder = joinPath(getAppFolder(1, true), name);
    createDirectories(folder);
    return folder;
}

String documentsSubfolder(const String& name, bool create) {
    const String folder = joinPath(getAppFolder(4, create), name);
    if (create) {
        createDirectories(folder);
    }
    return folder;
}

String commonDataSubfolder(const String& name, bool create) {
    const String folder = joinPath(getAppFolder(3, true), name);
    if (create) {
        createDirectories(folder);
    }
    return folder;
}

String documentsFolder(bool create) {
    return getAppFolder(4, create);
}
String commonDataFolder() {
    return getAppFolder(3, true);
}
String downloadsFolder() {
    return specialFolderPath(7);
}
String programFilesFolder() {
    return specialFolderPath(0);
}

// --- contents and operations -----------------------------------------------------------

bool createDirectories(const String& path) {
    std::error_code error;
    fs::create_directories(toFsPath(path), error);
    return !error;
}

bool setReadOnly(const String& path, bool readOnly) {
    struct stat info {};
    const std::string name = toUtf8(path);
    if (::stat(name.c_str(), &info) != 0) {
        return false;
    }
    const mode_t mode = readOnly ? (info.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (info.st_mode | S_IWUSR);
    return ::chmod(name.c_str(), mode & 07777) == 0;
}

void touch(const String& path) {
    ::utimensat(AT_FDCWD, toUtf8(path).c_str(), nullptr, 0);
}

void readFileBytes(const String& path, std::vector<std::uint8_t>& bytes) {
    TFileStream stream(path, FileHandle::Read | FileHandle::Share);
    const std::int64_t size = stream.size();
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0) {
        stream.read(bytes.data(), static_cast<std::uint64_t>(size));
    }
}

void writeFileBytes(const String& path, const void* data, std::size_t size) {
    std::ofstream out(toFsPath(path), std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool readWholeFile(const String& path, std::string& text) {
    std::ifstream in(toFsPath(path), std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    return static_cast<bool>(in) || in.eof();
}

std::string readWholeFile(const String& path) {
    std::string text;
    readWholeFile(path, text);
    return text;
}

String readTextFileUtf8(const String& path) {
    return String::fromUtf8(readWholeFile(path));
}

std::list<String> readLines(const String& path) {
    std::list<String> lines;
    std::ifstream in(toFsPath(path), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(String::fromUtf8(line));
    }
    return lines;
}

bool resetPermissionsToInherited(const String& path) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t base = isDirectory(path) ? 0777 : 0666;
    return ::chmod(toUtf8(path).c_str(), base & ~mask) == 0;
}

bool moveFile(const String& from, const String& to, std::uint32_t flags) {
    const fs::path source = toFsPath(from), target = toFsPath(to);
    std::error_code error;
    fs::rename(source, target, error);
    if (error == std::errc::cross_device_link) {
        error.clear();
        fs::copy(source, target,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive | fs::copy_options::copy_symlinks,
                 error);
        if (!error) {
            fs::remove_all(source, error);
        }
    }
    if (error) {
        return false;
    }
    if ((flags & 1) != 0) {
        resetPermissionsToInherited(to);
    }
    return true;
}

bool deleteFile(const String& path) {
    return ::unlink(toUtf8(path).c_str()) == 0;
}

bool copyFile(const String& from, const String& to, bool overwrite) {
    std::error_code error;
    return fs::copy_file(toFsPath(from), toFsPath(to),
                         overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, error) &&
           !error;
}

// --- temporary files and unique names ----------------------------------------------------

namespace {

// Removes this instance's temporary folder when the program ends.
class TemporaryFolderOwner {
public:
    explicit TemporaryFolderOwner(std::string folder) : folder_(std::move(folder)) {}
    ~TemporaryFolderOwner() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    TemporaryFolderOwner(const TemporaryFolderOwner&) = delete;
    TemporaryFolderOwner& operator=(const TemporaryFolderOwner&) = delete;

private:
    std::string folder_;
};

}  // namespace

PrivateFolder makePrivateFolder(const String& folder) {
    const std::string name = toUtf8(folder);
    struct stat info {};
    if ((::mkdir(name.c_str(), 0700) != 0 && errno != EEXIST) || ::lstat(name.c_str(), &info) != 0) {
        return PrivateFolder::SystemError;
    }
    if (!S_ISDIR(info.st_mode)) {
        return PrivateFolder::NotAFolder;
    }
    if (info.st_uid != ::getuid()) {
        return PrivateFolder::OtherOwner;
    }
    return (info.st_mode & 0077) != 0 ? PrivateFolder::OpenToOthers : PrivateFolder::Ok;
}

String tempPath() {
    String base = environment("TMPDIR");
    if (base.isEmpty() || base[0] != u'/') {
        base = "/tmp";
    }
    std::string application;
    {
        std::lock_guard lock(folders().mutex);
        application = toUtf8(folders().application.toLower());
    }
    const String folder = joinPath(
        base, String::fromUtf8(application + "-" + std::to_string(::getuid()) + "-" + std::to_string(::getpid())));
    // Refuse a folder someone else made in our place.
    switch (makePrivateFolder(folder)) {
        case PrivateFolder::Ok:
            break;
        case PrivateFolder::SystemError:
            throw WinApiException("GetTempPath() failed:", WinApiException::lastError());
        default:
            throw WinApiException("GetTempPath() failed:", winerror::AccessDenied);
    }
    static TemporaryFolderOwner owner(toUtf8(folder));
    return folder + "/";
}

String generateTemporaryFileName(const String& prefix, const String& folder) {
    const String where = folder.isEmpty() ? tempPath() : folder;
    std::string pattern = toUtf8(joinPath(where, prefix + "XXXXXX.tmp"));
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) {
        throw WinApiException("GenerateTemporaryFileName()", WinApiException::lastError());
    }
    ::close(fd);
    return String::fromUtf8(pattern);
}

String makeUniqueFileName(const String& path) {
    auto [stem, extensions] = splitExtensions(path);
    std::uint64_t number = 1;
    const std::u16string& text = stem.str();
    if (text.size() >= 3 && text.back() == u')') {
        const std::size_t open = text.rfind(u'(');
        if (open != std::u16string::npos && open + 2 < text.size() &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(open) + 1, text.end() - 1, isDigit)) {
            number = std::stoull(toUtf8(String(text.substr(open + 1, text.size() - open - 2)))) + 1;
            stem = trimBlanks(String(text.substr(0, open)));
        }
    }
    for (;; ++number) {
        const String candidate = stem + " (" + String::number(number) + ")" + extensions;
        if (!pathExists(candidate)) {
            return candidate;
        }
    }
}

String makeUniqueNumberedFileName(const String& path) {
    auto [stem, extensions] = splitExtensions(path);
    const std::u16string& text = stem.str();
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[text.size() - 1 - digits])) {
        ++digits;
    }
    std::uint64_t number = 0;
    if (digits > 0 && digits < text.size() && digits <= 18) {
        number = std::stoull(toUtf8(String(text.substr(text.size() - digits)))) + 1;
        stem = String(text.substr(0, text.size() - digits));
    }
    for (;; ++number) {
        String digitsText = String::number(number);
        if (number < 100) {
            digitsText.pad(3, u'0');
        }
        const String candidate = stem + digitsText + extensions;
        if (!pathExists(candidate)) {
            return candidate;
        }
    }
}

}  // namespace vorn
