#pragma once
// Puppets standing on an empty running scene, on the virtual clock.
#include <string>

#include "engine/Scene.h"
#include "game/GameFixture.h"
#include "game/puppets/CharacterBoy.h"
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/puppets/CharacterGirl3.h"

namespace testing_game {

enum class Who { Girl1, Girl2, Girl3, Boy };

inline const char* nameOf(Who who)
{
    switch (who) {
    case Who::Girl1: return "Girl1";
    case Who::Girl2: return "Girl2";
    case Who::Girl3: return "Girl3";
    case Who::Boy: break;
    }
    return "Boy";
}

class PuppetFixture : public GameFixture {
protected:
    void SetUp() override
    {
        makeRuntime();
        stage_ = engine::Scene::create(ctx(), "PuppetStage");
        runScene(stage_);
    }

    // A fresh runtime and stage; the old stage goes first, while its runtime still exists.
    void restart()
    {
        stage_ = nullptr;
        runtime_.reset();
        SetUp();
    }

    // A puppet as the scenes make one: factory, createCharacter, then on to the stage.
    game::Puppet* make(Who who, int outfit, int faceVariant)
    {
        engine::Ref<game::Puppet> puppet;
        switch (who) {
        case Who::Girl1: {
            auto g = game::CharacterGirl1::create(ctx());
            g->createCharacter(outfit, faceVariant);
            puppet = g;
            break;
        }
        case Who::Girl2: {
            auto g = game::CharacterGirl2::create(ctx());
            g->createCharacter(outfit, faceVariant);
            puppet = g;
            break;
        }
        case Who::Girl3: {
            auto g = game::CharacterGirl3::create(ctx());
            g->createCharacter(faceVariant);
            puppet = g;
            break;
        }
        case Who::Boy: {
            auto b = game::CharacterBoy::create(ctx());
            b->createCharacter(outfit, faceVariant);
            puppet = b;
            break;
        }
        }
        stage_->addChild(puppet);
        return puppet.get();
    }

    // Frames are counted from here, so a test can go to exact moments after a call.
    void markTime() { mark_ = director().frame(); }
    // Steps whole frames until `seconds` have passed since markTime.
    void at(double seconds)
    {
        const long target = std::lround(seconds * 60.0);
        while (long(director().frame() - mark_) < target) frames(1);
    }

    static std::string neutralImage(Who who, int head)
    {
        const std::string p = std::string(nameOf(who)) + "_" + std::to_string(head) + "_";
        return who == Who::Boy ? p + "Thinking.png" : p + "Normal_1.png";
    }
    // Both overlays show the neutral face: the girls' neutral image at scale 1, the boy's hidden overlay.
    static bool isNeutral(Who who, const game::Puppet* puppet)
    {
        for (int n = 1; n <= 2; ++n) {
            const engine::Sprite* overlay = puppet->expressionOverlay(n);
            if (overlay->image() != neutralImage(who, n)) return false;
            if (who == Who::Boy ? overlay->opacity() != 0 : overlay->scaleX() != 1.0f || overlay->scaleY() != 1.0f)
                return false;
        }
        return true;
    }

    engine::Ref<engine::Scene> stage_;
    std::uint64_t mark_ = 0;
};

}  // namespace testing_game
