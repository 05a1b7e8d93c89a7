/* The storage library: stores of typed items with values, kept in memory and
 * saved to files or memory blocks in the library's own binary format.
 *
 * A store is a tree of items. An item has a 16-bit type id (TID; the root has
 * 0), values by 16-bit value id (VID) kept in ascending VID order, and its
 * children grouped by TID: one ordered group per TID, the groups themselves in
 * an order the caller controls. Handles (session, item, group, value, stream)
 * are opaque pointers, null meaning none. Item and group handles stay valid
 * while their session lives: a detached or deleted item keeps its handle and
 * reads as detached. A value handle is valid until the next change of that
 * item's values.
 *
 * Status results: 0 is success; otherwise one of the TV5_E codes below, and
 * TV5_lastError / TV5_lastErrorString of the session tell the code and text.
 * Calls that answer a handle, count or flag answer null, 0 or -1 on failure
 * and record the code the same way. A call given no session or a null item
 * records nothing, having no session to record it in. Running out of memory is
 * TV5_E_FAILED, and a call failing so changes nothing.
 * A session is used by one thread at a time; streams are the exception (one
 * stream per reading thread), also while the session's thread brings the
 * values they read into memory.
 */
#ifndef TAVOLIN5_H
#define TAVOLIN5_H

#include <stdint.h>

#ifdef __cplusplus
#define TV5_API extern "C" __attribute__((visibility("default")))
#else
#define TV5_API __attribute__((visibility("default")))
#endif

typedef struct TV5_SessionRec* TV5_SESSION;
typedef struct TV5_ItemRec* TV5_ITEM;
typedef struct TV5_GroupRec* TV5_GROUP;
typedef const struct TV5_ValueRec* TV5_VALUE;
typedef struct TV5_StreamRec* TV5_STREAM;
typedef uint16_t TV5_TID;
typedef uint16_t TV5_VID;

/* Status codes. */
enum {
    TV5_OK = 0,
    TV5_E_FAILED = 1,       /* anything not listed below, running out of memory included */
    TV5_E_ARGUMENT = 2,     /* a bad argument (no descriptor or pointer, a block too small, the root) */
    TV5_E_IO = 3,           /* the operating system refused a read or write, or a path is no regular file */
    TV5_E_FORMAT = 4,       /* the bytes are not a store, or a damaged one (also a large value left on disk) */
    TV5_E_NULL_ITEM = 5,    /* a null item handle */
    TV5_E_DETACHED = 6,     /* the item is deleted; for moves and restores, not in its tree */
    TV5_E_TOO_LONG = 7,     /* a value longer than its value id allows */
    TV5_E_NOT_FOUND = 8,    /* no such value, bookmark or stream */
    TV5_E_UNSUPPORTED = 9,  /* a descriptor kind or option the call does not take */
    TV5_E_NO_REFERENCE = 10 /* no reference record of that id */
};

/* Where a store is read from or written to: 40 bytes, zeroed, then filled. */
typedef struct TV5_DESCRIPTOR {
    uint32_t kind;        /* TV5_KIND_FILE, TV5_KIND_HANDLE or TV5_KIND_MEMORY, plus options */
    uint32_t padding;     /* zero */
    uint64_t length;      /* memory: size of the block in bytes */
    uint64_t data;        /* file: const char16_t* path (NUL-terminated; symbolic
                             links are followed); handle: the file descriptor;
                             memory: pointer to the block */
    uint64_t reserved[2]; /* callers may hang store options (a store key) here;
                             this library reads none: its stores are not keyed */
} TV5_DESCRIPTOR;

enum {
    TV5_KIND_FILE = 2,
    TV5_KIND_HANDLE = 4,
    TV5_KIND_MEMORY = 8,
    TV5_OPTION_VERIFY = 0x20, /* read: check every byte, also of values left on disk */
    TV5_KIND_MASK = 0x1F
};

/* TV5_fileType answers */
enum { TV5_FILE_NONE = 0, TV5_FILE_STORE = 20, TV5_FILE_PROTECTED_STORE = 21 };

