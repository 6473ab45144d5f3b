#include "game/story/StoryScene.h"

#include <vector>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Context.h"
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/shell/SceneHelpers.h"

namespace game {

using namespace engine::act;

namespace {

constexpr float kLineFontSize = 50;

// Only the first two girls can sulk and flare up.
void moodFace(Puppet* puppet, Face face, float seconds)
{
    // Anything but Sad comes out as angry here, so callers pass only Sad or Angry. Other puppets
    // keep the face they have.
    if (auto* isabella = dynamic_cast<CharacterGirl1*>(puppet)) {
        face == Face::Sad ? isabella->sadFace(seconds) : isabella->angryFace(seconds);
    } else if (auto* olivia = dynamic_cast<CharacterGirl2*>(puppet)) {
        face == Face::Sad ? olivia->sadFace(seconds) : olivia->angryFace(seconds);
    }
}

}  // namespace

// The setup is copied, but its spans still point to the level's tables, which must outlive the
// scene.
StoryScene::StoryScene(engine::Context& ctx, const Setup& setup) : LevelLayer(ctx), setup_(setup) {}

bool StoryScene::init()
{
    applyCompactLayout();
    preloadVoices();
    buildStage();
    createBubble();
    dialogueStep = 0;
    startOpening();
    createTopBar();
    touchLogCount = 0;
    scheduleOnce([this] { registerTouch(); }, 2.0f, "registerTouch");
    return true;
}

void StoryScene::preloadVoices()
{
    // Decoded while the level fades in, so that no line waits for its voice.
    for (const ScriptRow& row : setup_.script) {
        if (row.kind != RowKind::Line) continue;
        if (*row.voice) ctx().sound().preloadEffect(row.voice);
        if (row.secondVoice && *row.secondVoice) ctx().sound().preloadEffect(row.secondVoice);
    }
}

void StoryScene::createBubble()
{
    const float start = setup_.bubbleStartScale;
    // Off the canvas until the first line puts it beside its speaker.
    textPopup = createSprite(this, "TextPopup.png", {100000, 100000}, setup_.bubbleZ, start, start);
    textPopup->setAnchorPoint({0.82f, 0.05f});
    nextButton = createSprite(textPopup, "setting_PopupNext.png", setup_.nextButtonAt, 0, 1.0f, 1.0f);
    nextButton->setScale(0);
}

void StoryScene::scheduleDialogue(float seconds)
{
    scheduleOnce([this] { setDialogue(); }, seconds, "setDialogue");
}

void StoryScene::setDialogue()
{
    // The pointer is cleared with the label's removal, since typing and fitting test it before
    // they use it.
    if (dialogueLabel) {
        dialogueLabel->removeFromParent();
        dialogueLabel = nullptr;
    }
    makeDialogueLabel();
    // Counted before the row runs, so a level step that starts the next row at once plays
    // that row and not this one again.
    const int index = dialogueStep++;
    // With ten rows, indexes 0 to 9 play; an eleventh call still replaces the label but plays
    // nothing.
    if (index < 0 || std::size_t(index) >= setup_.script.size()) return;
    const ScriptRow& row = setup_.script[std::size_t(index)];
    switch (row.kind) {
    case RowKind::Line: playLine(row, index); break;
    case RowKind::Action: setAction(); break;
    case RowKind::Ending: ending(); break;
    }
}

void StoryScene::makeDialogueLabel()
{
    const float sx = setup_.bubbleSigns.x, sy = setup_.bubbleSigns.y;
    auto label = engine::Label::createWithTTF(ctx(), "", "ARLRDBD.ttf", kLineFontSize, {350, 100},
                                              engine::HAlign::Center, engine::VAlign::Top);
    label->setOverflow(engine::Overflow::Shrink);
    textPopup->addChild(label, 0);
    label->setPosition({224, 175});
    // The bubble's sign times the same sign here gives 1: at -1 the frame is mirrored and the
    // words are not.
    if (sx != 1 || sy != 1) label->setScale(sx, sy);
    label->setTextColor({100, 0, 0, 255});
    label->enableOutline({255, 255, 255, 255}, 2);
    // On screen the shadow falls 2 units right of and below the letters, whatever the signs.
    label->enableShadow({0, 0, 0, 255}, {2 * sx, -2 * sy});
    dialogueLabel = label.get();
}

// The row's own position wins, then the first spot listed for its speaker; otherwise the bubble
// stays where it is.
engine::Vec2 StoryScene::bubblePosition(const ScriptRow& row) const
{
    if (row.bubble) return *row.bubble;
    for (const SpeakerSpot& spot : setup_.spots)
        if (spot.who == row.speaker) return spot.bubble;
    return textPopup->position();
}

void StoryScene::playLine(const ScriptRow& row, int index)
{
    for (const FaceCue& cue : row.atStart) startFace(cue);
    placeBubble(bubblePosition(row));
    if (row.voiceAtRowStart) playSound(ctx(), row.voice);

    engine::Ref<StoryScene> self(this);
    const ScriptRow* line = &row;
    std::vector<A> steps{scaleTo(0.5, setup_.bubbleSigns.x, setup_.bubbleSigns.y),
                         call([self, line] { self->speak(*line); })};
    std::vector<A> later;
    if (row.secondVoice)
        later.push_back(seq({delay(row.secondVoiceDelay), call([self, line] { playSound(self->ctx(), line->secondVoice); })}));
    if (row.hasAfterLine())
        later.push_back(seq({delay(row.afterDelay), call([self, line, index] { self->afterLine(*line, index); })}));
    if (later.size() == 1) steps.push_back(later.front());
    if (later.size() > 1) steps.push_back(spawn(later));
    textPopup->runAction(seq(steps));
}

void StoryScene::placeBubble(engine::Vec2 at)
{
    // The next button is what a finger must reach, measured where it will be once the bubble
    // has grown; the bubble itself may reach past an edge.
    const float sx = textPopup->scaleX(), sy = textPopup->scaleY();
    textPopup->setScale(setup_.bubbleSigns.x, setup_.bubbleSigns.y);
    textPopup->setPosition(at);
    // Its box at full size (it is still shrunk to nothing while the bubble is placed).
    const engine::Rect button{nextButton->position() - nextButton->anchorPointInPoints(), nextButton->contentSize()};
    const float shift = shiftOntoCanvas(textPopup->nodeToParentTransform().applyRect(button));
    textPopup->setPosition({at.x + shift, at.y});
    textPopup->setScale(sx, sy);
}

void StoryScene::speak(const ScriptRow& row)
{
    if (!row.voiceAtRowStart) playSound(ctx(), row.voice);
    writeText(row.text, row.duration);
    if (Puppet* speaker = puppetFor(row.speaker)) speaker->talkingFace(row.talking > 0 ? row.talking : row.duration);
}

void StoryScene::afterLine(const ScriptRow& row, int index)
{
    for (const FaceCue& cue : row.afterLine) startFace(cue);
    if (row.afterLineHook) lineFinished(index);
}

void StoryScene::writeText(std::string text, float seconds)
{
    fitWholeLine(dialogueLabel, text, kLineFontSize);
    engine::Ref<StoryScene> self(this);
    typeBytes(text, seconds, textPopup, [self](char byte) { self->appendToLabel(byte); }, 1.0f, setup_.bubbleSigns);
}

void StoryScene::typeBytes(const std::string& text, float seconds, engine::Node* letters,
                           std::function<void(char)> typeByte, float pause, engine::Vec2 nextScale)
{
    const std::size_t n = text.size();
    // A single byte would divide by zero and the next button would never come back.
    const float interval = n > 1 ? seconds / float(n - 1) : seconds;
    float t = 0;
    for (const char byte : text) {
        t += interval;
        letters->runAction(seq({delay(t), call([typeByte, byte] { typeByte(byte); })}));
    }
    nextButton->runAction(seq({delay(t + pause), scaleTo(0.5, nextScale.x, nextScale.y)}));
}

void StoryScene::fitWholeLine(engine::Label* label, const std::string& text, float fontSize)
{
    if (!label) return;
    // Shrunk once for the whole line, so that the letters keep one size while they are typed.
    const std::string typed = label->string();
    label->setFontSize(fontSize);
    label->setString(typed + text);
    label->setFontSize(float(label->renderedFontSize()));
    label->setString(typed);
}

void StoryScene::appendToLabel(char byte)
{
    if (!dialogueLabel) return;
    dialogueLabel->setString(dialogueLabel->string() + byte);
}

void StoryScene::startFace(const FaceCue& cue)
{
    // An empty cue and a character without a puppet both end here without effect.
    Puppet* puppet = cue.empty() ? nullptr : puppetFor(cue.who);
    if (!puppet) return;
    switch (cue.face) {
    case Face::None: break;
    case Face::Normal: puppet->normalFace(); break;
    case Face::Thinking: puppet->thinkingFace(cue.seconds); break;
    case Face::Talking: puppet->talkingFace(cue.seconds); break;
    case Face::Happy: puppet->happyFace(cue.seconds); break;
    case Face::Sad:
    case Face::Angry: moodFace(puppet, cue.face, cue.seconds); break;
    }
}

bool StoryScene::onTouchBegan(const engine::Touch& touch)
{
    // Stored first, since the hit tests further down are given only a node.
    storeTouch(touch);
    // Leaving, or a screenshot less than a second ago.
    if (menuButton->opacity() != 255) return true;
    if (touchGateClosed()) return true;
    tapTopBar();
    // Tested after the top bar, so the bar still answers while the dialogue is locked. A level
    // without a lockSprite has no such lock.
    if (lockSprite && lockSprite->numberOfRunningActions() > 0) return true;
    tapNextButton();
    return true;
}

void StoryScene::tapNextButton()
{
    if (!nextButton || !hits(nextButton)) return;
    TapButton(ctx());
    // The lock of one second spans the half second of closing and the half second in which the
    // next bubble opens, so a quick second tap cannot skip a row.
    if (lockSprite) lockSprite->runAction(delay(1.0));
    if (textPopup) textPopup->runAction(scaleTo(0.5, 0.0f));
    engine::Ref<StoryScene> self(this);
    // The next row starts only when the button is gone, which takes as long as the bubble's
    // closing.
    nextButton->runAction(seq({scaleTo(0.5, 0.0f), call([self] { self->setDialogue(); })}));
}

void StoryScene::ending()
{
    closingExpressions();
    finishLevel();
}

}  // namespace game
