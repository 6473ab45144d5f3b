/*
 * Holds the dialogue of the chat level as a constant table: fifteen messages from the boy, then
 * the ending row that closes it. A row carries his text, a time and the answer or answers to it.
 * Rows are found by their position alone, so inserting or removing one shifts those after it.
 */
#include "game/story/StoryScripts.h"

namespace game {

namespace {

// Each answer carries its own speaker, so a row may list the girls in either order: the first row
// has Isabella first, the second Olivia.
constexpr ChatAnswer isabella(const char* text) { return {Who::Isabella, text}; }
constexpr ChatAnswer olivia(const char* text) { return {Who::Olivia, text}; }

// The boy writes to both girls at once; near the end he asks each one by name.
constexpr ChatRow kRows[] = {
    chat("Hi", 0.5f, isabella("Hi"), olivia("Hi")),
    chat("oho! wasup?", 2.0f, olivia("sleeping"), isabella("nothing")),
    chat("Oh, really?", 3.0f, isabella("yup! hahaha"), olivia("hmm")),
    chat("you are wrong", 3.5f, olivia("so how?"), isabella("how?")),
    chat("you were in dreaming", 4.5f, isabella("how?"), olivia("how?")),
    chat("Otherwise you should take time in respond", 6.0f, olivia("hmm"), isabella("yeh")),
    chat("And I Also know? What are you dreaming?", 7.0f, isabella("what?"), olivia("what a rubbish")),
    chat("really sweety", 2.5f, olivia("hmm"), isabella("oyaa")),
    chat("I think you just think about me", 5.0f, isabella("aha"), olivia("okay")),
    chat("So I think...", 2.0f, isabella("what"), olivia("what what")),
    chat("I think tomorrow is holiday. So wanna come on dinner with me…?", 8.0f,
         olivia("Yup, why not. I am Ready…"), isabella("Yes, where wanna go…?")),
    chat("Hahaha", 0.5f, isabella("what happen?"), olivia("why are you laughing?")),
    chatTo("Dear Isabella, Olivia also wanna go with me?", 5.0f, isabella("Huh! Let me see, how she come with you?")),
    chatTo("Baby Olivia, Isabella also trying to go with me?", 5.5f, olivia("Aha! I will see, how she come to you?")),
    chat("Okay bye. See you soon at restaurant.", 4.0f, isabella("okay bye"), olivia("ok bye, good night")),
    chatEnding(),
};

}  // namespace

// The span points into kRows, which has static storage and so stays valid for the whole run.
std::span<const ChatRow> chatViewScript() { return kRows; }

}  // namespace game
