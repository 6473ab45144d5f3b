/*
 * Lists the talk between the two guests as a constant table, with one action row between ordering
 * and leaving. startOpening schedules nothing: InRestaurant::boyWalk starts row 0 when Jacob has
 * sat down, after 3 + 3 + 1 + 2 + 2 + 2 + 1 = 14 seconds, and then stops the idle faces so that
 * they do not disturb the ones set here. The action row is answered by a fade of 2 seconds whose
 * end starts the next row. InRestaurant::setAction does not choose by its counter, so another
 * action row would play the same fade.
 */
#include "game/story/StoryScripts.h"

namespace game {

namespace {

// InRestaurant::puppetFor knows just these two speakers and returns null for others.
constexpr Who Sophia = Who::Sophia;
constexpr Who Jacob = Who::Jacob;

// Row 15 lets time pass in a fade to black.
constexpr ScriptRow kRows[] = {
    line(Jacob, "Hey, are you waiting for someone?",
         "L9_Jacob_Hey are you waiting for someone.mp3", 1.78f)
        .then(happy(Jacob, 3.0f)),
    line(Sophia, "No!!!",
         "L9_Sophia_No.mp3", 0.5f)
        .start(thinking(Sophia, 3.0f))
        .then(happy(Sophia, 3.0f)),
    line(Jacob, "Then are you single over here, right?",
         "L9_Jacob_Then are you single over here right.mp3", 1.8f)
        .then(happy(Jacob, 3.0f)),
    line(Sophia, "yes, but I want little loneliness",
         "L9_Sophia_yes but I want little loneliness.mp3", 2.09f)
        .start(thinking(Sophia, 3.0f))
        .then(thinking(Sophia, 3.0f)),
    line(Jacob, "But loneliness consumes man.",
         "L9_Jacob_But loneliness consumes man.mp3", 1.57f)
        .then(happy(Jacob, 3.0f)),
    line(Sophia, "but I am woman.",
         "L9_Sophia_but I am woman.mp3", 0.91f)
        .start(thinking(Sophia, 3.0f))
        .then(thinking(Sophia, 3.0f)),
    line(Jacob, "Both are same, hahaha",
         "L9_Jacob_Both are same.mp3", 0.94f)
        .then(happy(Jacob, 3.0f)),
    line(Sophia, "hihi",
         "hahaha.mp3", 0.9f)
        .start(happy(Sophia, 3.0f))
        .then(happy(Sophia, 3.0f)),
    line(Jacob, "What would you like to take?",
         "L9_Jacob_What would you like to take.mp3", 1.33f)
        .then(happy(Jacob, 3.0f)),
    line(Sophia, "nothing",
         "L9_Sophia_nothing.mp3", 0.63f)
        .start(happy(Sophia, 3.0f))
        .then(happy(Sophia, 3.0f)),
    line(Jacob, "Forget about whatever is happened, enjoy this moment. I would like to take coffee, and you? ",
         "L9_Jacob_Forget about whatever.mp3", 4.66f)
        .then(happy(Jacob, 3.0f)),
    line(Sophia, "ok coffee",
         "L9_Sophia_ok coffee.mp3", 0.94f)
        .start(happy(Sophia, 3.0f))
        .then(happy(Sophia, 3.0f)),
    line(Jacob, "that’s my girl, hahaha",
         "L9_Jacob_thats my girl.mp3", 0.94f)
        .then(happy(Jacob, 3.0f)),
    line(Sophia, "hihi",
         "hahaha.mp3", 0.9f)
        .start(happy(Sophia, 3.0f))
        .then(happy(Sophia, 3.0f)),
    line(Jacob, "Hey, Waiter!!! 2 coffee please!",
         "L9_Jacob_Hey Waiter.mp3", 2.19f)
        .then(happy(Jacob, 3.0f)),
    actionRow(),
    line(Sophia, "we have to go now, it is to late.",
         "L9_Sophia_we have to go now it is to late.mp3", 2.22f)
        .start(happy(Sophia, 3.0f))
        .then(happy(Sophia, 3.0f)),
    line(Jacob, "okay, shell I  leave you to your house?",
         "L9_Jacob_okay shell I  leave you.mp3", 2.06f)
        .then(happy(Jacob, 3.0f)),
    line(Sophia, "Yeh, I like it",
         "L9_Sophia_Yeh I like it.mp3", 1.15f)
        .start(happy(Sophia, 3.0f))
        .then(happy(Sophia, 3.0f)),
    line(Jacob, "okay, let’s go.",
         "L9_Jacob_okay lets go.mp3", 1.36f)
        .then(happy(Jacob, 3.0f)),
    endingRow(),
};

// Jacob's spot fits his place beside Sophia, kBoySeated at x 693, not his first seat at x 925;
// this works because no line starts before his walk is over. Sophia's x of 363 is that of
// kSophiaSeat.
constexpr SpeakerSpot kSpots[] = {
    {Jacob, {660, 582}},
    {Sophia, {363, 552}},
};

}  // namespace

// The rows come first in the braces and the spots second; inRestaurantSetup reads them back by
// name.
LevelScript inRestaurantScript() { return {kRows, kSpots}; }

}  // namespace game
