#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "storage/tavolin5_readwritevaluemixin.h"
#include "storage/tavolin5_streamdescriptor.h"

#include "vorn/base/vorn_string.h"

#include <cstdint>

namespace tavolin5 {

// Owns one reference to a store session of the storage library. A session is
// usable, empty, from construction until close or destruction.
class Session {
public:
    // Throws tavolin5::Exception "Failed to create session".
    Session();
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Drops the reference; the handle becomes null.
    virtual void close();
    // Replaces the session by a new empty one.
    virtual void create();
    // Reads a store into a new session; the library's status (0 = read).
    virtual int32_t open(const StreamDescriptor& source);
    // Writes the store; the library's status (0 = written).
    virtual int32_t save(const StreamDescriptor& target);

    // Saves to a file; the library's status (0 = saved).
    int32_t saveToPath(const vorn::String& path);

    // The library's text of its last failure on this session.
    const char* lastErrorString() const;
    TV5_SESSION handle() const { return handle_; }

protected:
    TV5_SESSION handle_ = nullptr;
};

// A session that also keeps a current item, which its accessors read: the
// store's root after create and open, moved by the cursor operations.
class LegacySession : public Session, public ReadWriteValueMixin<LegacySession> {
public:
    LegacySession();
    ~LegacySession() override = default;

    void close() override;
    void create() override;
    // The root is read again whatever the result.
    int32_t open(const StreamDescriptor& source) override;

    TV5_ITEM item() const { return root_; }
    TV5_ITEM root() const { return root_; }

    // Appends a child of the TID to the current item and makes it current.
    bool appendChild(TV5_TID tid);
    // Makes the current item's last child of the TID current; false (unmoved) when there is none.
    bool moveToLastChild(TV5_TID tid);

private:
    TV5_ITEM root_ = nullptr;
};

}  // namespace tavolin5