/* Value type codes of TV5_vidType. */
enum {
    TV5_TYPE_NONE = 0,
    TV5_TYPE_BOOL = 1,
    TV5_TYPE_UINT8 = 2,
    TV5_TYPE_UINT16 = 3,
    TV5_TYPE_UINT32 = 4,
    TV5_TYPE_DOUBLE_OR_UINT64 = 5, /* double below VID 13500, unsigned 64-bit from there */
    TV5_TYPE_DOUBLE = 6,
    TV5_TYPE_TEXT = 7,      /* up to 255 bytes */
    TV5_TYPE_LONG_TEXT = 8, /* up to 65535 bytes */
    TV5_TYPE_BINARY = 9,
    TV5_TYPE_UINT32_B = 10,
    TV5_TYPE_TEXT_B = 11,
    TV5_TYPE_UINT64 = 12
};

enum {
    TV5_TID_ROOT = 0,
    TV5_TID_REFERENCE = 112,
    TV5_VID_REF = 1024,      /* reference record: TID of the target, 2 bytes */
    TV5_VID_RID = 1052,      /* reference record: reference id, 2 bytes */
    TV5_VID_DATA = 1063,     /* the data block */
    TV5_VID_DATA_SIZE = 1066 /* its size, 4 bytes */
};

/* The undo hook: with a hook installed and undo enabled on the session, every
 * mutating call below is handed to the matching slot instead of being
 * performed, and the slot's answer is the call's answer. The hook does the
 * mutation itself, with undo switched off (TV5_enableUndo) while it calls. */
typedef struct TV5_UNDO_HOOK {
    void* context;
    int32_t (*none)(void* context);
    int32_t (*setValue)(void* context, TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size);
    int32_t (*setUtf8)(void* context, TV5_ITEM item, TV5_VID vid, const char* text);
    int32_t (*setUtf16)(void* context, TV5_ITEM item, TV5_VID vid, const uint16_t* text);
    int32_t (*allocData)(void* context, TV5_ITEM item, uint32_t size);
    int32_t (*insertData)(void* context, TV5_ITEM item, const TV5_DESCRIPTOR* source, uint32_t flags);
    int32_t (*deleteValue)(void* context, TV5_ITEM item, TV5_VID vid);
    int32_t (*deleteItem)(void* context, TV5_ITEM item);
    int32_t (*deleteItems)(void* context, TV5_ITEM item, TV5_TID tid);
    int32_t (*moveItem)(void* context, TV5_ITEM item, uint32_t newIndex);
    int32_t (*appendItems)(void* context, TV5_ITEM item, TV5_TID tid, uint32_t count);
    TV5_ITEM (*copyItem)(void* context, TV5_ITEM source, TV5_ITEM destination);
    int32_t (*copyContents)(void* context, TV5_ITEM source, TV5_ITEM destination);
    int32_t (*copyValues)(void* context, TV5_ITEM source, TV5_ITEM destination);
    int32_t (*copyValue)(void* context, TV5_VID vid, TV5_ITEM source, TV5_ITEM destination);
    int32_t (*changeTid)(void* context, TV5_ITEM item, TV5_TID tid);
    TV5_ITEM (*createReference)(void* context, TV5_ITEM item, uint16_t rid, TV5_VID keyVid, TV5_ITEM target);
    int32_t (*removeReference)(void* context, TV5_ITEM item, uint16_t rid);
    int32_t (*writeValue)(void* context, TV5_ITEM item, TV5_VID vid, uint64_t offset, const void* data, uint32_t size);
    int32_t (*detachItem)(void* context, TV5_ITEM item);
    int32_t (*restoreItem)(void* context, TV5_ITEM item);
} TV5_UNDO_HOOK;

/* ---- Sessions ---- */
/* A new empty session holding no reference yet; null when out of memory. */
TV5_API TV5_SESSION TV5_newSession(void);
/* Take one reference; answers the new count (0 without a session). */
TV5_API int32_t TV5_addRefCount(TV5_SESSION session);
/* Drop one reference; the last one ends the session, its items and streams. Answers
 * the count left (0 without a session). */
