#pragma once
// Level 8: Isabella and Olivia make up in front of the garage and ride off together to the
// restaurant on Olivia's scooter, its headlight on.
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/story/StoryScene.h"

namespace game {

class GoTogether : public StoryScene {
public:
    static engine::Ref<GoTogether> create(engine::Context& ctx) { return createLayer<GoTogether>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<GoTogether>(ctx, "GoTogether");
    }
    explicit GoTogether(engine::Context& ctx);
    std::string typeName() const override { return "GoTogether"; }

    // Olivia's scooter; replaced by the one they ride when the girls sit down.
    engine::Sprite* scooter = nullptr;
    // The beam of the ridden scooter's headlight, invisible until the ride.
    engine::Sprite* headlightBeam = nullptr;
    // Both girls are made anew, seated, on the ride layer.
    CharacterGirl1* girl1 = nullptr;
    CharacterGirl2* girl2 = nullptr;
    // setAction calls so far.
    int actionStep = 0;

    // First call: the girls sit down on the scooter; second: they ride away.
    void setAction() override;

protected:
    void buildStage() override;
    void startOpening() override;
    Puppet* puppetFor(Who who) const override;
    void lineFinished(int row) override;

private:
    void sitDown();
    void rideAway();
    void seatIsabella();
    void seatOlivia();
};

}  // namespace game
