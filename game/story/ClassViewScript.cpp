/*
 * Supplies the classroom level with its dialogue rows and one spot per speaker, both constant
 * tables returned together by classViewScript. The rows form six acts of 4, 4, 6, 4, 4 and 4
 * lines, each closed by an action row, with the ending row last. In a line, start sets the faces
 * the row opens with and then names the speaker's own next face. The faces follow the visibility
 * set by ClassView: Isabella has none in the third act and Olivia none in the sixth, because they
 * are hidden there.
 */
#include "game/story/StoryScripts.h"

namespace game {

namespace {

// Short names keep the rows readable. They sit in the unnamed namespace together with kRows and
// kSpots, so the script of the first level can use the same names without a clash at link time.
constexpr Who Isabella = Who::Isabella;
constexpr Who Olivia = Who::Olivia;
// Jacob speaks only in the third and sixth acts. His two replies to each girl share their voice
// files, L2_Jacob_Yes.mp3 and L2_Jacob_Ok thanks.mp3, so replacing one of these recordings changes
// both scenes.
constexpr Who Jacob = Who::Jacob;

// Action rows are the cuts to black between the six acts.
constexpr ScriptRow kRows[] = {
    line(Olivia, "Hey, Isabella, Look, that guy is over here. May be he is new boy in our school.",
         "L2_Olivia_Hey Isabella Look that guy.mp3", 4.68f)
        .start(thinking(Isabella, 3.0f), thinking(Olivia, 4.0f))
        .then(thinking(Olivia, 5.0f)),
    line(Isabella, "Hmm, we had never seen before.",
         "L2_Isabella_Hmm we had never seen before.mp3", 1.72f)
        .start(thinking(Isabella, 4.0f), thinking(Olivia, 3.0f))
        .then(thinking(Isabella, 4.0f)),
    line(Olivia, "And the good thing is, he is just sitting in front of us.",
         "L2_Olivia_And the good thing is he is just sitting .mp3", 2.66f)
        .start(thinking(Isabella, 3.0f), thinking(Olivia, 4.0f))
        .then(thinking(Olivia, 3.0f)),
    line(Isabella, "Yeh! But we should focus on lecture.",
         "L2_Isabella_Yeh But we should focus on lecture.mp3", 2.06f)
        .start(thinking(Isabella, 4.0f), thinking(Olivia, 5.0f))
        .then(thinking(Isabella, 3.0f)),
    actionRow(),
    line(Olivia, "what a boring lecture.",
         "L2_Olivia_what a boring lecture.mp3", 1.31f)
        .start(sad(Isabella, 4.0f), sad(Olivia, 3.0f))
        .then(sad(Olivia, 3.0f)),
    line(Isabella, "I am gonna go for refreshment. Do you wanna come?",
         "L2_Isabella_I am gonna go for refreshment Do you wanna come.mp3", 2.87f)
        .start(sad(Isabella, 3.0f), sad(Olivia, 4.0f))
        .then(sad(Isabella, 3.0f)),
    line(Olivia, "Not, right now.",
         "L2_Olivia_Not right now.mp3", 1.12f)
        .start(sad(Isabella, 3.0f), sad(Olivia, 4.0f))
        .then(sad(Olivia, 3.0f)),
    line(Isabella, "Ok. I will.",
         "L2_Isabella_Ok I will.mp3", 0.99f)
        .start(sad(Isabella, 4.0f), sad(Olivia, 4.0f))
        .then(sad(Isabella, 3.0f)),
    actionRow(),
    line(Olivia, "Hi!",
         "L2_Olivia_Hi.mp3", 0.55f)
        .start(happy(Olivia, 5.0f))
        .then(happy(Olivia, 3.0f)),
    line(Jacob, "Hi!",
         "L2_Jacob_Hi.mp3", 0.47f)
        .start(happy(Olivia, 4.0f), happy(Jacob, 3.0f))
        .then(happy(Jacob, 3.0f)),
    line(Olivia, "New Admission?",
         "L2_Olivia_New Admission.mp3", 0.78f)
        .start(happy(Olivia, 4.0f), happy(Jacob, 4.0f))
        .then(happy(Olivia, 3.0f)),
    line(Jacob, "Yes.",
         "L2_Jacob_Yes.mp3", 0.63f)
        .start(happy(Olivia, 4.0f), happy(Jacob, 5.0f))
        .then(happy(Jacob, 3.0f)),
    line(Olivia, "Note down, 1–2*-**2-1**4 is my number. You can call me any time.",
         "L2_Olivia_Note down my number.mp3", 2.56f)
        .start(happy(Olivia, 4.0f), happy(Jacob, 5.0f))
        .then(happy(Olivia, 3.0f)),
    line(Jacob, "Ok Thanks.",
         "L2_Jacob_Ok thanks.mp3", 1.1f)
        .start(happy(Olivia, 3.0f), happy(Jacob, 4.0f))
        .then(happy(Jacob, 5.0f)),
    actionRow(),
    line(Isabella, "Hey dear, what is the next lecture?",
         "L2_Isabella_Hey dear what is the next lecture.mp3", 1.99f)
        .start(sad(Isabella, 5.0f), sad(Olivia, 3.0f))
        .then(sad(Isabella, 4.0f)),
    line(Olivia, "It is of Maths.",
         "L2_Olivia_It is of Maths.mp3", 0.99f)
        .start(sad(Isabella, 3.0f), sad(Olivia, 4.0f))
        .then(sad(Olivia, 3.0f)),
    line(Isabella, "Oh! That’s headache.",
         "L2_Isabella_Oh Thats headache.mp3", 1.36f)
        .start(sad(Isabella, 3.0f), sad(Olivia, 4.0f))
        .then(sad(Isabella, 3.0f)),
    line(Olivia, "Hmm, but we will have to do.",
         "L2_Olivia_Hmm but we will have to do.mp3", 1.54f)
        .voiceWithRow()
        .start(sad(Isabella, 5.0f), sad(Olivia, 4.0f))
        .then(sad(Olivia, 3.0f)),
    actionRow(),
    line(Olivia, "I am going for refreshment. Do you?",
         "L2_Olivia_I am going for refreshment Do you.mp3", 1.96f)
        .start(sad(Isabella, 4.0f), sad(Olivia, 5.0f))
        .then(sad(Olivia, 3.0f)),
    line(Isabella, "No, we will meet at canteen. ",
         "L2_Isabella_No we will meet at canteen.mp3", 1.67f)
        .start(sad(Isabella, 5.0f), sad(Olivia, 4.0f))
        .then(sad(Isabella, 3.0f)),
    line(Olivia, "Ok. See you there.",
         "L2_Olivia_Ok See you there.mp3", 1.2f)
        .start(sad(Isabella, 4.0f), sad(Olivia, 3.0f))
        .then(sad(Olivia, 3.0f)),
    line(Isabella, "Okay.",
         "L2_Isabella_okay.mp3", 0.55f)
        .start(sad(Isabella, 5.0f), sad(Olivia, 5.0f))
        .then(sad(Isabella, 3.0f)),
    actionRow(),
    line(Isabella, "Hey, New Admission?",
         "L2_Isabella_Hey New Admission.mp3", 1.2f)
        .start(happy(Isabella, 3.0f), happy(Jacob, 5.0f))
        .then(happy(Isabella, 3.0f)),
    line(Jacob, "Yes.",
         "L2_Jacob_Yes.mp3", 0.63f)
        .start(happy(Isabella, 3.0f), happy(Jacob, 5.0f))
        .then(happy(Jacob, 3.0f)),
    line(Isabella, "I am Happy to help you, Note down my number, so we can communicate - 1–1**-38*-7***.",
         "L2_Isabella_I am Happy to help you here is my number.mp3", 2.46f)
        .start(happy(Isabella, 5.0f), happy(Jacob, 4.0f))
        .then(happy(Isabella, 3.0f)),
    line(Jacob, "Ok thanks.",
         "L2_Jacob_Ok thanks.mp3", 1.1f)
        .start(happy(Isabella, 5.0f), happy(Jacob, 5.0f))
        .then(happy(Jacob, 3.0f)),
    actionRow(),
    endingRow(),
};

// Every speaker of the rows has an entry here. The points are fixed numbers and do not follow the
// puppets: each lies somewhat to the left of the position set in ClassView::buildStage, 428
// against 479 for Isabella, 638 against 705 for Olivia and 820 against 862 for Jacob. Moving a
// puppet there means moving its spot here too.
constexpr SpeakerSpot kSpots[] = {
    {Isabella, {428, 461}},
    {Olivia, {638, 461}},
    {Jacob, {820, 466}},
};

}  // namespace

// classViewSetup calls this twice, once for the spots and once for the rows, and both calls refer
// to the same static tables. An action row added to kRows also needs an entry at the matching
// place in kActs in ClassView.cpp: the opening cut takes entry 0, so the nth action row takes
// entry n. A row added in the middle without one would shift each later entrance and exit by one
// cut.
LevelScript classViewScript() { return {kRows, kSpots}; }

}  // namespace game