TV5_API int32_t TV5_remRefCount(TV5_SESSION session);
/* Read a store (file, handle or memory) into the session, replacing its tree. A file
 * is opened without waiting, and temporary files that killed saves of it left behind
 * are removed. Answers TV5_E_ARGUMENT without a session or descriptor (or its name or
 * block), TV5_E_UNSUPPORTED for another kind, TV5_E_IO when the file cannot be opened
 * or is no regular file, TV5_E_FORMAT when the bytes are not a sound store,
 * TV5_E_TOO_LONG when it is too large for this machine, TV5_E_FAILED when out of
 * memory; the session is as it was after every failure. */
TV5_API int32_t TV5_open(TV5_SESSION session, const TV5_DESCRIPTOR* source);
/* Write the store. A file is replaced atomically through a temporary file (a symbolic
 * link stays and its target is replaced); a handle is written from its start, values
 * still read from that very file being brought into memory first; a memory block must
 * hold TV5_saveSize bytes. Answers TV5_E_ARGUMENT without a session or descriptor (or
 * its name), or when the block is missing or too small, TV5_E_UNSUPPORTED for another
 * kind, TV5_E_IO when the target cannot be written or a value left on disk cannot be
 * read or is damaged (a file target then keeps its old bytes), TV5_E_TOO_LONG or
 * TV5_E_FAILED when out of memory. */
TV5_API int32_t TV5_save(TV5_SESSION session, const TV5_DESCRIPTOR* target);
/* Bytes TV5_save writes for this store, whatever the target; 0 without a session or
 * when out of memory (TV5_E_FAILED). */
TV5_API uint64_t TV5_saveSize(TV5_SESSION session, const TV5_DESCRIPTOR* target);
/* The kind of store a session holds: TV5_FILE_STORE (TV5_FILE_NONE without a
 * session). Stores here carry no access control, so TV5_FILE_PROTECTED_STORE is
 * never the answer. */
TV5_API int32_t TV5_fileType(TV5_SESSION session);
/* The root item; null without a session. */
TV5_API TV5_ITEM TV5_getRoot(TV5_SESSION session);
/* The last failure of the session: its code (TV5_E_ARGUMENT without a session) and
 * its text ("" when none, "No session" without one). The text stays valid until the
 * same thread asks again. */
TV5_API int32_t TV5_lastError(TV5_SESSION session);
TV5_API const char* TV5_lastErrorString(TV5_SESSION session);
/* Folder for temporary files of saves (null or "" = the folder of the target); saves
 * fall back to the target's folder when a rename from there fails. Answers TV5_OK,
 * TV5_E_FAILED when out of memory. */
TV5_API int32_t TV5_setGlobalTempDir(const uint16_t* path);
/* Whether some values of the store are still on disk, read when asked (0 without a session). */
TV5_API int32_t TV5_isStreamed(TV5_SESSION session);
/* Bring every value left on disk into memory, checked. Answers TV5_E_ARGUMENT without
 * a session, TV5_E_FORMAT when one is damaged, TV5_E_IO when one cannot be read,
 * TV5_E_FAILED when out of memory; values loaded before a failure stay loaded. */
TV5_API int32_t TV5_moveToRam(TV5_SESSION session);

/* ---- Items ---- */
/* The item's session; null for a null item. */
TV5_API TV5_SESSION TV5_getItemSession(TV5_ITEM item);
/* Children of one TID (0 for none or a null item). */
TV5_API uint32_t TV5_getItemCount(TV5_ITEM item, TV5_TID tid);
/* The child of a TID at an index; null past the end or for a null item. */
TV5_API TV5_ITEM TV5_getItem(TV5_ITEM item, TV5_TID tid, uint32_t index);
/* The item's TID (0 for a null item); index, when given, receives its index in its
 * group (-1 when it has none). */
