#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "vorn/base/vorn_exception.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace {

using vorn::GuardedPtr;
using vorn::RefCountedGuardedPtr;

struct Target : vorn::GuardedObject {
    int value = 7;
};

// The guarded part sits after another base, as in window classes.
struct OtherBase {
    virtual ~OtherBase() = default;
    double padding = 1.0;
};
struct Window : OtherBase, vorn::GuardedObject {};

// Reaching a virtual base reads the object itself.
struct Mixin : virtual vorn::GuardedObject {};
struct Panel : OtherBase, Mixin {};

struct Counted : vorn::RefCountedGuardedObject {
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

std::uint32_t wordOf(const vorn::GuardWord* word) {
    return word->load();
}

// Forces a word's count, to reach saturation without 2^31 pointers.
void setWord(const vorn::GuardWord* word, std::uint32_t value) {
    const_cast<vorn::GuardWord*>(word)->store(value);
}

TEST(GuardedPtr, NullMakesNoWord) {
    GuardedPtr<Target> p(nullptr);
    EXPECT_EQ(p.get(), nullptr);
    EXPECT_EQ(p.guardWord(), nullptr);
    Target t;
    EXPECT_EQ(t.existingGuardWord(), nullptr);
}

TEST(GuardedPtr, WordLifecycleObjectDiesFirst) {
    auto* t = new Target;
    auto a = std::make_unique<GuardedPtr<Target>>(t);
    const vorn::GuardWord* word = a->guardWord();
    EXPECT_EQ(wordOf(word), 0x80000001u);
    auto b = std::make_unique<GuardedPtr<Target>>(t);
    EXPECT_EQ(b->guardWord(), word);
    EXPECT_EQ(wordOf(word), 0x80000002u);
    EXPECT_EQ(a->get(), t);
    EXPECT_EQ((*a)->value, 7);

    delete t;
    EXPECT_EQ(wordOf(word), 2u);
    EXPECT_EQ(a->get(), nullptr);
    EXPECT_TRUE(*b == nullptr);
    a.reset();
    EXPECT_EQ(wordOf(word), 1u);
    b.reset();  // frees the word: ASan reports a leak or a double free otherwise
}

TEST(GuardedPtr, ObjectFreesWordWhenNoPointerCounts) {
    auto* t = new Target;
    { GuardedPtr<Target> p(t); }
    EXPECT_EQ(wordOf(t->existingGuardWord()), 0x80000000u);
    delete t;  // frees the word itself
}

TEST(GuardedPtr, BaseNotFirst) {
    auto* w = new Window;
    GuardedPtr<Window> p(w);
    GuardedPtr<vorn::GuardedObject> base(p);
    EXPECT_EQ(p.get(), w);
    EXPECT_EQ(base.get(), static_cast<vorn::GuardedObject*>(w));
    EXPECT_EQ(wordOf(p.guardWord()), 0x80000002u);
    delete w;
    EXPECT_EQ(p.get(), nullptr);
    EXPECT_EQ(base.get(), nullptr);
}

TEST(GuardedPtr, ConvertingDeadPointerToVirtualBaseReadsNothing) {
    auto* panel = new Panel;
    GuardedPtr<Panel> p(panel);
    delete panel;
    GuardedPtr<vorn::GuardedObject> base(p);  // ASan reports a read of the freed panel otherwise
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_EQ(base.guardWord(), p.guardWord());
    EXPECT_EQ(wordOf(p.guardWord()), 2u);
}

TEST(GuardedPtr, CopyOfDeadPointerCountsAndReadsNull) {
    auto* t = new Target;
    GuardedPtr<Target> p(t);
    delete t;
    GuardedPtr<Target> copy(p);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(copy.guardWord(), p.guardWord());
    EXPECT_EQ(wordOf(p.guardWord()), 2u);
}

TEST(GuardedPtr, AssignmentCounts) {
    Target t1;
    Target t2;
    GuardedPtr<Target> p(&t1);
    p = &t1;  // already reads as t1
    EXPECT_EQ(wordOf(t1.existingGuardWord()), 0x80000001u);
    p = &t2;
    EXPECT_EQ(wordOf(t1.existingGuardWord()), 0x80000000u);
    EXPECT_EQ(wordOf(t2.existingGuardWord()), 0x80000001u);
    GuardedPtr<Target> q;
    q = p;
    EXPECT_EQ(wordOf(t2.existingGuardWord()), 0x80000002u);
    q = q;
    EXPECT_EQ(wordOf(t2.existingGuardWord()), 0x80000002u);
    GuardedPtr<Target> moved(std::move(q));
    EXPECT_EQ(wordOf(t2.existingGuardWord()), 0x80000002u);
    EXPECT_EQ(q.get(), nullptr);
    p = nullptr;
    EXPECT_EQ(wordOf(t2.existingGuardWord()), 0x80000001u);
    EXPECT_TRUE(moved == &t2);
}

TEST(GuardedPtr, SaturatedWordThrows) {
    Target t;
    GuardedPtr<Target> first(&t);
    const vorn::GuardWord* word = first.guardWord();
    setWord(word, 0x80000000u | vorn::guard::countMask);
    EXPECT_THROW(GuardedPtr<Target>{&t}, vorn::EBadGuardedPtr);
    EXPECT_THROW(GuardedPtr<Target>{first}, vorn::EBadGuardedPtr);

    Target other;
    GuardedPtr<Target> assigned(&other);
    EXPECT_THROW(assigned = &t, vorn::EBadGuardedPtr);
    EXPECT_EQ(assigned.get(), &other);  // unchanged by a failed raw assignment
    EXPECT_THROW(assigned = first, vorn::EBadGuardedPtr);
    EXPECT_EQ(assigned.get(), nullptr);  // a failed copy leaves it empty
    EXPECT_EQ(wordOf(word), 0x80000000u | vorn::guard::countMask);
    setWord(word, 0x80000001u);
}

TEST(GuardedPtr, UnwatchedReadsAsTarget) {
    auto* t = new Target;
    {
        auto p = GuardedPtr<Target>::unwatched(t);
        EXPECT_EQ(p.get(), t);
        GuardedPtr<Target> copy(p);
        EXPECT_EQ(copy.get(), t);
        EXPECT_EQ(t->existingGuardWord(), nullptr);
    }
    auto none = GuardedPtr<Target>::unwatched(nullptr);
    EXPECT_EQ(none.get(), nullptr);
    delete t;
}

TEST(GuardedPtr, CopiedObjectHasItsOwnWord) {
    Target a;
    GuardedPtr<Target> p(&a);
    Target b(a);
    EXPECT_EQ(b.existingGuardWord(), nullptr);
}

TEST(RefCountedGuardedPtr, LastReleaseDeletesAndFreesWord) {
    int deaths = 0;
    auto* c = new Counted(&deaths);
    {
        RefCountedGuardedPtr<Counted> p(c);
        EXPECT_EQ(c->refCount(), 1);
        EXPECT_EQ(wordOf(p.guardWord()), 0x80000001u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefCountedGuardedPtr, CopyAndMove) {
    int deaths = 0;
    auto* c = new Counted(&deaths);
    RefCountedGuardedPtr<Counted> p(c);
    RefCountedGuardedPtr<Counted> copy(p);
    EXPECT_EQ(c->refCount(), 2);
    p = std::move(p);
    EXPECT_EQ(c->refCount(), 2);
    EXPECT_EQ(p.get(), c);
    RefCountedGuardedPtr<Counted> target;
    target = std::move(copy);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(target.get(), c);
    EXPECT_EQ(c->refCount(), 2);
    p.reset();
    EXPECT_EQ(deaths, 0);
    target = RefCountedGuardedPtr<Counted>();
    EXPECT_EQ(deaths, 1);
}

TEST(RefCountedGuardedPtr, TargetDestroyedByOtherMeans) {
    int deaths = 0;
    auto* c = new Counted(&deaths);
    RefCountedGuardedPtr<Counted> p(c);
    const vorn::GuardWord* word = p.guardWord();
    delete c;
    EXPECT_EQ(p.get(), nullptr);
    EXPECT_EQ(wordOf(word), 1u);
    RefCountedGuardedPtr<Counted> copy(p);
    EXPECT_EQ(copy.guardWord(), nullptr);  // a copy of a dead pointer is empty
    p.reset();                             // gives back no reference and frees the word
    EXPECT_EQ(deaths, 1);
}

// The old target's destructor sees the pointer already holding the new one.
struct Watcher : vorn::RefCountedGuardedObject {
    Watcher(RefCountedGuardedPtr<Watcher>* holder, Watcher** seen) : holder_(holder), seen_(seen) {}
    ~Watcher() override {
        if (holder_ != nullptr) {
            *seen_ = holder_->get();
        }
    }
    RefCountedGuardedPtr<Watcher>* holder_;
    Watcher** seen_;
};

TEST(RefCountedGuardedPtr, MoveGivesOldReferenceBackLast) {
    Watcher* seen = nullptr;
    RefCountedGuardedPtr<Watcher> holder;
    holder = RefCountedGuardedPtr<Watcher>(new Watcher(&holder, &seen));
    auto* next = new Watcher(nullptr, nullptr);
    holder = RefCountedGuardedPtr<Watcher>(next);
    EXPECT_EQ(seen, next);
}

// Runs under ThreadSanitizer in the tsan preset.
TEST(GuardedPtrThreads, FirstPointersRaceToOneWord) {
    constexpr int threads = 8;
    for (int round = 0; round < 50; ++round) {
        Target t;
        std::vector<GuardedPtr<Target>> pointers(threads);
        std::barrier start(threads);
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i) {
            workers.emplace_back([&, i] {
                start.arrive_and_wait();
                pointers[static_cast<std::size_t>(i)] = &t;
            });
        }
        for (auto& w : workers) {
            w.join();
        }
        for (const auto& p : pointers) {
            EXPECT_EQ(p.guardWord(), t.existingGuardWord());
        }
        EXPECT_EQ(wordOf(t.existingGuardWord()), 0x80000000u | threads);
    }
}

TEST(GuardedPtrThreads, ObjectDiesWhilePointersRelease) {
    for (int round = 0; round < 200; ++round) {
        auto* t = new Target;
        std::vector<GuardedPtr<Target>> pointers(4, GuardedPtr<Target>(t));
        std::barrier start(5);
        std::vector<std::thread> workers;
        for (auto& p : pointers) {
            workers.emplace_back([&start, &p] {
                start.arrive_and_wait();
                p.reset();
            });
        }
        start.arrive_and_wait();
        delete t;
        for (auto& w : workers) {
            w.join();
        }
    }
    // Exactly one party freed each word: ASan reports leaks or double frees.
}

TEST(RefCountedGuardedPtrThreads, SharedReferencesDeleteOnce) {
    int deaths = 0;
    for (int round = 0; round < 100; ++round) {
        RefCountedGuardedPtr<Counted> origin(new Counted(&deaths));
        std::vector<std::thread> workers;
        for (int i = 0; i < 4; ++i) {
            workers.emplace_back([copy = origin]() mutable {
                RefCountedGuardedPtr<Counted> again(copy);
                copy.reset();
            });
        }
        origin.reset();
        for (auto& w : workers) {
            w.join();
        }
    }
    EXPECT_EQ(deaths, 100);
}

}  // namespace
