#pragma once
// A row of the phone chat: the boy's message typed into one or both phones, and the girls'
// answers that appear whole after it. The chat has no voices.
#include "game/story/ScriptRow.h"

namespace game {

struct ChatAnswer {
    Who who = Who::Nobody;  // Isabella answers on the right phone, Olivia on the left
    const char* text = nullptr;

    constexpr bool empty() const { return who == Who::Nobody || !text; }
};

struct ChatRow {
    bool ending = false;
    const char* message = "";  // UTF-8, typed byte by byte with a key click each
    float duration = 0;
    bool toPhone1 = true;  // the right phone, Isabella's chat
    bool toPhone2 = true;  // the left phone, Olivia's chat
    ChatAnswer first, second;
};

constexpr ChatRow chat(const char* message, float duration, ChatAnswer first, ChatAnswer second = {})
{
    return {false, message, duration, true, true, first, second};
}
// A message for one phone only: Isabella's when the first answer is hers, else Olivia's.
constexpr ChatRow chatTo(const char* message, float duration, ChatAnswer answer)
{
    const bool isabella = answer.who == Who::Isabella;
    return {false, message, duration, isabella, !isabella, answer, {}};
}
constexpr ChatRow chatEnding() { return {true, "", 0, false, false, {}, {}}; }

}  // namespace game