TV5_API TV5_TID TV5_getTid(TV5_ITEM item, int32_t* index);
/* The parent (null for the root and a null item); a detached item keeps the parent it had. */
TV5_API TV5_ITEM TV5_getParent(TV5_ITEM item);
/* True when the item, or an item above it, is not in its tree (detached or deleted), and for null. */
TV5_API int32_t TV5_isItemDetached(TV5_ITEM item);
/* Append count new empty children of the TID after the existing ones. Answers
 * TV5_E_NULL_ITEM, TV5_E_DETACHED for a deleted item, TV5_E_FAILED when out of memory
 * (then nothing is appended). */
TV5_API int32_t TV5_appendItems(TV5_ITEM item, TV5_TID tid, uint32_t count);
/* Remove the item and its subtree for good; the handles read as detached. Answers
 * TV5_E_NULL_ITEM, TV5_E_ARGUMENT for the root, TV5_E_DETACHED when already deleted. */
TV5_API int32_t TV5_deleteItem(TV5_ITEM item);
/* Delete every child of the TID (none: nothing to do). Answers TV5_E_NULL_ITEM,
 * TV5_E_DETACHED for a deleted item. */
TV5_API int32_t TV5_deleteItems(TV5_ITEM item, TV5_TID tid);
/* Take the item out of its tree, whole, so that TV5_restoreItem can put it back.
 * Answers TV5_E_NULL_ITEM, TV5_E_ARGUMENT for the root, TV5_E_DETACHED when it is
 * already out of its group (detached or deleted). */
TV5_API int32_t TV5_detachItem(TV5_ITEM item);
/* Put a detached item back as the last child of its TID under its former parent.
 * Answers TV5_E_NULL_ITEM, TV5_E_DETACHED when the item is not detached (still in
 * its tree, or deleted) or its parent has been deleted. */
TV5_API int32_t TV5_restoreItem(TV5_ITEM item);
/* Move the item to an index within its group (clamped to the last). Answers
 * TV5_E_NULL_ITEM, TV5_E_DETACHED when it is in no group. */
TV5_API int32_t TV5_moveItem(TV5_ITEM item, uint32_t newIndex);
/* Deep copy of source as the last child of its TID under destination, also across
 * sessions; null on failure, with destination's session recording TV5_E_NULL_ITEM
 * (no source or destination), TV5_E_DETACHED (either deleted), TV5_E_FORMAT or
 * TV5_E_IO (a value of source left on disk is damaged or unreadable), TV5_E_FAILED. */
TV5_API TV5_ITEM TV5_copyItem(TV5_ITEM source, TV5_ITEM destination);
/* Copy source's values and, appended, its children into destination. Answers as
 * TV5_copyItem records; after a failure destination has none of the copies. */
TV5_API int32_t TV5_copyContents(TV5_ITEM source, TV5_ITEM destination);
/* Give the item another TID: it becomes the last of that TID's group. Answers
 * TV5_E_NULL_ITEM, TV5_E_ARGUMENT for the root, TV5_E_DETACHED for a deleted item. */
TV5_API int32_t TV5_changeTid(TV5_ITEM item, TV5_TID tid);
/* Bring the item's values left on disk into memory (so TV5_getValuePtr is cheap).
 * Answers TV5_E_NULL_ITEM, TV5_E_FORMAT when one is damaged, TV5_E_IO when one
 * cannot be read, TV5_E_FAILED when out of memory. */
TV5_API int32_t TV5_moveItemToRam(TV5_ITEM item);
/* Bind one pointer of the caller to the item (not saved). Answers TV5_E_NULL_ITEM. */
TV5_API int32_t TV5_setClientPtr(TV5_ITEM item, void* client);

/* ---- Groups: the children of one TID ---- */
/* The group of a TID; null when the item (or a null item) has no child of that TID. */
TV5_API TV5_GROUP TV5_getGroup(TV5_ITEM item, TV5_TID tid);
/* The group the item belongs to; null for the root, detached and null items. */
TV5_API TV5_GROUP TV5_itemParentGroup(TV5_ITEM item);
/* Items of the group (0 for null). */
TV5_API uint32_t TV5_groupItemCount(TV5_GROUP group);
/* The item at an index; null past the end or for null. */
TV5_API TV5_ITEM TV5_groupItem(TV5_GROUP group, uint32_t index);
/* The group's TID (0 for null). */
TV5_API TV5_TID TV5_groupTid(TV5_GROUP group);
/* The group's position among its parent's groups; -1 when it is empty or null. */
TV5_API int32_t TV5_groupIndex(TV5_GROUP group);
/* Move the group to a position among its parent's groups (clamped to the last).
 * Answers TV5_E_ARGUMENT for a null or empty group. */
