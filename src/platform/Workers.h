#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

// A few threads kept for the pure steps of a table's save and load (encoding and checksumming a
// column, splitting a file into lines), so that handing over such a step costs a wake-up, not a
// new thread. They are made at the first use and sleep while there is nothing to do.
namespace workers {

// Queues job for a worker; returns false when no worker could be had (the job was not taken).
bool post(std::function<void()> job);

// A job's result or exception. Going out of scope waits for the job, so that no job outlives
// what it reads, also when its caller leaves by an exception.
template <typename T>
class Task {
public:
    explicit Task(std::future<T> result) : result(std::move(result)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (result.valid()) result.wait();
    }
    T get() { return result.get(); }

private:
    std::future<T> result;
};

// Runs job on a worker, or here and now when there is none or when here is true (a small job is
// done sooner than handed over, and a program that has only such never makes the workers). A job
// must not wait for another job: every worker might be waiting.
template <typename F>
auto run(F&& job, bool here = false) -> Task<std::invoke_result_t<F>> {
    using Result = std::invoke_result_t<F>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(job));
    Task<Result> result(task->get_future());
    if (here || !post([task] { (*task)(); })) (*task)();
    return result;
}

}  // namespace workers
