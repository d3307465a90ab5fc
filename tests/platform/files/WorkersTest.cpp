#include "platform/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

// Many jobs at once, more than there are workers: each gives its own result, an exception reaches
// the one who asks for that job's result, and a job is done before its task goes.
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

    std::atomic<int> done = 0;
    {
        std::vector<workers::Task<void>> unasked;
        for (int i = 0; i < 50; ++i) unasked.push_back(workers::run([&done] { ++done; }));
    }
    EXPECT_EQ(done, 50);
}
