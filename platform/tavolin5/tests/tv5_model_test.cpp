// Random operation sequences applied to a store and to a tiny reference model
// must leave both with the same tree, the same reads and the same saved bytes.
#include "tv5_test_support.h"

#include <zlib.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

using namespace tv5test;

namespace {

struct Node {
    uint16_t tid = 0;
    Node* parent = nullptr;
    std::map<uint16_t, std::string> values;
    std::vector<std::pair<uint16_t, std::vector<Node*>>> groups;  // non-empty, in order
};

class Model {
public:
    Model() { nodes_.push_back(std::make_unique<Node>()); }
    Node* root() { return nodes_.front().get(); }

    std::vector<Node*>* group(Node* node, uint16_t tid) {
        for (auto& [id, items] : node->groups) {
            if (id == tid)
                return &items;
        }
        return nullptr;
    }

    void append(Node* parent, Node* child) {
        child->parent = parent;
        if (auto* items = group(parent, child->tid)) {
            items->push_back(child);
            return;
        }
        parent->groups.push_back({child->tid, {child}});
    }

    Node* newChild(Node* parent, uint16_t tid) {
        nodes_.push_back(std::make_unique<Node>());
        nodes_.back()->tid = tid;
        append(parent, nodes_.back().get());
        return nodes_.back().get();
    }

    void unlink(Node* node) {
        auto* items = group(node->parent, node->tid);
        items->erase(std::find(items->begin(), items->end(), node));
        if (items->empty()) {
            auto& groups = node->parent->groups;
            groups.erase(std::find_if(groups.begin(), groups.end(), [&](auto& g) { return &g.second == items; }));
        }
    }

    // A deep copy of node's subtree, appended under parent.
    Node* copy(const Node* node, Node* parent) {
        Node* made = newChild(parent, node->tid);
        made->values = node->values;
        for (const auto& [tid, items] : node->groups) {
            for (const Node* child : items)
                copy(child, made);
        }
        return made;
    }

    void describe(Node* node, std::string& out, int depth = 0) {
        out += std::string(static_cast<size_t>(depth), ' ') + "item " + std::to_string(node->tid) + "\n";
        for (const auto& [vid, bytes] : node->values)
            out += std::string(static_cast<size_t>(depth), ' ') + " v" + std::to_string(vid) + "=" +
                   std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes)) + "\n";
        for (auto& [tid, items] : node->groups) {
            for (Node* child : items)
                describe(child, out, depth + 1);
        }
    }

private:
    std::vector<std::unique_ptr<Node>> nodes_;
};

// The store format written from the model, independently of the library:
// header, TREE, one BLOB per value of 64 KiB or more, END.
class Encoder {
public:
    std::string image(const Node* root) {
        item(root);
        std::string end;
        le(end, items_, 8);
        le(end, blobs_.size(), 8);
        std::string out = std::string("TAVOLIN v\x01", 10) + std::string(6, '\0') + chunk("TREE", tree_);
        for (const std::string* blob : blobs_)
            out += chunk("BLOB", *blob);
        return out + chunk("END.", end);
    }

private:
    static void le(std::string& out, uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>(value >> (8 * i));
    }
    static void varint(std::string& out, uint64_t value) {
        for (; value >= 0x80; value >>= 7)
            out += static_cast<char>((value & 0x7F) | 0x80);
        out += static_cast<char>(value);
    }
    static std::string chunk(const char* tag, const std::string& payload) {
        std::string out(tag, 4);
        le(out, payload.size(), 8);
        out += payload;
        le(out, crc32(0, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())), 4);
        return out;
    }
    void item(const Node* node) {
        ++items_;
        varint(tree_, node->values.size());
        for (const auto& [vid, bytes] : node->values) {
            le(tree_, vid, 2);
            const bool blob = bytes.size() >= 64 * 1024;
            varint(tree_, bytes.size() << 1 | (blob ? 1 : 0));
            if (blob)
                blobs_.push_back(&bytes);
            else
                tree_ += bytes;
        }
        varint(tree_, node->groups.size());
        for (const auto& [tid, items] : node->groups) {
            le(tree_, tid, 2);
            varint(tree_, items.size());
            for (const Node* child : items)
                item(child);
        }
    }

    std::string tree_;
    std::vector<const std::string*> blobs_;
    uint64_t items_ = 0;
};

bool inSubtree(Node* node, Node* top) {
    for (; node; node = node->parent) {
        if (node == top)
            return true;
    }
    return false;
}

}  // namespace

