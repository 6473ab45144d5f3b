/*
 * Builds the menu scene with its buttons, four animated puppets and circling hearts, then answers
 * taps and the back key. Touches are registered two seconds after the build, one second after the
 * title's first greeting. Running actions double as timers: a plain delay on the title or the
 * background blocks a repeat until it ends. The exit popup is tracked only by its tag, so once it
 * has removed itself the screen responds again without being told.
 */
#include "game/menus/MainScreen.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "game/menus/ExitPopup.h"
#include "game/puppets/CharacterBoy.h"
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/puppets/CharacterGirl3.h"
#include "game/shell/BridgeClass.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"
#include "game/shell/SceneHelpers.h"

namespace game {

namespace act = engine::act;

namespace {

// The last point lies only 6 and 3 units from the first, so a repeated lap almost closes on
// itself.
const std::vector<engine::Vec2> kHeartPath = {
    {741, 430}, {719, 476}, {731, 556}, {767, 636}, {834, 707}, {921, 704}, {999, 592},
    {999, 565}, {999, 515}, {1001, 449}, {975, 389}, {900, 380}, {824, 385}, {747, 427},
};

const engine::Color3B kPrivacyTints[] = {
    {0, 255, 255}, {123, 104, 238}, {238, 130, 238}, {0, 255, 0}, {255, 165, 0},
};

std::string soundImage(int music)
{
    char name[32];
    std::snprintf(name, sizeof name, "setting_Sound_%d.png", music);
    return name;
}

// The pulse ends at the absolute scale 1.0, so it suits only nodes that rest at that size. With
// half 0.1 it takes 0.2 seconds in all.
engine::Ref<engine::Action> pulse(float low, double half)
{
    return act::seq({act::scaleTo(half, low), act::scaleTo(half, 1.0f)});
}

// Forever: a pause, the puppet's expression, another pause. The two pauses are drawn once
// here; the expression draws its own values at every call. The action lives on the puppet,
// so the puppet outlives every call of the callback.
void moodLoop(engine::Node* puppet, std::function<void()> expression)
{
    engine::Context& ctx = puppet->context();
    // A fraction of 0.5 makes a pause of 3.5 seconds. Separate draws for each puppet keep their
    // moods from changing in step.
    const double first = 2 + 3 * randomFraction(ctx);
    const double second = 2 + 3 * randomFraction(ctx);
    puppet->runAction(
        act::forever(act::seq({act::delay(first), act::call(std::move(expression)), act::delay(second)})));
}

template <class Girl>
void sulkOrFlareUp(Girl* girl)
{
    engine::Context& ctx = girl->context();
    // An even draw is angry, an odd one sad: 7 gives a sad face, and a following fraction of 0.25
    // makes it last 2.25 seconds.
    const bool angry = random32(ctx) % 2 == 0;
    const float seconds = float(2 + randomFraction(ctx));
    if (angry) girl->angryFace(seconds);
    else girl->sadFace(seconds);
}

template <class Puppet>
void beHappy(Puppet* puppet)
{
    puppet->happyFace(float(2 + randomFraction(puppet->context())));
}

}  // namespace

bool MainScreen::init()
{
    applyCompactLayout();
    // The level screen reads this for its opening scroll: with 1 the strip runs to the first card
    // in 2.0 - 0.25 = 1.75 seconds.
    whichLevel = 1;
    background = createSprite(this, "MS_bg.png", center(), 0, 1.0f, 1.0f);
    title = createSprite(this, "MS_title.png", {561, 654}, 0, 1.0f, 1.0f);
    addButtons();
    addGirls();
    addBoyAndThirdGirl();
    addPlayButton();
    addHearts();
    scooter = createSprite(this, "MS_scooter.png", {-2, 241}, 5, 1.0f, 1.0f);
    touchLogCount = 0;
    scheduleOnce([this] { setTouchRegister(); }, 2.0f, "setTouchRegister");
    scheduleOnce([this] { titleAction(); }, 1.0f, "titleAction");
    return true;
}

void MainScreen::addButtons()
{
    const float w = designWidth(), h = designHeight();
    // The inset pushes buttons outwards on both sides: with 20, this one moves from x 60 to 40 and
    // the share button from w - 60 to w - 40. The picture's name carries the value of Music, so
    // toggleSound() must change both together.
    soundButton = createSprite(this, soundImage(Music), {60 - edgeInset, h - 160}, 50, 1.0f, 1.0f);
    moreAppsButton = createSprite(this, "setting_MoreApp.png", {165 - edgeInset, h - 60}, 50, 1.0f, 1.0f);
    shareButton = createSprite(this, "setting_Share.png", {w - 60 + edgeInset, h - 60}, 50, 1.0f, 1.0f);
    privacyButton = createSprite(this, "corvixPrivacyPolicy.png", {60 - edgeInset, h - 60}, 50, 1.0f, 1.0f);
    std::vector<engine::Ref<engine::Action>> tints;
    for (const engine::Color3B& c : kPrivacyTints) tints.push_back(act::tintTo(0.2, c.r, c.g, c.b));
    // Five tints of 0.2 seconds make a cycle of one second.
    privacyButton->runAction(act::forever(act::seq(std::move(tints))));
}

void MainScreen::addGirls()
{
    auto olivia = CharacterGirl2::create(ctx());
    olivia->createCharacter(2, 2);
    // A negative x scale mirrors the puppet; its size is the 0.3.
    olivia->setScaleXY(-0.3f, 0.3f);
    olivia->setPosition(152, 201);
    addChild(olivia, 5);
    girl2 = olivia.get();

    auto isabella = CharacterGirl1::create(ctx());
    isabella->createCharacter(2, 2);
    isabella->setScaleXY(-0.29f, 0.29f);
    isabella->setPosition(296, 173);
    addChild(isabella, 5);
    girl1 = isabella.get();

    // moodLoop() begins with a pause, so both girls get a first expression here to fill it.
    girl2->sadFace(5.0f);
    girl1->sadFace(5.0f);
    // The callbacks capture the puppets themselves rather than this screen, so they depend only on
    // the node that runs them.
    CharacterGirl2* g2 = girl2;
    CharacterGirl1* g1 = girl1;
    moodLoop(g2, [g2] { sulkOrFlareUp(g2); });
    moodLoop(g1, [g1] { sulkOrFlareUp(g1); });
}

void MainScreen::addBoyAndThirdGirl()
{
    auto jacob = CharacterBoy::create(ctx());
    jacob->createCharacter(2, 1);
    jacob->setScaleXY(0.5f, 0.5f);
    jacob->setPosition(915, 186);
    addChild(jacob, 5);
    boy = jacob.get();

    // The boy's arm bent to carry her.
    engine::Sprite* upperArm = boy->handL.at(0);
    engine::Sprite* forearm = boy->handL.at(1);
    // An action still running on the arm could overwrite the fixed pose, so it is stopped before
    // the rotation is set. The same goes for the forearm, and for the girl's forearm below.
    upperArm->stopAllActions();
    upperArm->setRotation(0);
    forearm->stopAllActions();
    forearm->setRotation(-80);
    forearm->setPosition(32.15f, 27.35f);
    CharacterBoy* b = boy;
    moodLoop(b, [b] { beHappy(b); });

    // As a child of the forearm, the hand follows every movement of the boy's arm.
    engine::Sprite* herHand = createSprite(forearm, "Girl3_HandL_4.png", {53.86f, 121.82f}, 1, 2.0f, 2.0f);
    herHand->setRotation(70);
    herHand->setFlippedX(true);

    auto sophia = CharacterGirl3::create(ctx());
    sophia->createCharacter(2);
    sophia->setScaleXY(-0.56f, 0.56f);
    // Position, scale and rotation are relative to the boy's forearm, not the screen, hence the
    // large negative offsets. Changing the forearm's pose moves her along with it.
    sophia->setPosition(-611.27f, -617.59f);
    sophia->setRotation(80);
    forearm->addChild(sophia, -1);
    girl3 = sophia.get();
    engine::Sprite* herForearm = girl3->handL.at(1);
    herForearm->stopAllActions();
    herForearm->setRotation(90);
    herForearm->setPosition(18.34f, 25.84f);
    // Her own piece is hidden, while the hand attached to the boy's forearm above stays visible.
    girl3->handL.at(2)->setVisible(false);
    CharacterGirl3* g3 = girl3;
    moodLoop(g3, [g3] { beHappy(g3); });
}

void MainScreen::addPlayButton()
{
    playButton = createSprite(this, "MS_play.png", {540, 231}, 5, 1.0f, 1.0f);
    const engine::Size size = playButton->contentSize();
    const engine::Vec2 middle{size.width / 2, size.height / 2};
    // Two rays turn in opposite directions, 90 degrees in 10 seconds, so a full turn takes 40.
    // Being children of the button, they also spin with it in play().
    for (float turn : {90.0f, -90.0f}) {
        engine::Sprite* ray = createSprite(playButton, "MS_play_ray.png", middle, -1, 1.0f, 1.0f);
        ray->runAction(act::forever(act::rotateBy(10.0, turn)));
    }
}

void MainScreen::addHearts()
{
    // The index is also the lap time in seconds: heart 1 circles in 1 second, heart 19 in 19. All
    // start at the same point and spread out through that difference. Slot 0 of hearts is not
    // filled here.
    for (int i = 1; i <= 19; ++i) {
        const float scale = float(0.1 + 0.7 * randomFraction());
        engine::Sprite* heart = createSprite(this, "MS_heart.png", kHeartPath.front(), 6, scale, scale);
        const float spin = float(50 + 40 * randomFraction());
        heart->runAction(act::forever(act::rotateBy(0.3, spin)));
        heart->runAction(act::forever(act::cardinalSplineTo(double(i), kHeartPath, 1.0f)));
        hearts[std::size_t(i)] = heart;
    }
}

void MainScreen::setTouchRegister() { registerListeners(false); }

void MainScreen::titleAction()
{
    setParticle(this, title->position(), false);
    char voice[32];
    // The remainder plus one picks a voice from 1 to 3: a draw of 5 gives 2 + 1 = 3.
    std::snprintf(voice, sizeof voice, "Velmora %u.mp3", random32() % 3 + 1);
    playSound(ctx(), voice);
}

bool MainScreen::onTouchBegan(const engine::Touch& touch)
{
    storeTouch(touch);
    // The popup lets touches through, so without this check a tap on an answer could also press a
    // button beneath it.
    if (childByTag(kExitPopupTag)) return true;
    if (hits(playButton)) {
        play();
    } else if (hits(moreAppsButton)) {
        TapButton(ctx());
        moreAppsButton->runAction(pulse(0.9f, 0.1));
        BridgeClass::openURL(ctx());
    } else if (hits(privacyButton)) {
        TapButton(ctx());
        privacyButton->runAction(pulse(0.9f, 0.1));
        BridgeClass::openPrivacyPolicy(ctx());
    } else if (hits(shareButton)) {
        share();
    } else if (hits(soundButton)) {
        toggleSound();
    } else if (hits(title) && title->numberOfRunningActions() == 0) {
        // The delay does nothing visible; while it runs, the check above refuses another greeting
        // for three seconds.
        title->runAction(act::delay(3.0));
        titleAction();
    }
    return true;
}

void MainScreen::play()
{
    // The turn already under way leads to the level screen; a second tap would build another.
    if (isLeaving()) return;
    setParticle(this, playButton->position(), false);
    engine::Director* director = &ctx().scenes();
    engine::Context* context = &ctx();
    // The scene changes only after the full one-second turn. The callback uses the director and
    // context, not members of this screen.
    playButton->runAction(act::seq({act::rotateBy(1.0, 360.0f), act::call([director, context] {
                                        director->replaceScene(createLevelScreenScene(*context), 1.0f);
                                    })}));
}

void MainScreen::share()
{
    TapButton(ctx());
    shareButton->runAction(pulse(0.9f, 0.1));
    whileUnsqueezed({moreAppsButton, shareButton, soundButton}, [this] { BridgeClass::openShareDialog(ctx()); });
}

void MainScreen::toggleSound()
{
    TapButton(ctx());
    soundButton->runAction(pulse(0.9f, 0.1));
    // Music flips first, because the volume and the picture below are derived from the new value.
    // From 1 it becomes 0, which gives kSilentVolume and setting_Sound_0.png; any value other than
    // 1 becomes 1.
    Music = Music == 1 ? 0 : 1;
    const float volume = Music == 1 ? 1.0f : kSilentVolume;
    ctx().sound().setMusicVolume(volume);
    ctx().sound().setEffectsVolume(volume);
    soundButton->setImage(soundImage(Music));
}

void MainScreen::onKeyReleased(engine::KeyCode key)
{
    if (key != engine::KeyCode::Back || background->numberOfRunningActions() > 0) return;
    // The play button's turn is leading to the level screen: no popup over a screen on its way out.
    if (isLeaving()) return;
    // Back presses within the next half second are ignored, whether this one opens or closes the
    // popup.
    background->runAction(act::delay(0.5));
    // A second press on the back key closes the popup, just as "no" does.
    if (childByTag(kExitPopupTag)) {
        removeChildByTag(kExitPopupTag, true);
        return;
    }
    // If the popup cannot be created, nothing is added and the menu stays usable.
    if (auto popup = ExitPopup::create(ctx())) addChild(popup, kExitPopupZ, kExitPopupTag);
}

}  // namespace game
