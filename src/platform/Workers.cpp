#include "Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace workers {

namespace {

class Pool {
public:
    Pool() {
        // A table has a dozen files; more threads than that would only wait.
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned wanted = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
        for (unsigned i = 0; i < wanted; ++i) {
            try {
                std::thread(&Pool::work, this).detach();
                ++threads;
            } catch (const std::system_error&) {
                break;
            }
        }
    }

    bool post(std::function<void()> job) {
        if (threads == 0) return false;
        bool someoneWaits = false;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            someoneWaits = idle > 0;
            jobs.push_back(std::move(job));
        }
        // A worker that is busy takes the job when it is done: no wake-up to pay for.
        if (someoneWaits) wake.notify_one();
        return true;
    }

private:
    [[noreturn]] void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                ++idle;
                wake.wait(lock, [this] { return !jobs.empty(); });
                --idle;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // A job reports through its own future; nothing of it reaches here.
            job();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    unsigned threads = 0;
    unsigned idle = 0;  // workers waiting for a job
};

}  // namespace

bool post(std::function<void()> job) {
    // Never destroyed: its threads sleep until the program ends, and no static destructor can
    // find them gone while a late save still wants them.
    static Pool* const pool = new Pool;
    return pool->post(std::move(job));
}

}  // namespace workers
