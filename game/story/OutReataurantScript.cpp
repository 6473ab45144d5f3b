/*
 * Holds the level's conversation as constant data: nine lines that alternate between the two
 * speakers, then the ending row, and the bubble place for each speaker. The story scene plays the
 * rows by index, so their order here is the order on screen, and the voice list is built from the
 * same rows.
 */
#include "game/story/StoryScripts.h"

namespace game {

namespace {

constexpr Who Isabella = Who::Isabella;
constexpr Who Olivia = Who::Olivia;

// The speakers are plain sprites: no face changes while they talk.
constexpr ScriptRow kRows[] = {
    line(Isabella, "Hey look at that!!!",
         "L10_Isabella_Hey look at that.mp3", 1.04f),
    line(Olivia, "He is going with someone else!!!",
         "L10_Olivia_He is going with .mp3", 1.57f),
    line(Isabella, "Yah, She is taken benefit of our fight.",
         "L10_Isabella_Yah She is taken benefit of our fight.mp3", 2.38f),
    line(Olivia, "Don’t blame on her. It is possible that Jacob is wrong person, and here is his real image.",
         "L10_Olivia_Dont blame on her 1.mp3", 5.17f)
        .secondFile("L10_Olivia_Dont blame on her 2.mp3", 3.55f,
                    "Don’t blame on her. It is possible that Jacob is wrong person,", "and here is his real image."),
    line(Isabella, "Yes, It might be possible",
         "L10_Isabella_Yes It might be possible.mp3", 1.65f),
    line(Olivia, "Thank to be god that we are out of it.",
         "L10_Olivia_Thank god that.mp3", 1.57f),
    line(Isabella, "Hmm",
         "L10_Isabella_Hmm.mp3", 0.31f),
    line(Olivia, "Let’s enjoy in restaurant",
         "L10_Olivia_Lets enjoy in.mp3", 1.65f),
    line(Isabella, "Yup. hahaha",
         "L10_Isabella_Yup.mp3", 0.44f),
    endingRow(),
};

// A speaker without an entry here leaves the bubble where it last stood, which before the first
// line is off the canvas.
constexpr SpeakerSpot kSpots[] = {
    {Isabella, {590, 404}},
    {Olivia, {881, 447}},
};

}  // namespace

// Both spans point into the static tables above, so they stay valid after the return.
LevelScript outReataurantScript() { return {kRows, kSpots}; }

}  // namespace game
