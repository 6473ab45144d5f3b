/*
 * Hands the host's reports to the game on the game's own thread. A call made on that thread goes
 * straight through, one from another thread waits in pending_ until deliver runs, and one made
 * while no game is open is dropped. The lock guards all shared state and is released before the
 * game is called, so a callback may call back in here without a deadlock.
 */
#include "host/CallbackQueue.h"

namespace host {

// Must run on the game's thread, since the calling thread is the one recorded.
void CallbackQueue::open(engine::HostCallbacks& game)
{
    std::lock_guard<std::mutex> hold(lock_);
    game_ = &game;
    gameThread_ = std::this_thread::get_id();
    pending_ = {};
}

void CallbackQueue::close()
{
    std::lock_guard<std::mutex> hold(lock_);
    game_ = nullptr;
    gameThread_ = {};
    pending_ = {};
}

// The caller must hold lock_.
engine::HostCallbacks* CallbackQueue::direct()
{
    // Only the game's own thread opens and closes, so the game stays valid for this call.
    return game_ && std::this_thread::get_id() == gameThread_ ? game_ : nullptr;
}

// Any number of reports shrink to two facts. True, false, false is replayed as true then false;
// false, true is replayed as a single true.
void CallbackQueue::fold(std::optional<Report>& report, bool value)
{
    if (!report) report = Report{};
    report->sawTrue = report->sawTrue || value;
    report->last = value;
}

void CallbackQueue::replay(const std::optional<Report>& report, engine::HostCallbacks& game,
                           void (engine::HostCallbacks::*call)(bool))
{
    if (!report) return;
    if (report->sawTrue && !report->last) (game.*call)(true);
    (game.*call)(report->last);
}

void CallbackQueue::deliver()
{
    Pending work;
    engine::HostCallbacks* game = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        game = direct();
        if (!game) return;
        // Swapping empties the queue, so reports that arrive during the calls below wait for the
        // next delivery.
        std::swap(work, pending_);
    }
    if (work.ratio) game->callScaleMyView(*work.ratio);
    replay(work.closed, *game, &engine::HostCallbacks::callSetRewardedVideoClosed);
    replay(work.completed, *game, &engine::HostCallbacks::callSetRewardedVideoCompleted);
}

void CallbackQueue::callScaleMyView(float ratio)
{
    std::unique_lock<std::mutex> hold(lock_);
    if (engine::HostCallbacks* game = direct()) {
        pending_.ratio.reset();  // older than this one, which wins
        hold.unlock();
        game->callScaleMyView(ratio);
    } else if (game_) {
        pending_.ratio = ratio;
    }
}

void CallbackQueue::callSetRewardedVideoClosed(bool closed)
{
    std::unique_lock<std::mutex> hold(lock_);
    if (engine::HostCallbacks* game = direct()) {
        hold.unlock();
        game->callSetRewardedVideoClosed(closed);
    } else if (game_) {
        fold(pending_.closed, closed);
    }
}

void CallbackQueue::callSetRewardedVideoCompleted(bool completed)
{
    std::unique_lock<std::mutex> hold(lock_);
    if (engine::HostCallbacks* game = direct()) {
        hold.unlock();
        game->callSetRewardedVideoCompleted(completed);
    } else if (game_) {
        fold(pending_.completed, completed);
    }
}

}  // namespace host
