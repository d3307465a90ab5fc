#include "platform/core/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

// Many jobs at once, more than there are workers: each gives its own result, an exception reaches
// the one who asks for that job's result, and a job a worker has begun is done before its task
// goes (one nobody has begun by then is not begun at all).
TEST(Workers, EveryJobGivesItsOwnResultOrException) {
    std::vector<workers::Task<int>> tasks;
    for (int i = 0; i < 100; ++i) {
        tasks.push_back(workers::run([i] {
            if (i % 10 == 3) throw std::runtime_error("job " + std::to_string(i));
            return i * i;
        }));
    }
    for (int i = 0; i < 100; ++i) {
        if (i % 10 == 3) {
            EXPECT_THROW(tasks[static_cast<std::size_t>(i)].get(), std::runtime_error);
        } else {
            EXPECT_EQ(tasks[static_cast<std::size_t>(i)].get(), i * i);
        }
    }

    // The counts are kept off the stack: after a QProcess (the crash tests of this binary start
    // one), ThreadSanitizer takes a worker's write to a stack address the child wrote for a race.
    struct Counts {
        std::atomic<int> begun = 0, done = 0;
    };
    const auto counts = std::make_unique<Counts>();
    {
        std::vector<workers::Task<void>> unasked;
        for (int i = 0; i < 50; ++i) {
            unasked.push_back(workers::run([&counts = *counts] {
                ++counts.begun;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++counts.done;
            }));
        }
    }
    EXPECT_EQ(counts->done, counts->begun);
}

// Every step once, also when steps hand out steps of their own (as a table's files hand out
// their pieces); the first exception reaches the caller only once every step has run; and a
// forEach kept here runs its steps in order on the calling thread.
TEST(Workers, ForEachRunsEveryStepOnceAndReportsAFailureAfterAll) {
    // Off the stack, for the reason given above.
    struct Counts {
        std::vector<std::atomic<int>> runs = std::vector<std::atomic<int>>(40 * 25);
        std::atomic<int> ran = 0;
    };
    const auto counts = std::make_unique<Counts>();
    workers::forEach(40, [&counts = *counts](std::size_t outer) {
        workers::forEach(
            25, [&counts, outer](std::size_t inner) { ++counts.runs[outer * 25 + inner]; });
    });
    for (const std::atomic<int>& runs : counts->runs) ASSERT_EQ(runs, 1);

    EXPECT_THROW(workers::forEach(100,
                                  [&counts = *counts](std::size_t i) {
                                      ++counts.ran;
                                      if (i % 30 == 7) throw std::runtime_error("step");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(counts->ran, 100);

    std::vector<std::size_t> order;
    const auto caller = std::this_thread::get_id();
    workers::forEach(
        5,
        [&](std::size_t i) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            order.push_back(i);
        },
        true);
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}
