#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

// A few threads kept for the steps of a table's save and load that touch nothing shared (encoding
// and checksumming a column, reading a file and splitting it into lines), so that handing over such
// a step costs a queue entry, not a new thread. They are made at the first use and sleep while
// there is nothing to do.
namespace workers {

// A job goes to whoever takes it first: a worker, or the one who asks for its result before any
// worker has begun it.
struct Job {
    std::function<void()> work;
    std::atomic<bool> taken = false;
    bool take() { return !taken.exchange(true, std::memory_order_acq_rel); }
};

// Queues job for a worker; returns false when no worker could be had (the job was not queued).
bool post(const std::shared_ptr<Job>& job);

// Hands memory freed but kept by the allocator back to the system: for a job that has let go of
// copies of a table's columns, which would otherwise stay resident with the worker's heap.
void giveBackFreedMemory();

// Lets held go on a worker, then gives the freed memory back (or does both here when no worker can
// be had): a job that is done with large copies hands over its result without waiting for that.
template <typename T>
void letGoLater(T&& held) {
    auto box = std::make_shared<std::decay_t<T>>(std::forward<T>(held));
    auto job = std::make_shared<Job>();
    job->work = [box]() mutable {
        box.reset();
        giveBackFreedMemory();
    };
    if (post(job)) return;
    box.reset();
    job.reset();
    giveBackFreedMemory();
}

// Runs f(i) for each i from 0 to count - 1, once each, here and on the workers that are free,
// and returns when all are done; an exception one of them throws is thrown here then (the first,
// should there be several). A step that is over soon is done here sooner than handed over: with
// here true, or when no worker can be had, all of them are done here, in order. f may itself
// call forEach, but must not wait for a job.
void forEach(std::size_t count, const std::function<void(std::size_t)>& f, bool here = false);

// A job's result or exception. Asking for it does the job here if no worker has begun it, and
// going out of scope waits for a job a worker has begun, so that no job outlives what it reads,
// also when its caller leaves by an exception.
template <typename T>
class Task {
public:
    Task(std::future<T> result, std::shared_ptr<Job> job)
        : result(std::move(result)), job(std::move(job)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) = delete;
    ~Task() {
        // A job nobody has begun is not begun now.
        if (job && job->take()) return;
        if (result.valid()) result.wait();
    }
    T get() {
        if (job && job->take()) job->work();
        return result.get();
    }
    // Someone (a worker, or get) has begun the job, or it was done at once.
    bool begun() const { return !job || job->taken.load(std::memory_order_acquire); }
    // The job is done: get gives its result without waiting.
    bool ready() const {
        return result.valid() &&
               result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

private:
    std::future<T> result;
    std::shared_ptr<Job> job;
};

// Runs job on a worker, or here and now when there is none or when here is true (a small job is
// done sooner than handed over, and a program that has only such never makes the workers). A job
// must not wait for another job.
template <typename F>
auto run(F&& job, bool here = false) -> Task<std::invoke_result_t<F>> {
    using Result = std::invoke_result_t<F>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(job));
    std::future<Result> result = task->get_future();
    if (!here) {
        auto queued = std::make_shared<Job>();
        queued->work = [task] { (*task)(); };
        if (post(queued)) return Task<Result>(std::move(result), std::move(queued));
    }
    (*task)();
    return Task<Result>(std::move(result), nullptr);
}

}  // namespace workers
