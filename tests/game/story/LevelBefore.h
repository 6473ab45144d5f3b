#pragma once
// A stand-in for the level before a level under test: it ends at once and waits on its
// next-level button, which leads to level Number + 1 as every level's does.
#include "game/story/StoryScene.h"

namespace testing_game {

template <int Number>
class LevelBefore : public game::StoryScene {
public:
    static constexpr game::ScriptRow kRows[] = {game::endingRow()};
    static engine::Ref<LevelBefore> create(engine::Context& ctx) { return createLayer<LevelBefore>(ctx); }
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx)
    {
        return createSceneWith<LevelBefore>(ctx, "LevelBefore");
    }
    explicit LevelBefore(engine::Context& ctx)
        : StoryScene(ctx, {.level = Number, .nextButtonAt = {91, 274.2f}, .spots = {}, .script = kRows})
    {
    }

protected:
    void buildStage() override {}
    void startOpening() override { scheduleDialogue(0.1f); }
    game::Puppet* puppetFor(game::Who) const override { return nullptr; }
};

}  // namespace testing_game
