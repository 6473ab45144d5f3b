// The review stage: every puppet on show, going round the steps for as long as it runs.
#include <map>
#include <set>

#include "engine/Label.h"
#include "game/puppets/PuppetFixture.h"
#include "game/puppets/PuppetGallery.h"

namespace testing_game {
namespace {

// Runs the gallery scene and inspects it from outside, by walking the node tree for puppets and by
// following the caption from step to step.
class PuppetGalleryTest : public GameFixture {};

TEST_F(PuppetGalleryTest, ShowsEveryPuppetAndOutfitWithBothRestingHeads)
{
    makeRuntime();
    runScene(game::PuppetGallery::createScene(ctx()));
    std::map<std::string, int> restingOnHead2;
    int puppets = 0;
    std::function<void(engine::Node*)> count = [&](engine::Node* node) {
        if (auto* p = dynamic_cast<game::Puppet*>(node)) {
            ++puppets;
            restingOnHead2[p->typeName() + std::to_string(p->outfitNumber())] += p->head(2)->isVisible();
        }
        for (const auto& child : node->children()) count(child.get());
    };
    // Puppets begin with a one-second glance on the other head and then rest for at least five
    // seconds, so at 1.5 s the visible head is the resting one. Fourteen puppets over seven keys,
    // with one on head 2 for each key, leaves one on head 1.
    wait(1.5);
    count(director().runningScene());
    EXPECT_EQ(puppets, 14);
    EXPECT_EQ(restingOnHead2.size(), 7u);
    for (const auto& [who, n] : restingOnHead2) EXPECT_EQ(n, 1) << who;
}

TEST_F(PuppetGalleryTest, GoesRoundEveryStepAndStartsAgain)
{
    makeRuntime();
    runScene(game::PuppetGallery::createScene(ctx()));
    frames(1);
    auto* caption = dynamic_cast<engine::Label*>(find(director().runningScene(), [](engine::Node* n) {
        auto* label = dynamic_cast<engine::Label*>(n);
        return label && label->string().rfind("puppets: ", 0) == 0;
    }));
    ASSERT_NE(caption, nullptr);
    std::set<std::string> seen;
    EXPECT_EQ(caption->string(), "puppets: neutral");
    // The caption is read before the wait, so the first step is counted and the loop ends when the
    // round is back there.
    for (int step = 0; step < game::PuppetGallery::stepCount(); ++step) {
        seen.insert(caption->string());
        wait(game::PuppetGallery::kStepSeconds);
    }
    EXPECT_GE(seen.size(), 9u);
    EXPECT_EQ(caption->string(), "puppets: neutral");
}

}  // namespace
}  // namespace testing_game
