/*
 * Builds the garage scene's sprites, runs its hint markers and converts scooter points to layer
 * points. buildGarage must run first, because it stores the layer that buildScooter and
 * createHintMarkers attach their sprites to. The conversions also need the scooter to exist.
 */
#include "game/minigames/GarageStage.h"

#include <string>

namespace game {

using namespace engine::act;

void GarageStage::buildGarage(engine::Node* layer)
{
    layer_ = layer;
    const engine::Vec2 middle = designCenter(layer->context());
    createSprite(layer, "L4_Bg_1.png", middle, 0, 1.0f, 1.0f);
    // Door and garage share z 2, so creation order puts the garage in front; swapping these two
    // lines would uncover the door.
    door = createSprite(layer, "L6_Door_0.png", kDoorAt, 2, 1.0f, 1.0f);
    createSprite(layer, "L6_Bg.png", middle, 2, 1.0f, 1.0f);
}

void GarageStage::buildScooter(engine::Vec2 at, ScooterState state)
{
    const bool broken = state == ScooterState::Broken;
    // A whole scooter gets the damage sprites too, transparent or hidden, so a level can reveal
    // them later without creating anything.
    const std::uint8_t damage = broken ? 255 : 0;
    scooter = createSprite(layer_, "L6_Scooty.png", at, 7, 1.0f, 1.0f);
    headLight = createSprite(scooter, broken ? kHeadLightBroken : kHeadLightWhole, kHeadLightAt, 0, 1.0f, 1.0f);
    headLight->setTag(broken ? kBrokenTag : 0);
    flatTyre = createSprite(scooter, "L6_ScootyAirGone.png", kFlatTyreAt, 0, 1.0f, 1.0f);
    flatTyre->setOpacity(damage);
    for (int i = 1; i <= 2; ++i) {
        scratches[i] = createSprite(scooter, "L6_ScootyScratch_" + std::to_string(i) + ".png", kScratchAt[i], 0, 1.0f,
                                    1.0f);
        scratches[i]->setVisible(broken);
    }
    for (int i = 1; i <= 4; ++i) {
        dust[i] = createSprite(scooter, "L6_ScootyDust.png", kDustAt[i], 0, 1.0f, 1.0f);
        dust[i]->setOpacity(damage);
    }
}

void GarageStage::createHintMarkers(int z)
{
    for (int i = 1; i <= 4; ++i) {
        hintMarkers[i] = createSprite(layer_, "round.png", kParked, z, 1.0f, 1.0f);
        hintMarkers[i]->setVisible(false);
        // The pulse is started once and keeps running while a marker is parked; parking and
        // showing change just position, visibility and opacity.
        hintMarkers[i]->runAction(forever(seq({scaleTo(0.2, 1.1f), scaleTo(0.2, 1.0f)})));
    }
}

void GarageStage::parkHintMarker(int i, std::uint8_t opacity)
{
    hintMarkers[i]->setPosition(kParked);
    hintMarkers[i]->setVisible(false);
    hintMarkers[i]->setOpacity(opacity);
}

void GarageStage::showHintMarker(int i, engine::Vec2 at)
{
    hintMarkers[i]->setPosition(at);
    hintMarkers[i]->setVisible(true);
}

engine::Vec2 GarageStage::partInLayer(const engine::Node* part) const { return scooterToLayer(part->position()); }

engine::Vec2 GarageStage::scooterToLayer(engine::Vec2 point) const
{
    // Going through world space takes in the scooter's current position and scale, so convert
    // again after it moves.
    return layer_->convertToNodeSpace(scooter->convertToWorldSpace(point));
}

void GarageStage::bounce(engine::Sprite* button, std::function<void()> then)
{
    // From scale 1.0 the button goes to 0.9, 1.0, 0.95 and 1.0, so the callback runs after 0.55 s.
    const float s = button->scaleX();
    button->runAction(seq({scaleTo(0.2, s - 0.1f), scaleTo(0.15, s), scaleTo(0.1, s - 0.05f), scaleTo(0.1, s),
                           call(std::move(then))}));
}

}  // namespace game
