#pragma once
// Hands JSON items from the thread that reads them to the thread that uses them, in order.
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace engine {

class JsonItemQueue {
public:
    void Push(nlohmann::json&& item) {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        ready_.notify_one();
    }

    // No more items will come.
    void Close() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        ready_.notify_one();
    }

    // The next item, waiting for it; nullopt once the queue is closed and empty.
    std::optional<nlohmann::json> Pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return closed_ || !items_.empty(); });
        if (items_.empty()) return std::nullopt;
        nlohmann::json item = std::move(items_.front());
        items_.pop_front();
        return item;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<nlohmann::json> items_;
    bool closed_ = false;
};

}  // namespace engine
