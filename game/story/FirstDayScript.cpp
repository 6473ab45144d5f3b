/*
 * Supplies the first level with its sixteen lines, an ending row and the speakers' spots, returned
 * together by firstDayScript. The girls take strict turns, beginning with Isabella. In each line
 * start sets the face of the girl who listens, and then, where present, that of the one who
 * speaks. There are no action rows, so the level plays without a cut.
 */
#include "game/story/StoryScripts.h"

namespace game {

namespace {

// Only the two girls need a short name: Jacob has no line, no face and no spot in this script.
constexpr Who Isabella = Who::Isabella;
constexpr Who Olivia = Who::Olivia;

// The quarrel begins at the end of the seventh line, which leaves Isabella angry with 30. The
// eighth opens with her angry at 20 and ends with Olivia angry at 30, and this pattern repeats to
// the last line. The earlier faces use only 2 and 3.
constexpr ScriptRow kRows[] = {
    line(Isabella, "Hey Olivia! Look at that guy.",
         "L1_Isabella_Hey Olivia Look at that guy.mp3", 1.8f)
        .start(thinking(Olivia, 2.0f)),
    line(Olivia, "Hmm! He is so cute.",
         "L1_Olivia_Hmm He is so cute.mp3", 1.52f)
        .start(thinking(Isabella, 2.0f)),
    line(Isabella, "I would like to be friend of him.",
         "L1_Isabella_I would like to be friend of him.mp3", 1.7f)
        .start(thinking(Olivia, 2.0f))
        .then(happy(Isabella, 3.0f)),
    line(Olivia, "Aha! And then?",
         "L1_Olivia_aha And then.mp3", 1.04f)
        .start(thinking(Isabella, 2.0f)),
    line(Isabella, "Then. Hahaha.",
         "L1_Isabella_then Hahaha.mp3", 0.52f)
        .start(thinking(Olivia, 2.0f))
        .then(happy(Isabella, 3.0f)),
    line(Olivia, "Actually, I want to confess something, me too.",
         "L1_Olivia_Actually I want to confess something me too.mp3", 2.72f)
        .start(thinking(Isabella, 2.0f))
        .then(happy(Olivia, 3.0f)),
    line(Isabella, "Aha! This is too much.",
         "L1_Isabella_aha This is too much.mp3", 1.57f)
        .start(thinking(Olivia, 2.0f))
        .then(angry(Isabella, 30.0f)),
    line(Olivia, "Oh really?",
         "L1_Olivia_oh really.mp3", 0.65f)
        .start(angry(Isabella, 20.0f))
        .then(angry(Olivia, 30.0f)),
    line(Isabella, "Ya! I saw him first.",
         "L1_Isabella_Ya I saw him first.mp3", 1.44f)
        .start(angry(Olivia, 20.0f))
        .then(angry(Isabella, 30.0f)),
    line(Olivia, "So what?",
         "L1_Olivia_So what.mp3", 0.65f)
        .start(angry(Isabella, 20.0f))
        .then(angry(Olivia, 30.0f)),
    line(Isabella, "So what? He is mine.",
         "L1_Isabella_So what He is mine.mp3", 1.38f)
        .start(angry(Olivia, 20.0f))
        .then(angry(Isabella, 30.0f)),
    line(Olivia, "LOL, He is mine okay.",
         "L1_Olivia_LOL He is mine okay.mp3", 1.59f)
        .start(angry(Isabella, 20.0f))
        .then(angry(Olivia, 30.0f)),
    line(Isabella, "Oya!!!",
         "L1_Isabella_Oya.mp3", 0.42f)
        .start(angry(Olivia, 20.0f))
        .then(angry(Isabella, 30.0f)),
    line(Olivia, "Oya.",
         "L1_Olivia_Oya.mp3", 0.42f)
        .start(angry(Isabella, 20.0f))
        .then(angry(Olivia, 30.0f)),
    line(Isabella, "Let us see, Who gets it?",
         "L1_Isabella_Let us see Who gets it.mp3", 1.49f)
        .start(angry(Olivia, 20.0f))
        .then(angry(Isabella, 30.0f)),
    line(Olivia, "ok. Let us see.",
         "L1_Olivia_ok Let us see.mp3", 1.15f)
        .start(angry(Isabella, 20.0f))
        .then(angry(Olivia, 30.0f)),
    endingRow(),
};

// These match the places where the girls stop, not where they enter: Isabella's is 26 to the right
// of and 350 above kIsabellaFront, Olivia's 22 and 352 from kOliviaFront. Changing those waypoints
// in FirstDay.cpp calls for new spots here.
constexpr SpeakerSpot kSpots[] = {
    {Isabella, {120, 569}},
    {Olivia, {226, 575}},
};

}  // namespace

LevelScript firstDayScript() { return {kRows, kSpots}; }

}  // namespace game
