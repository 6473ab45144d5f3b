#pragma once
// The process-wide game state every screen reads. Plain globals by design: the game is
// single-threaded and these are its whole shared state outside the store.
#include <limits>

namespace game {

// 1 = sound on, 0 = sound off.
extern int Music;
// Sound off: the smallest normal float, a volume that silences without stopping anything.
constexpr float kSilentVolume = std::numeric_limits<float>::min();
// The level being played, or the one the level screen scrolls to (1 to 10, 11 after the last).
extern int whichLevel;
// Compact layout: every scene squeezes its layer and widens its edge inset.
extern bool isIphone5;
// An interstitial has been requested and none shown since.
extern bool isAdRequest;
// The host activity class whose static methods the bridge calls.
extern const char* AppActivityClassName;

// Back to the values of a fresh process (a new launch in tests and the monkey).
void resetGlobals();

}  // namespace game
