#include "platform/core/Workers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace workers {

namespace {

using Clock = std::chrono::steady_clock;

// A worker that runs out of jobs stays awake this long before it sleeps: a table's load hands
// over its steps in a few waves, and a sleeping thread takes far longer to wake than a wave to
// come. Only a burst of jobs costs this, never a program at rest.
constexpr auto kLinger = std::chrono::microseconds(200);

// Waits awake until done() holds or for up to kLinger, whichever comes first; gives done().
template <typename Done>
bool waitAwake(const Done& done) {
    const auto until = Clock::now() + kLinger;
    for (unsigned spins = 1;; ++spins) {
        if (done()) return true;
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#else
        std::this_thread::yield();
#endif
        if (spins % 64 == 0 && Clock::now() >= until) return done();
    }
}

class Pool {
public:
    Pool() {
        // A table has a dozen files; more threads than that would only wait.
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned wanted = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
        // With a core or two, a thread waiting awake would take the one that has work to do.
        lingers = cores > 2;
        for (unsigned i = 0; i < wanted; ++i) {
            try {
                std::thread(&Pool::work, this).detach();
                ++threads;
            } catch (const std::system_error&) {
                break;
            }
        }
    }

    unsigned size() const { return threads; }
    bool waitsAwake() const { return lingers; }

    // Queues the jobs at once and wakes as many sleeping workers as they need, beyond those
    // awake; one call for all keeps the waking workers from taking the lock between them.
    bool post(const std::shared_ptr<Job>* first, std::size_t count) {
        if (threads == 0) return false;
        unsigned wake = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            jobs.insert(jobs.end(), first, first + count);
            queued.store(jobs.size(), std::memory_order_release);
            const std::size_t awake = lingering.load(std::memory_order_acquire) + woken;
            const std::size_t wanted = jobs.size() > awake ? jobs.size() - awake : 0;
            wake = static_cast<unsigned>(std::min<std::size_t>(wanted, sleeping - woken));
            woken += wake;
        }
        if (wake == 1) {
            ready.notify_one();
        } else if (wake > 1) {
            ready.notify_all();
        }
        return true;
    }

private:
    [[noreturn]] void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            while (!jobs.empty()) {
                const std::shared_ptr<Job> job = std::move(jobs.front());
                jobs.pop_front();
                queued.store(jobs.size(), std::memory_order_release);
                lock.unlock();
                // A job reports through its own future; nothing of it reaches here.
                if (job->take()) job->work();
                lock.lock();
            }
            if (lingers) {
                lock.unlock();
                linger();
                lock.lock();
            }
            if (!jobs.empty()) continue;
            ++sleeping;
            while (jobs.empty()) {
                ready.wait(lock);
                if (woken > 0) --woken;
            }
            --sleeping;
            woken = std::min(woken, sleeping);
        }
    }

    // Waits awake, a short while, for a job to be queued.
    void linger() {
        lingering.fetch_add(1, std::memory_order_acq_rel);
        waitAwake([this] { return queued.load(std::memory_order_acquire) > 0; });
        lingering.fetch_sub(1, std::memory_order_acq_rel);
    }

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::shared_ptr<Job>> jobs;
    std::atomic<std::size_t> queued = 0;  // jobs.size(), for the lingering to watch
    std::atomic<unsigned> lingering = 0;  // workers awake, waiting for a job
    unsigned threads = 0;
    bool lingers = false;
    unsigned sleeping = 0;
    unsigned woken = 0;  // of the sleeping, those a job has woken and that have not yet woken up
};

Pool& pool() {
    // Never destroyed: its threads sleep until the program ends, and no static destructor can
    // find them gone while a late save still wants them.
    static Pool* const pool = new Pool;
    return *pool;
}

// The steps of one forEach, taken one after another by whoever is free.
struct Steps {
    // A copy rather than the caller's own: a test binary that starts a child process sharing
    // its memory makes ThreadSanitizer take a worker's read of the caller's stack for a race.
    std::function<void(std::size_t)> f;
    std::size_t count = 0;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> done = 0;
    std::mutex errorMutex;
    std::exception_ptr error;

    void take() {
        // f is only called for a step taken here, and forEach returns only once every step is
        // done: a worker that comes too late finds none and never touches what f refers to.
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            try {
                f(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(errorMutex);
                if (!error) error = std::current_exception();
            }
            if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == count) done.notify_all();
        }
    }
};

}  // namespace

bool post(const std::shared_ptr<Job>& job) { return pool().post(&job, 1); }

void giveBackFreedMemory() {
    // Under AddressSanitizer or ThreadSanitizer the memory is not glibc's to trim: their own
    // allocators hold it, and glibc's arenas, never set up, crash malloc_trim.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    malloc_trim(0);
#endif
}

void forEach(std::size_t count, const std::function<void(std::size_t)>& f, bool here) {
    const auto steps = std::make_shared<Steps>();
    steps->f = f;
    steps->count = count;
    bool awake = false;  // whether to wait awake for the steps on workers
    if (!here && count > 1) {
        Pool& workers = pool();
        awake = workers.waitsAwake();
        std::vector<std::shared_ptr<Job>> helpers(std::min<std::size_t>(count - 1, workers.size()));
        for (auto& helper : helpers) {
            helper = std::make_shared<Job>();
            helper->work = [steps] { steps->take(); };
        }
        workers.post(helpers.data(), helpers.size());
    }
    steps->take();
    // The steps still running on workers are short: waited for awake at first.
    const auto allDone = [&] { return steps->done.load(std::memory_order_acquire) == count; };
    if (!(awake ? waitAwake(allDone) : allDone())) {
        for (std::size_t done; (done = steps->done.load(std::memory_order_acquire)) != count;)
            steps->done.wait(done, std::memory_order_acquire);
    }
    if (steps->error) std::rethrow_exception(steps->error);
}

}  // namespace workers
