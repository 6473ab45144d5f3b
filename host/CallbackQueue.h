#pragma once
// Carries the host's three callbacks to the game's thread, whatever thread the host makes
// them on and whatever moment of the game's life it is: before the game starts, while it
// shuts down, after it and across a new start. The game is single-threaded, so a call from
// its own thread runs at once and any other is kept until the game's next frame.
//
// What is kept is bounded: repeated calls of one kind fold into the latest value (a
// rewarded-video report also remembers whether a true came), so a frame delivers at most
// five calls however many the host made. Calls while no game is open are dropped.
#include <mutex>
#include <optional>
#include <thread>

#include "engine/HostCallbacks.h"

namespace host {

class CallbackQueue : public engine::HostCallbacks {
public:
    // On the game's thread, once the game can take callbacks; anything kept is dropped.
    void open(engine::HostCallbacks& game);
    // On the game's thread, before the game goes; later calls are dropped.
    void close();
    // On the game's thread, at the start of a frame: the folded calls, in a fixed order.
    void deliver();

    // From any thread.
    void callScaleMyView(float ratio) override;
    void callSetRewardedVideoClosed(bool closed) override;
    void callSetRewardedVideoCompleted(bool completed) override;

private:
    // A rewarded-video report: the last value, and whether a true came before it.
    struct Report {
        bool last = false;
        bool sawTrue = false;
    };
    struct Pending {
        std::optional<float> ratio;
        std::optional<Report> closed;
        std::optional<Report> completed;
    };
    // The game when the caller is on its thread, else null (the call is kept or dropped).
    engine::HostCallbacks* direct();
    static void fold(std::optional<Report>& report, bool value);
    static void replay(const std::optional<Report>& report, engine::HostCallbacks& game,
                       void (engine::HostCallbacks::*call)(bool));

    std::mutex lock_;
    engine::HostCallbacks* game_ = nullptr;
    std::thread::id gameThread_;
    Pending pending_;
};

}  // namespace host
