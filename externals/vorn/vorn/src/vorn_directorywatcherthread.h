#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "vorn_string.h"
#include "vorn_thread.h"

namespace vorn {

// Tells receivers on the GUI thread that something changed inside a folder
// (its whole subtree). One thread serves every folder of its owner; each
// folder is watched once however many receivers ask. A burst of changes in
// a folder gives one notification until the GUI thread has delivered it; a
// lost-event overflow counts as a change of every folder.
class DirectoryWatcherThread : public Thread {
public:
    using Callback = std::function<void(const String& folder)>;
    // Keeps a receiver's callback connected; dropping it disconnects.
    using Connection = std::shared_ptr<void>;

    DirectoryWatcherThread();
    ~DirectoryWatcherThread() override;

    // Connects callback to the folder's notifications; null when the folder
    // cannot be watched (missing, no access).
    Connection watch(const String& path, Callback callback);
    // Stops the thread and waits for it; swallows every error.
    void stopAndJoin();

    // Folders watched now (for the owner's bookkeeping and tests).
    std::size_t entryCount() const;

protected:
    void run() override;

private:
    struct Slot {
        Callback callback;
    };
    struct Entry {
        String path;
        std::filesystem::path folder;
        std::atomic<std::int32_t> pending{0};
        std::vector<std::weak_ptr<Slot>> slots;
        std::set<int> descriptors;  // inotify watches of the folder and its subfolders
        bool dropped = false;       // removed: deliveries on their way do nothing
    };
    struct Watch {
        std::filesystem::path folder;
        std::vector<Entry*> entries;
    };

    bool addTree(Entry& entry, const std::filesystem::path& folder);
    // lastNotice: a delivery on its way still reaches the receivers.
    void removeEntry(std::list<std::shared_ptr<Entry>>::iterator at, bool lastNotice = false);
    void purge();
    void handleEvents();
    void notify(const std::shared_ptr<Entry>& entry);
    static void deliver(const std::shared_ptr<Entry>& entry, const std::shared_ptr<std::mutex>& lock);

    int inotify_;
    int wakeEvent_;
    // Shared with posted deliveries, which may outlive the watcher.
    std::shared_ptr<std::mutex> mutex_ = std::make_shared<std::mutex>();
    std::list<std::shared_ptr<Entry>> entries_;
    std::map<int, Watch> watches_;
};

// Creates and starts the watcher in slot when it is empty, then watches path.
DirectoryWatcherThread::Connection watchDirectory(std::unique_ptr<DirectoryWatcherThread>& slot, const String& path,
                                                  DirectoryWatcherThread::Callback callback);

}  // namespace vorn
