#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "vorn/base/vorn_string.h"

// The framework's file-system functions. Paths are Strings, handed
// to the system as UTF-8. Queries never throw: they answer false, 0 or an
// empty text; the functions that throw say so.
namespace vorn {

// 100-nanosecond intervals since 1601-01-01 UTC.
using FileTime = std::uint64_t;

// Windows attribute bits the callers test.
namespace fileattr {
inline constexpr std::uint32_t ReadOnly = 0x1;
inline constexpr std::uint32_t Hidden = 0x2;
inline constexpr std::uint32_t Directory = 0x10;
inline constexpr std::uint32_t Archive = 0x20;
}  // namespace fileattr

struct FileInfo {
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    FileTime creationTime = 0;
    FileTime lastWriteTime = 0;
    FileTime lastAccessTime = 0;
};

struct DiskSpace {
    std::uint64_t freeToCaller = 0;
    std::uint64_t total = 0;
    std::uint64_t totalFree = 0;
};

// --- path text ---------------------------------------------------------------
String fileName(const String& path);
String fileStem(const String& path);
String pathExtension(const String& path);
String fileExtension(const String& path);
String lowerCaseExtension(const String& path);
bool hasExtension(const String& path, const String& extension);
String stripAllExtensions(const String& path);
String removeExtension(const String& path);
String parentPath(const String& path);
String joinPath(const String& folder, const String& name);
// Backslashes become the system's separator "/".
String makePreferred(const String& path);
String absolutePath(const String& path);
// Absolute, with "." and ".." resolved by the text and backslashes made "/";
// the path unchanged when the current folder is unknown or the path empty.
String fullPathName(const String& path);
bool isAbsolutePath(const String& path);
String rootPath(const String& path);
bool isRootPath(const String& path);
bool isUncPath(const String& path);
bool isNetworkPath(const String& path);
// The text without spaces, tabs, carriage returns and line feeds at its ends.
String trimBlanks(const String& text);
bool isFileUrl(const String& text);

// --- queries -----------------------------------------------------------------
bool getFileAttributes(const String& path, FileInfo& info);
bool pathExists(const String& path);
bool isExistingDirectory(const String& path);
bool isDirectory(const String& path);
bool isRegularFile(const String& path);
bool isReadOnlyFile(const String& path);
std::uint64_t fileSize(const String& path);
FileTime fileModificationTime(const String& path);
// Throws Exception "Cannot read file time of '%1'." when the file is not found.
FileTime readFileTime(const String& path);
FileTime nowFileTime();
FileTime fileAge(const String& path);
std::uint64_t fileAgeDays(const String& path);
inline std::uint64_t fileTimeToDays(FileTime t) {
    return t / 864000000000ULL;
}
inline std::uint64_t fileTimeToHours(FileTime t) {
    return t / 36000000000ULL;
}
// Local time in the user's short date and time-without-seconds forms, "%0 %1".
String fileTimeToString(FileTime t);
bool isSameFile(const String& a, const String& b);
// Whether the root of path (the file system's "/") is a directory.
bool driveExists(const String& path);
// The kind of volume holding path, with the Windows drive-type numbers:
// 0 unknown (no root), 1 no such folder, 2 removable, 3 fixed, 4 remote, 6 RAM disk.
int driveType(const String& path);
// driveType of the volume that holds path or would hold it: that of the
// nearest existing folder of its full path (an empty path: the root folder).
int driveTypeOfPath(const String& path);
bool isFixedDrive(const String& path);
// Throws std::filesystem::filesystem_error when neither exists.
bool isEquivalentPath(const String& a, const String& b);
bool isSameOrInside(const String& folder, const String& path);
bool filesEqual(const String& a, const String& b);
bool getDiskFreeSpace(const String& folder, DiskSpace& space);
bool freeSpace(const String& folder, std::uint64_t* freeToCaller);
String formatSizeMB(std::uint64_t bytes);
bool canWriteToFolder(const String& folder);
// The files (not folders) directly in folder whose names match the
// ';'-separated wildcard patterns, sorted by name; false when the folder
// cannot be listed.
bool listFiles(const String& folder, const String& patterns, std::vector<String>& files);

// --- folders -----------------------------------------------------------------
// Special folders by number: 0 and 8 program files (the install prefix),
// 1 configuration ($XDG_CONFIG_HOME), 2 cache ($XDG_CACHE_HOME), 3 data for
// all users (<prefix>/share), 4 documents and 7 downloads (XDG user dirs);
// 5 and 6 have no counterpart and give an empty text. Others throw.
String specialFolderPath(int number);
String moduleFileName();
String applicationDirectory();
void initApplicationDirectory();
void setApplicationDirectory(const String& folder);
String directoryOf(const String& path);
// The application's folder of a kind (1 user, 3 machine-wide data, 4 documents).
String getAppFolder(int kind, bool create);
void setAppFolderOverride(int kind, const String& folder);
void setAppFolderNames(const String& maker, const String& application);
String userFolder();
String userSubfolder(const String& name);
String documentsSubfolder(const String& name, bool create);
String commonDataSubfolder(const String& name, bool create);
String documentsFolder(bool create);
String commonDataFolder();
String downloadsFolder();
String programFilesFolder();
// A folder of the XDG user dirs ("XDG_DESKTOP_DIR", ...), else home + fallback.
String xdgUserDirectory(const char* key, const char* fallback);

// --- contents and operations -----------------------------------------------------
bool createDirectories(const String& path);
bool setReadOnly(const String& path, bool readOnly);
void touch(const String& path);
// Throws the stream errors of TFileStream.
void readFileBytes(const String& path, std::vector<std::uint8_t>& bytes);
void writeFileBytes(const String& path, const void* data, std::size_t size);
bool readWholeFile(const String& path, std::string& text);
std::string readWholeFile(const String& path);
String readTextFileUtf8(const String& path);
std::list<String> readLines(const String& path);
// Renames, copying across file systems, replacing the target. Flag bit 0
// resets the target's permissions to what its folder gives new files.
bool moveFile(const String& from, const String& to, std::uint32_t flags = 0);
bool resetPermissionsToInherited(const String& path);
bool deleteFile(const String& path);
bool copyFile(const String& from, const String& to, bool overwrite);

// --- temporary files and unique names ---------------------------------------------
// What makePrivateFolder found; SystemError leaves errno set.
enum class PrivateFolder { Ok, SystemError, NotAFolder, OtherOwner, OpenToOthers };
// Makes folder (mode 0700) when it is missing, then checks that it is a
// folder, not a link, of this user that others cannot enter.
PrivateFolder makePrivateFolder(const String& folder);
// This instance's private temporary folder under $TMPDIR (created, mode 0700),
// with a trailing separator. Throws WinApiException "GetTempPath() failed:".
String tempPath();
// Creates a new empty file in folder (tempPath() when empty) and returns its
// name. Throws WinApiException "GenerateTemporaryFileName()".
String generateTemporaryFileName(const String& prefix, const String& folder = String());
String makeUniqueFileName(const String& path);
String makeUniqueNumberedFileName(const String& path);

}  // namespace vorn
