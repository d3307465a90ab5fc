#include "Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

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

    bool post(const std::shared_ptr<Job>& job) {
        if (threads == 0) return false;
        bool wakeOne = false;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back(job);
            // A sleeping worker is woken for each job while there are more sleeping than already
            // woken; one that is busy takes the next job when it is done.
            wakeOne = sleeping > woken;
            if (wakeOne) ++woken;
        }
        if (wakeOne) wake.notify_one();
        return true;
    }

private:
    [[noreturn]] void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            ++sleeping;
            while (jobs.empty()) {
                wake.wait(lock);
                if (woken > 0) --woken;
            }
            --sleeping;
            woken = std::min(woken, sleeping);
            while (!jobs.empty()) {
                const std::shared_ptr<Job> job = std::move(jobs.front());
                jobs.pop_front();
                lock.unlock();
                // A job reports through its own future; nothing of it reaches here.
                if (job->take()) job->work();
                lock.lock();
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> jobs;
    unsigned threads = 0;
    unsigned sleeping = 0;
    unsigned woken = 0;  // of the sleeping, those a job has woken and that have not yet woken up
};

}  // namespace

bool post(const std::shared_ptr<Job>& job) {
    // Never destroyed: its threads sleep until the program ends, and no static destructor can
    // find them gone while a late save still wants them.
    static Pool* const pool = new Pool;
    return pool->post(job);
}

}  // namespace workers
