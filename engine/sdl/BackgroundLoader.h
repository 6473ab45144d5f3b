#pragma once
// Files loaded ahead of need on threads of their own, in the order asked, and handed to the
// game's thread when it wants them. A file the game needs before the worker has reached it is
// loaded on the game's thread at once (taken out of the queue); one the worker is loading is
// waited for. A page in a browser has no threads: there the queued files are loaded on the
// game's thread, one each time a finished one is asked for, so the work is spread over frames.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::sdl {

template <class Key, class Result>
class BackgroundLoader {
public:
    // Loads one file; runs on the worker thread, so it must not touch the game's state.
    using Load = std::function<Result(const std::string& path)>;

    // Up to `threads` workers, started as files are asked for.
    explicit BackgroundLoader(Load load, unsigned threads = 1) : load_(std::move(load)), mostThreads_(threads ? threads : 1) {}
    ~BackgroundLoader() { stop(); }
    BackgroundLoader(const BackgroundLoader&) = delete;
    BackgroundLoader& operator=(const BackgroundLoader&) = delete;

    // Queues a file; a key already asked for is not queued again until it has been taken.
    void request(const Key& key, std::string path)
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || states_.count(key)) return;
        states_[key].path = path;
        queue_.push_back(key);
#ifndef __EMSCRIPTEN__
        if (workers_.size() < mostThreads_ && workers_.size() < queue_.size() + loading_)
            workers_.emplace_back([this] { run(); });
        wake_.notify_one();
#endif
    }

    // The result for the key, now: loaded here if the worker has not started on it, waited for
    // if it has. Nothing when the key was never asked for (or has been taken already).
    std::optional<Result> take(const Key& key)
    {
        std::unique_lock lock(mutex_);
        auto it = states_.find(key);
        if (it == states_.end()) return std::nullopt;
        if (it->second.phase == Phase::Queued) {
            std::erase(queue_, key);
            const std::string path = it->second.path;
            states_.erase(it);
            lock.unlock();
            return load_(path);
        }
        done_.wait(lock, [&] { return states_.at(key).phase == Phase::Finished; });
        it = states_.find(key);
        std::optional<Result> result(std::move(*it->second.result));
        states_.erase(it);
        return result;
    }

    // Some finished result, if there is one (in a browser: the next queued file, loaded now).
    bool takeFinished(Key& key, Result& result)
    {
        std::unique_lock lock(mutex_);
#ifdef __EMSCRIPTEN__
        if (queue_.empty()) return false;
        key = queue_.front();
        lock.unlock();
        result = *take(key);
        return true;
#else
        for (auto it = states_.begin(); it != states_.end(); ++it) {
            if (it->second.phase != Phase::Finished) continue;
            key = it->first;
            result = std::move(*it->second.result);
            states_.erase(it);
            return true;
        }
        return false;
#endif
    }

    // Files asked for and not taken yet.
    std::size_t outstanding() const
    {
        std::lock_guard lock(mutex_);
        return states_.size();
    }

    // Finishes the file in hand, drops the rest and ends the worker; results not taken are
    // destroyed with the loader.
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
        workers_.clear();
    }

private:
    enum class Phase { Queued, Loading, Finished };
    struct State {
        std::string path;
        Phase phase = Phase::Queued;
        std::optional<Result> result;
    };

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            const Key key = queue_.front();
            queue_.pop_front();
            State& state = states_.at(key);
            state.phase = Phase::Loading;
            const std::string path = state.path;
            ++loading_;
            lock.unlock();
            Result result = load_(path);
            lock.lock();
            --loading_;
            // The map's entries stay where they are while others come and go.
            State& finished = states_.at(key);
            finished.result.emplace(std::move(result));
            finished.phase = Phase::Finished;
            done_.notify_all();
        }
    }

    Load load_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::map<Key, State> states_;
    std::deque<Key> queue_;
    bool stopping_ = false;
    std::size_t loading_ = 0;
    unsigned mostThreads_;
    std::vector<std::thread> workers_;
};

}  // namespace engine::sdl