TV5_API int32_t TV5_moveGroupIndex(TV5_GROUP group, uint32_t newIndex);

/* ---- Values ----
 * Reads of a value left on disk check its CRC-32 (once per value): a damaged one
 * reads as nothing and records TV5_E_FORMAT, an unreadable one TV5_E_IO. */
/* Non-null when the item holds the value. */
TV5_API TV5_VALUE TV5_valueHandle(TV5_ITEM item, TV5_VID vid);
/* Size in bytes; 0 when absent or empty, or for a null item. */
TV5_API uint64_t TV5_getValueSize(TV5_ITEM item, TV5_VID vid);
/* Copy up to size bytes; answers the number copied (0 when absent, for a null item or
 * buffer, and when the value cannot be read). */
TV5_API uint32_t TV5_getValue(TV5_ITEM item, TV5_VID vid, void* buffer, uint32_t size);
/* Store size bytes as the value; size 0 with data stores the declared size for
 * fixed-size ids, else the NUL-terminated narrow text with its NUL; no data and size
 * 0 stores an empty value. Answers TV5_E_NULL_ITEM, TV5_E_DETACHED for a deleted
 * item, TV5_E_ARGUMENT for size without data, TV5_E_TOO_LONG above 255 or 65535 bytes
 * for variable-size ids, TV5_E_FAILED when out of memory. */
TV5_API int32_t TV5_setValue(TV5_ITEM item, TV5_VID vid, const void* data, uint32_t size);
/* Text reads: the code units the text needs with its NUL (0 when absent or empty, for
 * a null item, and when the value cannot be read); the NUL-terminated text is written
 * when it fits in capacity. A value marked UTF-8 (NUL, then 0x03) is UTF-8; other
 * bytes are Windows-1252. */
TV5_API uint32_t TV5_getUtf8(TV5_ITEM item, TV5_VID vid, char* buffer, uint32_t capacity);
TV5_API uint32_t TV5_getUtf16(TV5_ITEM item, TV5_VID vid, uint16_t* buffer, uint32_t capacity);
/* Text writes: stored as UTF-8, NUL, 0x03. Answer as TV5_setValue. */
TV5_API int32_t TV5_setUtf8(TV5_ITEM item, TV5_VID vid, const char* text);
TV5_API int32_t TV5_setUtf16(TV5_ITEM item, TV5_VID vid, const uint16_t* text);
/* Delete the value (absent: nothing to do). Answers TV5_E_NULL_ITEM, TV5_E_DETACHED
 * for a deleted item. */
TV5_API int32_t TV5_deleteValue(TV5_ITEM item, TV5_VID vid);
/* The data block: store the bytes a descriptor names (memory, file or handle) as
 * VID_DATA, with VID_DATA_SIZE as its 4-byte size. flags must be 0. Answers
 * TV5_E_NULL_ITEM, TV5_E_DETACHED for a deleted item, TV5_E_ARGUMENT without a
 * descriptor (or its name or block), TV5_E_UNSUPPORTED for flags or another kind,
 * TV5_E_IO when the file cannot be read or is no regular file (a FIFO is refused
 * without waiting), TV5_E_TOO_LONG above 4 GiB, TV5_E_FAILED when out of memory. */
TV5_API int32_t TV5_insertData(TV5_ITEM item, const TV5_DESCRIPTOR* source, uint32_t flags);
/* A zero-filled data block of size bytes. Answers as TV5_setValue. */
TV5_API int32_t TV5_allocData(TV5_ITEM item, uint32_t size);
/* Write bytes into a value at an offset, growing it (zero-filled) when needed. Answers
 * as TV5_setValue, TV5_E_TOO_LONG past the id's cap, TV5_E_FORMAT or TV5_E_IO when
 * the value left on disk cannot be read. */
