#pragma once
// A loading that runs beside the start on a thread of its own. A program that ends during the
// start waits for it rather than leaving it running on its own.
#include <functional>
#include <thread>
#include <utility>

namespace pel {

class WarmUpThread {
public:
    WarmUpThread() = default;
    WarmUpThread(const WarmUpThread&) = delete;
    WarmUpThread& operator=(const WarmUpThread&) = delete;
    ~WarmUpThread() { finish(); }

    // Starts the work unless a work runs already.
    void start(std::function<void()> work)
    {
        if (!thread_.joinable())
            thread_ = std::thread(std::move(work));
    }
    // Whether a work was started and not yet waited for.
    bool started() const { return thread_.joinable(); }
    // Waits until the work is over; returns at once when none was started.
    void finish()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

} // namespace pel
