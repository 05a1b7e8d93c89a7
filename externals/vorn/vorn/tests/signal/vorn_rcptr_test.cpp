#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "vorn/signal/vorn_rcobject.h"
#include "vorn/signal/vorn_rcptr.h"

namespace {

struct Log {
    int hooks = 0;
    int deaths = 0;
};

struct Node : vorn::RCObject {
    explicit Node(Log* log) : log_(log) {}
    ~Node() override { ++log_->deaths; }
    void finalRelease() noexcept override {
        ++log_->hooks;
        EXPECT_EQ(log_->deaths, 0);  // the hook runs before deletion
    }
    Log* log_;
};

struct PlainItem : vorn::RCObjectBase<std::int32_t> {
    explicit PlainItem(int* deaths) : deaths_(deaths) {}
    ~PlainItem() override { ++*deaths_; }
    int* deaths_;
};

TEST(RCPtr, LastReleaseRunsHookOnceThenDeletes) {
    Log log;
    {
        vorn::RCPtr<Node> a(new Node(&log));
        vorn::RCPtr<Node> b(a);
        EXPECT_EQ(a->refCount(), 2);
        a.reset();
        EXPECT_EQ(log.deaths, 0);
    }
    EXPECT_EQ(log.hooks, 1);
    EXPECT_EQ(log.deaths, 1);
}

TEST(RCPtr, AssigningTheSameObjectKeepsCount) {
    Log log;
    vorn::RCPtr<Node> a(new Node(&log));
    vorn::RCPtr<Node> b(a);
    a = a;
    a = b;
    a = b.get();
    EXPECT_EQ(a->refCount(), 2);
    b = nullptr;
    EXPECT_EQ(a->refCount(), 1);
    a = a.get();  // the only owner re-assigning its object deletes nothing
    EXPECT_EQ(log.deaths, 0);
}

// The old object owns the new one: the new reference must be taken first.
struct Owner : vorn::RCObject {
    vorn::RCPtr<Owner> child;
};

TEST(RCPtr, AssignObjectOwnedByOldOne) {
    vorn::RCPtr<Owner> p(new Owner);
    p->child = new Owner;
    p = p->child.get();
    EXPECT_EQ(p->refCount(), 1);
    Owner* raw = p.get();
    p = std::move(p);
    EXPECT_EQ(p.get(), raw);
}

TEST(RCPtr, PlainCountVectorReleasesEachElement) {
    int deaths = 0;
    auto* item = new PlainItem(&deaths);
    {
        std::vector<vorn::RCPtr<PlainItem>> items{item, item};
        EXPECT_EQ(item->refCount(), 2);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RCPtrThreads, ReleasesOnManyThreadsDeleteOnce) {
    Log log;
    {
        vorn::RCPtr<Node> origin(new Node(&log));
        std::vector<std::thread> workers;
        for (int i = 0; i < 8; ++i) {
            workers.emplace_back([copy = origin]() mutable {
                for (int k = 0; k < 1000; ++k) {
                    vorn::RCPtr<Node> again(copy);
                }
            });
        }
        for (auto& w : workers) {
            w.join();
        }
    }
    EXPECT_EQ(log.hooks, 1);
    EXPECT_EQ(log.deaths, 1);
}

}  // namespace
