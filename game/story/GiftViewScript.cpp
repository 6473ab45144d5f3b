/*
 * Holds the spoken lines and staged steps of the level as a constant table, which GiftView hands
 * to StoryScene at construction. GiftView::setAction picks each step from a counter, so the first,
 * second and third action rows mean isabellaComesOut, giftChangesHands and bothLeave by their
 * order alone. Each of those steps starts the following row itself through setDialogue. A fourth
 * action row would reach the default case, which starts nothing.
 */
#include "game/story/StoryScripts.h"

namespace game {

namespace {

constexpr Who Isabella = Who::Isabella;
constexpr Who Olivia = Who::Olivia;

// Action rows are the staged steps: the door opens, the gift changes hands, both leave.
constexpr ScriptRow kRows[] = {
    // Olivia's mouth moves with "Hey"; her call of the name follows with the mouth at rest.
    line(Olivia, "Hey, Isabella!!!",
         "L4_Olivia_Hey.mp3", 1.1f)
        .talkingFor(0.44f)
        .secondFile("L4_Olivia_Isabella.mp3", 0.44f, "Hey,", "Isabella!!!")
        .start(happy(Olivia, 3.0f)),
    line(Olivia, "Isabella!!!",
         "L4_Olivia_Isabella.mp3", 0.65f)
        .start(happy(Olivia, 3.0f)),
    line(Olivia, "Isabella!!!",
         "L4_Olivia_Isabella.mp3", 0.65f)
        .start(happy(Olivia, 3.0f)),
    actionRow(),
    line(Isabella, "yes dear",
         "L4_Isabella_yes dear.mp3", 0.76f)
        .start(normal(Isabella)),
    line(Olivia, "Take this gift, and forgive me for yesterday, whatever is happen in the school?",
         "L4_Olivia_Take this gift and forgive me.mp3", 3.89f)
        .start(thinking(Olivia, 2.0f))
        .then(sad(Olivia, 30.0f)),
    line(Isabella, "No dear, that is not your mistake. take it back.",
         "L4_Isabella_No dear that is not your mistake take it back.mp3", 2.87f)
        .start(thinking(Isabella, 2.0f)),
    line(Olivia, "if you don’t take this gift, I understand, you did not forgive me.",
         "L4_Olivia_if you dont take this gift.mp3", 3.63f)
        .start(thinking(Olivia, 2.0f))
        .then(sad(Olivia, 30.0f)),
    line(Isabella, "Oh dear, even I am sorry for that. Your heart is so kind, thank you for all of this.",
         "L4_Isabella_Oh dear even I am sorry for that Your heart is so.mp3", 5.28f)
        .start(sad(Isabella, 20.0f))
        .then(sad(Isabella, 30.0f)),
    actionRow(),
    line(Olivia, "It is my pleasure, thank you for your kindness.",
         "L4_Olivia_It is my pleasure.mp3", 2.51f)
        .start(happy(Olivia, 20.0f))
        .then(happy(Olivia, 30.0f)),
    line(Isabella, "we will always happy together, am I right?",
         "L4_Isabella_we will always happy together.mp3", 2.43f)
        .start(happy(Isabella, 20.0f))
        .then(happy(Isabella, 30.0f)),
    line(Olivia, "Yes dear. Ok bye",
         "L4_Olivia_Yes dear Ok bye.mp3", 1.44f)
        .start(happy(Olivia, 20.0f))
        .then(happy(Olivia, 30.0f)),
    // Then the farewell loops.
    line(Isabella, "ok bye, see you",
         "L4_Isabella_ok bye see you.mp3", 1.31f)
        .start(happy(Isabella, 20.0f))
        .withOwnStep(),
    actionRow(),
    endingRow(),
};

// The spots belong to where the girls stand after their walks: Isabella's x of 464 is next to
// kIsabellaOutside at 463, and Olivia's 333 is near kOliviaStop at 312. If a stop moves in
// GiftView.cpp, its spot has to follow.
constexpr SpeakerSpot kSpots[] = {
    {Isabella, {464, 622}},
    {Olivia, {333, 546}},
};

}  // namespace

// giftViewSetup calls this twice, once for the spots and once for the rows. Both arrays have
// static storage, so they stay valid for the whole run of the program.
LevelScript giftViewScript() { return {kRows, kSpots}; }

}  // namespace game