TEST(StoreModel, RandomOperationsMatchTheReferenceModel) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        OwnedSession session;
        Model model;
        // Live items of both sides, by position.
        std::vector<std::pair<TV5_ITEM, Node*>> live{{session.root(), model.root()}};
        auto pick = [&]() -> auto& {
            return live[random() % live.size()];
        };
        auto removeSubtree = [&](Node* top) {
            std::erase_if(live, [&](auto& entry) { return inSubtree(entry.second, top); });
        };
        for (int step = 0; step < 400; ++step) {
            const auto [item, node] = pick();
            const auto tid = static_cast<uint16_t>(100 + random() % 4);
            const auto vid = static_cast<uint16_t>(10000 + random() % 6);
            switch (random() % 8) {
                case 0:
                case 1: {
                    const uint32_t count = 1 + random() % 2;
                    ASSERT_EQ(TV5_appendItems(item, tid, count), TV5_OK);
                    const uint32_t total = TV5_getItemCount(item, tid);
                    for (uint32_t i = total - count; i < total; ++i)
                        live.emplace_back(TV5_getItem(item, tid, i), model.newChild(node, tid));
                    break;
                }
                case 2: {
                    const uint32_t value = random();
                    ASSERT_EQ(TV5_setValue(item, vid, &value, 4), TV5_OK);
                    node->values[vid] = std::string(reinterpret_cast<const char*>(&value), 4);
                    break;
                }
                case 3:
                    ASSERT_EQ(TV5_deleteValue(item, vid), TV5_OK);
                    node->values.erase(vid);
                    break;
                case 4:
                    if (node->parent) {
                        ASSERT_EQ(TV5_deleteItem(item), TV5_OK);
                        EXPECT_TRUE(TV5_isItemDetached(item));
                        model.unlink(node);
                        removeSubtree(node);
                    }
                    break;
                case 5:
                    if (node->parent) {
                        auto* items = model.group(node->parent, node->tid);
                        const uint32_t to = random() % (items->size() + 1);
                        ASSERT_EQ(TV5_moveItem(item, to), TV5_OK);
                        items->erase(std::find(items->begin(), items->end(), node));
                        items->insert(items->begin() + std::min<size_t>(to, items->size()), node);
                    }
                    break;
                case 6:
                    if (node->parent) {
                        ASSERT_EQ(TV5_changeTid(item, tid), TV5_OK);
                        if (node->tid != tid) {
                            model.unlink(node);
                            node->tid = tid;
                            model.append(node->parent, node);
                        }
                    }
                    break;
                case 7:
                    if (!node->groups.empty()) {
                        const size_t from = random() % node->groups.size();
                        const size_t to = random() % node->groups.size();
                        ASSERT_EQ(
                            TV5_moveGroupIndex(TV5_getGroup(item, node->groups[from].first), static_cast<uint32_t>(to)),
                            TV5_OK);
                        auto moved = node->groups[from];
                        node->groups.erase(node->groups.begin() + static_cast<ptrdiff_t>(from));
                        node->groups.insert(node->groups.begin() + static_cast<ptrdiff_t>(to), moved);
                    }
                    break;
            }
            if (step % 50 == 49) {
                std::string expected;
                model.describe(model.root(), expected);
                ASSERT_EQ(describe(session.root()), expected) << "step " << step;
                OwnedSession reopened;
                ASSERT_EQ(openFromMemory(reopened.get(), saveToMemory(session.get())), TV5_OK);
                ASSERT_EQ(describe(reopened.root()), expected);
            }
        }
    }
}

