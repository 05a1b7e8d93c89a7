#include "vorn/system/vorn_directorywatcherthread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "vorn/signal/vorn_mainthreadqueue.h"
#include "vorn/system/vorn_filehandle.h"
#include "vorn/system/vorn_winapiexception.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

// File and folder names, attributes, sizes and writes; and the folder itself going away.
constexpr std::uint32_t watchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                                    IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

fs::path normalFolder(const String& path) {
    fs::path folder = toFsPath(path).lexically_normal();
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) {
        folder = folder.parent_path();
    }
    return folder;
}

}  // namespace

DirectoryWatcherThread::DirectoryWatcherThread()
    : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), wakeEvent_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (inotify_ < 0 || wakeEvent_ < 0) {
        const std::int32_t code = WinApiException::lastError();
        if (inotify_ >= 0) {
            ::close(inotify_);
        }
        if (wakeEvent_ >= 0) {
            ::close(wakeEvent_);
        }
        throw WinApiException("FindFirstChangeNotification", code);
    }
}

DirectoryWatcherThread::~DirectoryWatcherThread() {
    stopAndJoin();
    std::lock_guard lock(*mutex_);
    entries_.clear();
    watches_.clear();
    ::close(inotify_);
    ::close(wakeEvent_);
}

void DirectoryWatcherThread::stopAndJoin() {
    try {
        {
            std::lock_guard lock(*mutex_);
            signalStop();
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(wakeEvent_, &one, sizeof one);
        }
        join();
    } catch (...) {
    }
}

std::size_t DirectoryWatcherThread::entryCount() const {
    std::lock_guard lock(*mutex_);
    return entries_.size();
}

SlotConnection DirectoryWatcherThread::watch(const String& path, Callback callback, GuardedObject* receiver) {
    std::lock_guard lock(*mutex_);
    const fs::path folder = normalFolder(path);
    auto at =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry->folder == folder; });
    if (at == entries_.end()) {
        auto entry = std::make_shared<Entry>();
        entry->path = path;
        entry->folder = folder;
        entries_.push_back(entry);
        at = std::prev(entries_.end());
        std::error_code error;
        if (!fs::is_directory(folder, error) || !addTree(*entry, folder)) {
            removeEntry(at);
            return {};
        }
    }
    SlotConnection connection = (*at)->changed.connect(std::move(callback), receiver);
    purge();
    return connection;
}

// Watches folder and every folder below it for entry; false when folder itself cannot be watched.
bool DirectoryWatcherThread::addTree(Entry& entry, const fs::path& folder) {
    const int wd = ::inotify_add_watch(inotify_, folder.c_str(), watchMask);
    if (wd < 0) {
        return false;
    }
    Watch& watch = watches_[wd];
    watch.folder = folder;
    if (std::find(watch.entries.begin(), watch.entries.end(), &entry) == watch.entries.end()) {
        watch.entries.push_back(&entry);
    }
    entry.descriptors.insert(wd);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError) && !it->is_symlink(kindError)) {
            addTree(entry, it->path());  // a sub-folder that vanished meanwhile is simply not watched
        }
    }
    return true;
}

void DirectoryWatcherThread::removeEntry(std::list<std::shared_ptr<Entry>>::iterator at, bool lastNotice) {
    Entry* entry = at->get();
    entry->dropped = !lastNotice;
    for (int wd : entry->descriptors) {
        auto watch = watches_.find(wd);
        if (watch == watches_.end()) {
            continue;
        }
        std::erase(watch->second.entries, entry);
        if (watch->second.entries.empty()) {
            ::inotify_rm_watch(inotify_, wd);
            watches_.erase(watch);
        }
    }
    entries_.erase(at);
}

// Drops entries whose receivers have all gone. On the owner's thread only,
// where the signals live.
void DirectoryWatcherThread::purge() {
    for (auto at = entries_.begin(); at != entries_.end();) {
        if (!(*at)->changed.impl()->hasLiveSlots()) {
            removeEntry(at++);
        } else {
            ++at;
        }
    }
}

void DirectoryWatcherThread::run() {
    setCurrentThreadName("Directory watcher");
    while (isRunning()) {
        pollfd waits[2] = {{wakeEvent_, POLLIN, 0}, {inotify_, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            continue;
        }
        if (waits[0].revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(wakeEvent_, &count, sizeof count);
        }
        if (waits[1].revents != 0) {
            handleEvents();
        }
    }
    std::lock_guard lock(*mutex_);
    while (!entries_.empty()) {
        removeEntry(entries_.begin());
    }
}

void DirectoryWatcherThread::handleEvents() {
    alignas(inotify_event) std::array<char, 64 * 1024> buffer;
    std::lock_guard lock(*mutex_);
    std::set<Entry*> changed;
    for (;;) {
        const ssize_t n = ::read(inotify_, buffer.data(), buffer.size());
        if (n <= 0) {
            break;
        }
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                for (const auto& entry : entries_) {
                    changed.insert(entry.get());
                }
                continue;
            }
            auto watch = watches_.find(event->wd);
            if (watch == watches_.end()) {
                continue;
            }
            const std::vector<Entry*> owners = watch->second.entries;
            changed.insert(owners.begin(), owners.end());
            if ((event->mask & IN_ISDIR) != 0 && (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0 && event->len > 0) {
                const fs::path created = watch->second.folder / event->name;
                for (Entry* entry : owners) {
                    addTree(*entry, created);
                }
            }
            if ((event->mask & IN_IGNORED) != 0) {
                for (Entry* entry : owners) {
                    entry->descriptors.erase(event->wd);
                }
                watches_.erase(watch);
            }
        }
    }
    // A watched folder that is gone gets this one notification and no more.
    for (auto at = entries_.begin(); at != entries_.end();) {
        if (changed.count(at->get()) == 0) {
            ++at;
            continue;
        }
        std::error_code error;
        const bool gone = !fs::is_directory((*at)->folder, error);
        notify(*at);
        if (gone) {
            removeEntry(at++, true);
        } else {
            ++at;
        }
    }
}

void DirectoryWatcherThread::notify(const std::shared_ptr<Entry>& entry) {
    if (entry->pending.exchange(1) == 0) {
        postToMainThread([entry, lock = mutex_] { deliver(entry, lock); });
    }
}

void DirectoryWatcherThread::deliver(const std::shared_ptr<Entry>& entry, const std::shared_ptr<std::mutex>& lock) {
    String path;
    {
        std::lock_guard guard(*lock);
        if (entry->dropped) {
            return;
        }
        entry->pending = 0;
        path = entry->path;
    }
    // Outside the lock: a receiver may watch another folder. The shared
    // entry outlives the emission even when the watcher drops it meanwhile.
    entry->changed.emit(path);
}

SlotConnection watchDirectory(std::unique_ptr<DirectoryWatcherThread>& slot, const String& path,
                              DirectoryWatcherThread::Callback callback, GuardedObject* receiver) {
    if (!slot) {
        slot = std::make_unique<DirectoryWatcherThread>();
        slot->start();
    }
    return slot->watch(path, std::move(callback), receiver);
}

}  // namespace vorn
