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

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_guardedobject.h"
#include "vorn/signal/vorn_signal.h"
#include "vorn/system/vorn_thread.h"

namespace vorn {

// Tells receivers on the GUI thread that something changed inside a folder
// (its whole subtree). One thread serves every folder of its owner; each
// folder is watched once however many receivers ask. A burst of changes in
// a folder gives one notification until the GUI thread has delivered it; a
// lost-event overflow counts as a change of every folder. A folder is
// watched while a receiver of it lives; the entries of receivers that all
// died are dropped at the next watch.
class DirectoryWatcherThread : public Thread {
public:
    using Callback = std::function<void(const String& folder)>;

    DirectoryWatcherThread();
    ~DirectoryWatcherThread() override;

    // Connects callback to the folder's notifications for as long as
    // receiver lives (null: until disconnected); an empty connection when
    // the folder cannot be watched (missing, no access).
    SlotConnection watch(const String& path, Callback callback, GuardedObject* receiver);
    // Stops the thread and waits for it; swallows every error.
    void stopAndJoin();

    // Folders watched now (for the owner's bookkeeping and tests).
    std::size_t entryCount() const;

protected:
    void run() override;

private:
    // One watched folder. Its signal is connected, emitted and inspected on
    // the owner's thread only; the watcher thread touches the rest, under
    // the lock.
    struct Entry : GuardedObject {
        String path;
        std::filesystem::path folder;
        std::atomic<std::int32_t> pending{0};
        Signal<const String&> changed;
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
SlotConnection watchDirectory(std::unique_ptr<DirectoryWatcherThread>& slot, const String& path,
                              DirectoryWatcherThread::Callback callback, GuardedObject* receiver);

}  // namespace vorn