namespace {

// Value sizes worth telling apart: empty, the few bytes of numbers, texts,
// kilobytes, and values of 64 KiB or more that file opens leave on disk.
std::string randomBytes(std::mt19937& random) {
    static const size_t sizes[] = {0, 1, 2, 4, 5, 8, 12, 40, 255, 4096, 4097, 20000, 65535, 65536, 70001};
    std::string bytes(sizes[random() % std::size(sizes)], '\0');
    for (size_t i = 0; i < bytes.size(); i += 1 + i / 64)
        bytes[i] = static_cast<char>(random());
    return bytes;
}

// Every read a caller can make of a value, which must all agree with the model.
void expectReads(TV5_SESSION session, TV5_ITEM item, const Node* node) {
    std::vector<uint16_t> vids(TV5_getValueList(item, nullptr, 0));
    TV5_getValueList(item, vids.data(), static_cast<uint32_t>(vids.size()));
    std::vector<uint16_t> expected;
    for (const auto& [vid, bytes] : node->values)
        expected.push_back(vid);
    ASSERT_EQ(vids, expected);
    for (const auto& [vid, bytes] : node->values) {
        SCOPED_TRACE(vid);
        ASSERT_EQ(TV5_getValueSize(item, vid), bytes.size());
        EXPECT_EQ(valueOf(item, vid), bytes);
        TV5_VALUE handle = TV5_valueHandle(item, vid);
        ASSERT_NE(handle, nullptr);
        const uint64_t offset = bytes.size() / 3;
        std::string part(bytes.size() - offset, '\0');
        EXPECT_EQ(TV5_readValue(session, handle, offset, part.data(), static_cast<uint32_t>(part.size())), part.size());
        EXPECT_EQ(part, bytes.substr(offset));
        EXPECT_EQ(TV5_getValueHash(item, vid),
                  crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    }
    for (const auto& [tid, items] : node->groups) {
        ASSERT_EQ(TV5_getItemCount(item, tid), items.size());
        for (uint32_t i = 0; i < items.size(); ++i)
            expectReads(session, TV5_getItem(item, tid, i), items[i]);
    }
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The store, its saved bytes and both reopened copies (memory, and a file that
// leaves large values on disk) against the model.
void expectSameStore(TV5_SESSION session, Node* root, Model& model, const std::string& path) {
    std::string description;
    model.describe(root, description);
    ASSERT_EQ(describe(TV5_getRoot(session)), description);
    expectReads(session, TV5_getRoot(session), root);
    const std::string image = Encoder().image(root);
    ASSERT_EQ(saveToMemory(session), image);

    OwnedSession fromMemory;
    ASSERT_EQ(openFromMemory(fromMemory.get(), image), TV5_OK) << fromMemory.error();
    expectReads(fromMemory.get(), fromMemory.root(), root);
    FileDescriptor file(path);
    ASSERT_EQ(TV5_save(session, &file.descriptor), TV5_OK) << TV5_lastErrorString(session);
    ASSERT_EQ(fileBytes(path), image);
    OwnedSession fromFile;
    ASSERT_EQ(TV5_open(fromFile.get(), &file.descriptor), TV5_OK) << fromFile.error();
    expectReads(fromFile.get(), fromFile.root(), root);
    EXPECT_EQ(saveToMemory(fromFile.get()), image);
}

}  // namespace

TEST(StoreModel, RandomEditsReadAndSaveAsTheReferenceEncodingSays) {
    const std::string path = tempPath("model.tv5");
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto session = std::make_unique<OwnedSession>();
        Model model;
        std::vector<std::pair<TV5_ITEM, Node*>> live;
        // The live items of a subtree present on both sides.
        auto learn = [&](TV5_ITEM item, Node* node, auto&& self) -> void {
            live.emplace_back(item, node);
            for (const auto& [tid, items] : node->groups) {
                for (uint32_t i = 0; i < items.size(); ++i)
                    self(TV5_getItem(item, tid, i), items[i], self);
            }
        };
        auto forget = [&](Node* top) {
            std::erase_if(live, [&](auto& entry) { return inSubtree(entry.second, top); });
        };
        learn(session->root(), model.root(), learn);
        for (int step = 0; step < 300; ++step) {
            const auto [item, node] = live[random() % live.size()];
            const auto [other, otherNode] = live[random() % live.size()];
            const auto tid = static_cast<uint16_t>(100 + random() % 4);
            const uint16_t vid = random() % 2 ? uint16_t{TV5_VID_DATA} : static_cast<uint16_t>(10001 + random() % 6);
            switch (random() % 15) {
                case 0: {
                    const uint32_t count = 1 + random() % 3;
                    ASSERT_EQ(TV5_appendItems(item, tid, count), TV5_OK);
                    for (uint32_t i = 0; i < count; ++i) {
                        Node* made = model.newChild(node, tid);
                        live.emplace_back(TV5_getItem(item, tid, TV5_getItemCount(item, tid) - count + i), made);
                    }
                    break;
                }
                case 1: {
                    const std::string bytes = randomBytes(random);
                    ASSERT_EQ(TV5_setValue(item, vid, bytes.empty() ? nullptr : bytes.data(),
                                           static_cast<uint32_t>(bytes.size())),
                              TV5_OK);
                    node->values[vid] = bytes;
                    break;
                }
                case 2: {
                    const std::string text = "name " + std::to_string(random() % 50);
                    ASSERT_EQ(TV5_setUtf8(item, 1002, text.c_str()), TV5_OK);
                    node->values[1002] = text + '\0' + '\x03';
                    break;
                }
                case 3:
                    ASSERT_EQ(TV5_deleteValue(item, vid), TV5_OK);
                    node->values.erase(vid);
                    break;
                case 4:
                    if (node->parent && random() % 3 == 0) {
                        ASSERT_EQ(TV5_deleteItem(item), TV5_OK);
                        model.unlink(node);
                        forget(node);
                    }
                    break;
                case 5:
                    if (node->parent) {
                        auto* items = model.group(node->parent, node->tid);
                        const uint32_t to = random() % (items->size() + 1);
                        ASSERT_EQ(TV5_moveItem(item, to), TV5_OK);
                        items->erase(std::find(items->begin(), items->end(), node));
                        items->insert(items->begin() + std::min<size_t>(to, items->size()), node);
                    }
                    break;
                case 6:
                    if (node->parent && node->tid != tid) {
                        ASSERT_EQ(TV5_changeTid(item, tid), TV5_OK);
                        model.unlink(node);
                        node->tid = tid;
                        model.append(node->parent, node);
                    }
                    break;
                case 7:
                    if (!node->groups.empty()) {
                        const size_t from = random() % node->groups.size();
                        const size_t to = random() % node->groups.size();
                        ASSERT_EQ(
                            TV5_moveGroupIndex(TV5_getGroup(item, node->groups[from].first), static_cast<uint32_t>(to)),
                            TV5_OK);
                        auto moved = node->groups[from];
                        node->groups.erase(node->groups.begin() + static_cast<ptrdiff_t>(from));
                        node->groups.insert(node->groups.begin() + static_cast<ptrdiff_t>(to), moved);
                    }
                    break;
                case 8:
                    if (node->parent) {  // back as the last of its group
                        ASSERT_EQ(TV5_detachItem(item), TV5_OK);
                        ASSERT_EQ(TV5_restoreItem(item), TV5_OK);
                        model.unlink(node);
                        model.append(node->parent, node);
                    }
                    break;
                case 9:
                    ASSERT_EQ(TV5_copyValues(other, item), TV5_OK);
                    for (const auto& [id, bytes] : otherNode->values)
                        node->values[id] = bytes;
                    break;
                case 10:
                    ASSERT_EQ(TV5_copyValue(vid, other, item), TV5_OK);
                    if (otherNode->values.count(vid))
                        node->values[vid] = otherNode->values[vid];
                    else
                        node->values.erase(vid);
                    break;
                case 11:
                    if (!inSubtree(node, otherNode)) {
                        TV5_ITEM copy = TV5_copyItem(other, item);
                        ASSERT_NE(copy, nullptr);
                        learn(copy, model.copy(otherNode, node), learn);
                    }
                    break;
                case 12: {
                    const std::string bytes = randomBytes(random);
                    const uint64_t offset = random() % 3 ? 0 : random() % 70000;
                    ASSERT_EQ(TV5_writeValue(item, vid, offset, bytes.data(), static_cast<uint32_t>(bytes.size())),
                              TV5_OK);
                    std::string& value = node->values[vid];
                    value.resize(std::max<size_t>(value.size(), offset + bytes.size()), '\0');
                    value.replace(offset, bytes.size(), bytes);
                    break;
                }
                case 13: {
                    const uint32_t size = random() % 2 ? random() % 40 : 60000 + random() % 10000;
                    ASSERT_EQ(TV5_allocData(item, size), TV5_OK);
                    node->values[TV5_VID_DATA] = std::string(size, '\0');
                    node->values[TV5_VID_DATA_SIZE] = std::string(reinterpret_cast<const char*>(&size), 4);
                    break;
                }
                default:
                    if (random() % 3 == 0) {
                        ASSERT_EQ(TV5_deleteItems(item, tid), TV5_OK);
                        if (auto* items = model.group(node, tid)) {
                            for (Node* child : std::vector<Node*>(*items)) {
                                model.unlink(child);
                                forget(child);
                            }
                        }
                    }
                    break;
            }
            if (step % 60 == 59) {
                SCOPED_TRACE(step);
                ASSERT_NO_FATAL_FAILURE(expectSameStore(session->get(), model.root(), model, path));
                // Go on editing the store as a file open left it, large values on disk.
                auto reopened = std::make_unique<OwnedSession>();
                FileDescriptor file(path);
                ASSERT_EQ(TV5_open(reopened->get(), &file.descriptor), TV5_OK) << reopened->error();
                session = std::move(reopened);
                live.clear();
                learn(session->root(), model.root(), learn);
            }
        }
    }
    std::filesystem::remove(path);
}
