/*
 * Supplies the dialogue of the level as a constant table with two staged steps in it. GoTogether
 * counts its setAction calls, so the first action row seats the girls and the second drives off,
 * whatever their row numbers. The line between them relies on that order: after it, lineFinished
 * starts smiles on the current puppets, and sitDown replaces those.
 */
#include "game/story/StoryScripts.h"

namespace game {

namespace {

constexpr Who Isabella = Who::Isabella;
constexpr Who Olivia = Who::Olivia;

// Row 9 seats the girls on the scooter, row 11 drives it away.
constexpr ScriptRow kRows[] = {
    line(Isabella, "Hey Olivia, Sorry for all that things.",
         "L8_Isabella_Hey Olivia Sorry for all that things.mp3", 2.27f)
        .then(sad(Isabella, 3.0f)),
    line(Olivia, "It’s okay dear. It is my mistake. Because I have initiate all this. Sorry for that.",
         "L8_Olivia_Its okay dear It is my mistake.mp3", 4.78f)
        .start(sad(Olivia, 3.0f))
        .then(sad(Olivia, 3.0f)),
    line(Isabella, "So after now we are good friends ok.",
         "L8_Isabella_So after now we are good friends ok.mp3", 2.27f)
        .start(sad(Isabella, 3.0f))
        .then(happy(Isabella, 30.0f), happy(Olivia, 30.0f)),
    line(Olivia, "hmm.",
         "L8_Olivia_hmm.mp3", 0.39f)
        .start(thinking(Olivia, 3.0f))
        .then(happy(Isabella, 30.0f), happy(Olivia, 30.0f)),
    line(Olivia, "Are you going to restaurant, Right?",
         "L8_Olivia_Are you going to restaurant Right.mp3", 2.06f)
        .start(thinking(Olivia, 5.0f))
        .then(happy(Isabella, 3.0f), happy(Olivia, 3.0f)),
    line(Isabella, "Yes, and You also, Right?",
         "L8_Isabella_Yes and You also Right.mp3", 1.72f)
        .start(thinking(Isabella, 2.0f))
        .then(happy(Isabella, 3.0f), happy(Olivia, 4.0f)),
    line(Olivia, "Yes, Can I Help you by giving lift?",
         "L8_Olivia_Yes Can I Help you by giving lift.mp3", 2.04f)
        .start(thinking(Olivia, 5.0f))
        .then(happy(Isabella, 3.0f), happy(Olivia, 3.0f)),
    line(Isabella, "Sure. And Let be clear ,that Jacob have to take decision about us. Okay?",
         "L8_Isabella_Sure And Let be clear.mp3", 4.41f)
        .start(thinking(Isabella, 2.0f))
        .then(happy(Isabella, 3.0f), happy(Olivia, 4.0f)),
    line(Olivia, "Yeh, that is right. Let sit Otherwise we are getting let.",
         "L8_Olivia_Yeh that is right.mp3", 3.55f)
        .start(thinking(Olivia, 5.0f))
        .then(happy(Isabella, 3.0f), happy(Olivia, 3.0f)),
    actionRow(),
    line(Isabella, "Yup, Here we go…..",
         "L8_Isabella_Yup Here we go.mp3", 1.15f)
        .at({400, 491})
        .start(thinking(Isabella, 2.0f), happy(Olivia, 50.0f))
        .then(happy(Olivia, 5.0f), happy(Isabella, 5.0f))
        .withOwnStep(),
    actionRow(),
    endingRow(),
};

// These fit the girls while they stand at kIsabellaStop, x 796, and kOliviaStop, x 482. Once
// seated, Isabella is at x 220, far from 765, so her line after the first action row brings its
// own position.
constexpr SpeakerSpot kSpots[] = {
    {Isabella, {765, 641}},
    {Olivia, {485, 628}},
};

}  // namespace

// goTogetherSetup calls this twice and takes one member each time, so it has to return the same
// tables on every call.
LevelScript goTogetherScript() { return {kRows, kSpots}; }

}  // namespace game
