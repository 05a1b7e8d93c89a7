#include "vorn/system/vorn_runnablethread.h"

#include <gtest/gtest.h>

#include <latch>
#include <vector>

using namespace vorn;

namespace {

struct Recorder : Runnable {
    Recorder(std::vector<int>& log, int id, std::latch* done = nullptr) : log(log), id(id), done(done) {}
    ~Recorder() override { ++destroyed; }
    void run() override {
        log.push_back(id);
        if (done) {
            done->count_down();
        }
    }
    std::vector<int>& log;
    int id;
    std::latch* done;
    static inline std::atomic<int> destroyed{0};
};

struct Taker : RunnableExecutor {
    bool execute(Runnable& runnable) override {
        ++taken;
        runnable.run();
        return true;
    }
    int taken = 0;
};

}  // namespace

TEST(RunnableThreadTest, RunsInOrderAndDeletesAutoDelete) {
    std::vector<int> log;
    std::latch done(3);
    Taker taker;
    Recorder::destroyed = 0;
    {
        RunnableThread thread;
        thread.start();
        auto* a = new Recorder(log, 1, &done);
        a->autoDelete = true;
        Recorder b(log, 2, &done);
        b.executor = &taker;
        auto* c = new Recorder(log, 3, &done);
        c->autoDelete = true;
        thread.post(a);
        thread.post(&b);
        thread.post(c);
        done.wait();
        thread.stop();
        EXPECT_FALSE(thread.post(&b));
    }
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(taker.taken, 1);
    EXPECT_EQ(Recorder::destroyed, 3);
}

TEST(RunnableThreadTest, DestructorDropsPendingWork) {
    std::vector<int> log;
    Recorder::destroyed = 0;
    {
        RunnableThread thread;  // never started: the work stays pending
        auto* pending = new Recorder(log, 1);
        pending->autoDelete = true;
        thread.post(pending);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Recorder::destroyed, 1);
}
