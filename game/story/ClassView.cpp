/*
 * Stages the classroom level and the cuts that divide it. buildStage places all three puppets but
 * hides the girls; startOpening runs the first cut after two seconds, and later cuts come from the
 * action rows of the script. Each cut changes who is visible while the screen is black, then
 * schedules the next row. actionStep links the two tables: it picks the entry of kActs, so the
 * action rows and kActs must stay in step.
 */
#include "game/story/ClassView.h"

#include <iterator>

#include "engine/Actions.h"
#include "engine/LayerColor.h"
#include "game/shell/SceneHelpers.h"
#include "game/story/StoryScripts.h"

namespace game {

using namespace engine::act;

namespace {

StoryScene::Setup classViewSetup()
{
    return {
        .level = 2,
        .bubbleSigns = {1, 1},
        .nextButtonAt = {393, 271},
        // The first line's bubble stands at full size at once.
        .bubbleStartScale = 1.0f,
        .spots = classViewScript().spots,
        .script = classViewScript().rows,
    };
}

constexpr float kCutFade = 0.5f;
// Counted from full black, not from the end of the cut. The fade back takes 0.5 of this second, so
// the stage has been clear for half a second when the row starts; the first row thus comes 2.0 +
// 0.5 + 1.0 = 3.5 seconds after startOpening.
constexpr float kRowAfterBlack = 1.0f;

// Which puppet enters or leaves at each cut.
enum class Change { ShowGirls, None, HideIsabella, ShowIsabella, HideOlivia, HideBoy };
// Entry 0 belongs to the opening cut, entries 1 to 6 to the six action rows in order. The second
// action row, after Isabella says she will go, therefore reads HideIsabella. None marks a cut
// where only time passes.
constexpr Change kActs[] = {Change::ShowGirls,    Change::None,       Change::HideIsabella,
                            Change::ShowIsabella, Change::None,       Change::HideOlivia,
                            Change::HideBoy};

}  // namespace

ClassView::ClassView(engine::Context& ctx) : StoryScene(ctx, classViewSetup()) {}

void ClassView::buildStage()
{
    lockSprite = createSprite(this, "L2_Bg_1.png", center(), 0, 1.0f, 1.0f);
    createSprite(this, "L2_Bg_2.png", {681, 176}, 3, 1.0f, 1.0f);
    createSprite(this, "L2_Bg_3.png", {736, 110}, 5, 1.0f, 1.0f);

    // Seated, not walking in: the feet are below the canvas, the desks hide the rest.
    auto jacob = CharacterBoy::create(ctx());
    addChild(jacob, 4);
    jacob->createCharacter(1, 1);
    jacob->setScaleXY(-1.0f, 1.0f);
    jacob->setPosition({862, -426});
    boy = jacob.get();

    auto isabella = CharacterGirl1::create(ctx());
    addChild(isabella, 0);
    isabella->createCharacter(1, 2);
    isabella->setScaleXY(-0.45f, 0.45f);
    isabella->setPosition({479, -233});
    isabella->setVisible(false);
    girl1 = isabella.get();

    auto olivia = CharacterGirl2::create(ctx());
    addChild(olivia, 0);
    olivia->createCharacter(1, 1);
    olivia->setScaleXY(0.45f, 0.45f);
    olivia->setPosition({705, -233});
    olivia->setVisible(false);
    girl2 = olivia.get();
}

void ClassView::startOpening()
{
    // The first cut brings the girls in; it schedules the first row itself.
    scheduleOnce([this] { setAction(); }, 2.0f, "setAction");
}

void ClassView::setAction()
{
    auto black = engine::LayerColor::create(ctx(), {0, 0, 0, 255});
    addChild(black, 500, kCutTag);
    // Covers the screen whatever the compact squeeze.
    black->setScale(5.0f);
    // The layer is created opaque, so it has to be made clear before the fade in, or the screen
    // would jump to black.
    black->setOpacity(0);
    engine::Ref<ClassView> self(this);
    black->runAction(seq({fadeIn(kCutFade), call([self] {
                              self->changeAct(self->actionStep);
                              self->scheduleDialogue(kRowAfterBlack);
                              ++self->actionStep;
                          }),
                          fadeOut(kCutFade), removeSelf(true)}));
}

void ClassView::changeAct(int step)
{
    // A cut beyond the table changes nobody, but setAction still darkens the screen and schedules
    // the next row.
    if (step < 0 || std::size_t(step) >= std::size(kActs)) return;
    switch (kActs[std::size_t(step)]) {
    case Change::ShowGirls:
        girl1->setVisible(true);
        girl2->setVisible(true);
        break;
    case Change::None: break;
    case Change::HideIsabella: girl1->setVisible(false); break;
    case Change::ShowIsabella: girl1->setVisible(true); break;
    case Change::HideOlivia: girl2->setVisible(false); break;
    case Change::HideBoy: boy->setVisible(false); break;
    }
}

// The layer itself is the flag: the gate closes when setAction adds it and opens when removeSelf
// takes it away, one second later. Without that last step the level would stay deaf to taps.
bool ClassView::touchGateClosed() const { return childByTag(kCutTag) != nullptr; }

Puppet* ClassView::puppetFor(Who who) const
{
    switch (who) {
    case Who::Isabella: return girl1;
    case Who::Olivia: return girl2;
    case Who::Jacob: return boy;
    default: return nullptr;
    }
}

void ClassView::closingExpressions()
{
    girl1->happyFace(5.0f);
    // Isabella, alone on stage, keeps smiling on and off; the delays are drawn once.
    engine::Ref<CharacterGirl1> smiling(girl1);
    // With a fraction of 0.5 for both, the face turns normal after 1.5 seconds and happy 3.5
    // seconds later, a cycle of 5 seconds.
    const float untilNormal = 1 + float(randomFraction());
    const float untilHappy = 2 + 3 * float(randomFraction());
    textPopup->runAction(forever(seq({delay(untilNormal), call([smiling] { smiling->normalFace(); }),
                                      delay(untilHappy), call([smiling] { smiling->happyFace(5.0f); })})));
}

}  // namespace game