TV5_API int32_t TV5_writeValue(TV5_ITEM item, TV5_VID vid, uint64_t offset, const void* data, uint32_t size);
/* Address of the value's bytes (brought into memory first, safely while streams read
 * it); null when absent or empty, for a null item, and when the value cannot be read
 * or memory runs out. Valid until the value changes. */
TV5_API const void* TV5_getValuePtr(TV5_ITEM item, TV5_VID vid);
/* Copy part of a value; answers the bytes copied (0 past its end, for a null value or
 * buffer, and when it cannot be read, which session records). */
TV5_API uint32_t TV5_readValue(TV5_SESSION session, TV5_VALUE value, uint64_t offset, void* buffer, uint32_t size);
/* Copy one value from source to destination; when source lacks it, destination's
 * value is deleted. Answers TV5_E_NULL_ITEM without source or destination,
 * TV5_E_DETACHED when either is deleted, TV5_E_FORMAT or TV5_E_IO when source's
 * value cannot be read, TV5_E_TOO_LONG or TV5_E_FAILED as TV5_setValue; destination
 * is unchanged after a failure. */
TV5_API int32_t TV5_copyValue(TV5_VID vid, TV5_ITEM source, TV5_ITEM destination);
/* Copy every value of source onto destination (destination's other values stay).
 * Answers as TV5_copyValue. */
TV5_API int32_t TV5_copyValues(TV5_ITEM source, TV5_ITEM destination);
/* Equal bytes, or both absent; 0 when one cannot be read. */
TV5_API int32_t TV5_isValueEqual(TV5_VID vid, TV5_ITEM a, TV5_ITEM b);
/* Equal as text for text ids (UTF-8 and Windows-1252 forms of one text match), else as
 * bytes; 0 when one cannot be read. */
TV5_API int32_t TV5_isValueEquivalent(TV5_VID vid, TV5_ITEM a, TV5_ITEM b);
/* The same value ids with equal bytes; 0 for a null item. */
TV5_API int32_t TV5_areValuesEqual(TV5_ITEM a, TV5_ITEM b);
/* CRC-32 of the value's bytes; 0 when absent or when it cannot be read. */
TV5_API uint32_t TV5_getValueHash(TV5_ITEM item, TV5_VID vid);
/* The VIDs present, ascending: answers the count (0 for a null item), fills at most capacity entries. */
TV5_API uint32_t TV5_getValueList(TV5_ITEM item, uint16_t* vids, uint32_t capacity);
/* The VID at an index of that list; 0 past its end. */
TV5_API TV5_VID TV5_getValueListItem(TV5_ITEM item, uint32_t index);
/* The TIDs of the child groups in group order: count (0 for a null item), fills at most capacity. */
TV5_API uint32_t TV5_getTypeList(TV5_ITEM item, uint16_t* tids, uint32_t capacity);
/* The TID at an index of that list; 0 past its end. */
TV5_API TV5_TID TV5_getTypeListItem(TV5_ITEM item, uint32_t index);
/* What a value id is, the same for every store: type code, declared size (0 for
 * variable sizes), whether its size varies up to 255 or up to 65535 bytes. Every id
 * has an answer. */
TV5_API int32_t TV5_vidType(TV5_VID vid);
/* item may be null: what an id declares is the same for every item. */
TV5_API uint32_t TV5_vidSize(TV5_VID vid, TV5_ITEM item);
TV5_API int32_t TV5_isVariableSize(TV5_VID vid);
TV5_API int32_t TV5_isLongVariableSize(TV5_VID vid);

/* ---- References: TID_REFERENCE children naming a target by its TID and a key value ---- */
/* Replace the item's record of rid by one naming target by its keyVid value; null on
 * failure, with the item's session recording TV5_E_NULL_ITEM (no item or target),
 * TV5_E_DETACHED (either deleted), TV5_E_NOT_FOUND (target lacks the key value, or
 * keyVid is VID_RID or VID_REF), TV5_E_FORMAT or TV5_E_IO (the key cannot be read),
 * TV5_E_FAILED. */
