#pragma once
// The skeleton of every dialogue level: a stage with puppets, the top bar (menu, rewarded
// video, screenshot, next level), a speech bubble whose label types itself out, a script
// played one row per tap on the next button, and the ending that unlocks the next level.
//
// A level is a Setup (its number, bubble orientation, speaker spots and script table) plus
// its stage, its puppets and the few steps that are really its own, given through the
// virtual hooks below. Timed behaviour is actions on nodes: the lock of the next button is
// any action running on lockSprite; the top bar, the back key and the leaving mark are the
// level base's (LevelLayer).
#include <functional>
#include <span>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/puppets/Puppet.h"
#include "game/shell/LevelLayer.h"
#include "game/story/ScriptRow.h"

namespace game {

class StoryScene : public LevelLayer {
public:
    struct Setup {
        int level = 0;
        // The signs the bubble is scaled to when it shows a line; the label and the next
        // button inside carry them too, so that they read upright.
        engine::Vec2 bubbleSigns{1, 1};
        engine::Vec2 nextButtonAt;  // in the bubble
        int bubbleZ = 5;
        float bubbleStartScale = 0;
        std::span<const SpeakerSpot> spots;
        std::span<const ScriptRow> script;
    };

    engine::Sprite* lockSprite = nullptr;
    engine::Sprite* textPopup = nullptr;
    engine::Sprite* nextButton = nullptr;
    // The next script row to play.
    int dialogueStep = 0;
    engine::Label* dialogueLabel = nullptr;

    // Plays script row dialogueStep (a line, the level's action or the ending) and counts on.
    virtual void setDialogue();
    // Types the text into dialogueLabel byte by byte over the seconds, at the size the whole
    // line fits the box with, then brings in the next button.
    void writeText(std::string text, float seconds);
    // A level's staged step between rows.
    virtual void setAction() {}

    bool onTouchBegan(const engine::Touch& touch) override;
    const Setup& setup() const { return setup_; }
    int levelNumber() const override { return setup_.level; }

    // Seconds a puppet takes to walk between two points (100 canvas units a second).
    static float walkSeconds(engine::Vec2 from, engine::Vec2 to) { return from.distance(to) * 0.01f; }

protected:
    StoryScene(engine::Context& ctx, const Setup& setup);

    // The creation step: stage, bubble, opening, top bar, touch registration.
    bool init() override;
    // Stage sprites (one of them becomes lockSprite), puppets and their entrances.
    virtual void buildStage() = 0;
    // Starts the level's opening: typically schedules the first row (scheduleDialogue).
    virtual void startOpening() = 0;
    // The puppet that plays a character here, or none.
    virtual Puppet* puppetFor(Who who) const = 0;

    // The level's own after-line step of a row with afterLineHook.
    virtual void lineFinished(int row) { (void)row; }
    // What a level adds before the common ending (closing expressions, loops).
    virtual void closingExpressions() {}
    // True while the level takes no tap at all (a scene cut).
    virtual bool touchGateClosed() const { return false; }

    void scheduleDialogue(float seconds);
    void startFace(const FaceCue& cue);
    // The closing expressions, then the common ending of every level.
    void ending();
    engine::Vec2 bubblePosition(const ScriptRow& row) const;

    // The speech bubble and its next button; a level that shows its lines elsewhere (the
    // phones of the chat) makes its own next button instead.
    virtual void createBubble();
    // Asks for every voice file of the script ahead of its line.
    void preloadVoices();

    // The typewriter under writeText, for any target: each byte of the text is handed to
    // typeByte at its moment (the byte actions run on letters), and nextButton grows to
    // nextScale pause seconds after the last one.
    void typeBytes(const std::string& text, float seconds, engine::Node* letters,
                   std::function<void(char)> typeByte, float pause, engine::Vec2 nextScale);
    // Gives the label the font size that its text plus the whole line shrinks to, so that
    // the letters keep one size while they are typed.
    static void fitWholeLine(engine::Label* label, const std::string& text, float fontSize);

private:
    void makeDialogueLabel();
    void playLine(const ScriptRow& row, int index);
    // Puts the bubble at its row's place, moved onto a narrower canvas (onCanvas).
    void placeBubble(engine::Vec2 at);
    void speak(const ScriptRow& row);
    void afterLine(const ScriptRow& row, int index);
    void appendToLabel(char byte);
    void tapNextButton();

    Setup setup_;
};

}  // namespace game
