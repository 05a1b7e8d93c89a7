// Random operation sequences applied to a store and to a tiny reference model
// must leave both with the same tree.
#include "tv5_test_support.h"

#include <map>
#include <memory>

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