TV5_API TV5_ITEM TV5_createReference(TV5_ITEM item, uint16_t rid, TV5_VID keyVid, TV5_ITEM target);
/* Delete every record of rid. Answers TV5_E_NULL_ITEM, TV5_E_DETACHED for a deleted
 * item, TV5_E_NO_REFERENCE when there is none. */
TV5_API int32_t TV5_removeReference(TV5_ITEM item, uint16_t rid);
/* The target of the record of rid: the first item of the store, in tree order, with the
 * record's TID and an equal key value (also one left on disk); null when unresolved,
 * without record, or for a null or deleted item. */
TV5_API TV5_ITEM TV5_getReference(TV5_ITEM item, uint16_t rid);
/* The key VID of the record of rid; 0 without record. */
TV5_API TV5_VID TV5_getReferenceVid(TV5_ITEM item, uint16_t rid);
/* The reference records of the store that resolve to target: count (0 for a null or
 * deleted target); fills at most capacity. */
TV5_API uint32_t TV5_findAllReferences(TV5_ITEM target, TV5_ITEM* records, uint32_t capacity);

/* ---- Searches: null when nothing matches, and for a null or deleted item ---- */
/* First child of the TID whose value equals the bytes (vid 0: the first child). */
TV5_API TV5_ITEM TV5_findShallow(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const void* data, uint32_t size);
/* First child of the TID whose text value equals the text exactly. */
TV5_API TV5_ITEM TV5_findShallowUtf8(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const char* text);
TV5_API TV5_ITEM TV5_findShallowUtf16(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const uint16_t* text);
/* The same over every item below item, in tree order (depth first, groups in order). */
TV5_API TV5_ITEM TV5_find(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const void* data, uint32_t size);
TV5_API TV5_ITEM TV5_findUtf8(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const char* text);
TV5_API TV5_ITEM TV5_findUtf16(TV5_ITEM item, TV5_TID tid, TV5_VID vid, const uint16_t* text);

/* ---- Bookmarks: numbers that find an item again while it exists ---- */
/* A new bookmark; -1 without a session, for a null or deleted item or one of another
 * session, and when out of memory (TV5_E_FAILED). */
TV5_API int32_t TV5_createBookmark(TV5_SESSION session, TV5_ITEM item);
/* The item, or null when the bookmark is unknown, the item deleted, or there is no session. */
TV5_API TV5_ITEM TV5_getBookmark(TV5_SESSION session, int32_t bookmark);
/* Forget a bookmark. Answers TV5_E_ARGUMENT without a session, TV5_E_NOT_FOUND for an unknown one. */
TV5_API int32_t TV5_removeBookmark(TV5_SESSION session, int32_t bookmark);

/* ---- Streams: reading large values, one stream per reading thread ---- */
/* A new stream; null without a session or when out of memory (TV5_E_FAILED). */
TV5_API TV5_STREAM TV5_createStream(TV5_SESSION session);
/* Copy part of a value; answers the bytes copied (0 past its end, for a null stream,
 * value or buffer, and when the value cannot be read, which the stream's session
 * records). */
TV5_API uint32_t TV5_readStream(TV5_STREAM stream, TV5_VALUE value, uint64_t offset, void* buffer, uint32_t size);
/* End a stream. Answers TV5_E_ARGUMENT without a session, TV5_E_NOT_FOUND for a
 * stream the session does not have. */
TV5_API int32_t TV5_destroyStream(TV5_SESSION session, TV5_STREAM stream);

/* ---- Undo ---- */
/* Whether store-level undo is on (0 without a session). */
TV5_API int32_t TV5_isUndoEnabled(TV5_SESSION session);
/* Switch store-level undo; answers the previous state (0 without a session). */
TV5_API int32_t TV5_enableUndo(TV5_SESSION session, int32_t enable);
/* Install a hook (copied) or remove it (null). Answers TV5_E_ARGUMENT without a session. */
TV5_API int32_t TV5_setUndoHook(TV5_SESSION session, const TV5_UNDO_HOOK* hook);

#endif
