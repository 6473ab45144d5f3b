// Level 5's phases: the gift box, the girl turning dirty, the tools brought in and taken out
// phase by phase, and the end of the level.
#include <string>

#include "engine/Actions.h"
#include "game/minigames/MakeupSpa.h"

namespace game {

using namespace engine::act;
using namespace makeup;

namespace {

I slideAction() { return easeElasticIn(moveBy(kSlideSeconds, kSlide), kSlidePeriod); }

}  // namespace

void MakeupSpa::slide(TrayItem item) { trayItem(item)->runAction(slideAction()); }

void MakeupSpa::schedulePhase(int n)
{
    scheduleOnce([this, n] { setAction(n); }, kPhaseDelay, "action" + std::to_string(n));
}

void MakeupSpa::setAction(int n)
{
    background->runAction(delay(kPhaseLock));
    if (n < 1 || n > 8) return;
    const PhaseSlides& slides = kPhaseSlides[n];
    for (TrayItem item : slides.out) slide(item);
    for (TrayItem item : slides.in) slide(item);
    for (TrayItem item : slides.dimmed) trayItem(item)->setOpacity(kUsedUp);
    switch (n) {
    // The fade from 254 to 255 shows nothing; what matters is that the box takes taps only
    // once the whole second has passed, so it reaches 255 at the end and not on the way.
    case 1: giftBox->runAction(seq({slideAction(), delay(1.0), fadeTo(0, 255)})); break;
    case 2: openGiftBox(); break;
    case 3: turnDirty(); break;
    case 8: endLevel(); break;
    default: break;
    }
}

void MakeupSpa::openGiftBox()
{
    background->runAction(delay(kGiftLock));
    for (TrayItem item : kCreamAndSpray) {
        engine::Sprite* sprite = trayItem(item);
        sprite->setOpacity(0);
        sprite->setPosition(sprite->position() + kSlide);
    }
    giftBox->runAction(seq({delay(2.0), slideAction()}));
    giftLid->runAction(spawn({jumpBy(1.0, {-150, -1500}, 500, 1), rotateBy(1.0, -360)}));

    // The three small tools in the box jump out to their places on the tray and become the
    // real ones there; the cream and the spray can then be used in either order.
    engine::Ref<MakeupSpa> self(this);
    const auto& inBox = giftBox->children();
    for (std::size_t k = 0; k < std::size(kCreamAndSpray); ++k) {
        engine::Sprite* real = trayItem(kCreamAndSpray[k]);
        const engine::Vec2 target = giftBox->convertToNodeSpace(convertToWorldSpace(real->position()));
        engine::Ref<engine::Sprite> arrived(real);
        const bool sparkles = !kCreamAndSpray[k].extra;
        auto land = call([self, arrived, sparkles] {
            if (sparkles) self->toolSparkle(arrived->position());
            arrived->setOpacity(kAvailable);
        });
        inBox[k]->runAction(seq({delay(1.0), spawn({jumpTo(1.0, target, 300, 1), scaleTo(1.0, 1.0f)}), land,
                                 fadeOut(0)}));
    }
}

void MakeupSpa::turnDirty()
{
    facialDirty->runAction(fadeIn(2.0));
    hairDirty->runAction(fadeIn(2.0));
    engine::Ref<MakeupSpa> self(this);
    hair->runAction(seq({delay(1.0), fadeOut(1.0), call([self] {
                             self->girlBody->stopAllActions();
                             self->Crying();
                             self->setAction(4);
                         })}));
}

void MakeupSpa::endLevel()
{
    girlBody->stopAllActions();
    startIdleLoop(false);
    finishLevel();
}

}  // namespace game
