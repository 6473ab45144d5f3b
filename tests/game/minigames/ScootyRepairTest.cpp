/*
 * Plays the repair level with simulated touches on a virtual clock and reads the outcome from the
 * level's own nodes, the recorded sounds, the store and the host calls. The tasks unlock one
 * another in a fixed order: dust, scratches, tyre, opening the headlight, rebuilding it, switching
 * it on. A test of a later task therefore first plays the earlier ones through the fixture's
 * helpers. Those helpers return right after their last touch, while animations may still be
 * running, so the tests wait before they check where things have come to rest.
 */
#include "game/minigames/ScootyRepair.h"

#include <string>
#include <vector>

#include "engine/Store.h"
#include "game/minigames/ScootyRepairFixture.h"

namespace testing_game {
namespace {

namespace sr = game::scooty_repair;
using engine::Vec2;

// Short readers for progress, which the level keeps in its nodes: the opacity of a dust patch or
// of the flat tyre is the work still left, and the headlight layer's tag is the puzzle's stage.
// They go through level(), so they can be used only while this scene is the current one.
class ScootyRepairTest : public ScootyRepairFixture {
protected:
    int dustLeft(int i) const { return level()->dust[std::size_t(i)]->opacity(); }
    int tyre() const { return level()->flatTyre->opacity(); }
    int puzzle() const { return level()->headLightLayer->tag(); }
    int sparkles(const std::string& file) const { return audio_->count(file); }
};

// The puzzle exists from the start as a shrunken layer over the scooter's lamp, which is why its
// place and size are checked before any task is done.
TEST_F(ScootyRepairTest, StartsFromLevelSixsBrokenScooterWithTheSmallHeadlightOverItsOwn)
{
    game::ScootyRepair* l = start();
    EXPECT_EQ(l->scooter->position(), Vec2(263, 351));
    EXPECT_EQ(l->headLight->image(), "L6_ScootyHeadLight_2.png");
    EXPECT_EQ(tyre(), 255);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(dustLeft(i), 255);
    for (int i = 1; i <= 2; ++i) EXPECT_TRUE(l->scratches[std::size_t(i)]->isVisible());
    EXPECT_EQ(puzzle(), sr::NotReachable);
    // Scaled about the canvas centre: the puzzle's centre lands on the scooter's headlight.
    const engine::Rect box = l->headLightLayer->boundingBox();
    const Vec2 lamp = l->partInLayer(l->headLight);
    EXPECT_NEAR(box.midX(), lamp.x, 1.0);
    EXPECT_NEAR(box.midY(), lamp.y, 12.0);
    // The layer is as wide as the canvas, so at scale 0.258 it measures about 264.2.
    EXPECT_NEAR(box.size.width, 1024 * 0.258, 0.01);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(l->looseParts[std::size_t(i)]->position(), sr::kPartHome[i]);
        // A scale of 0 hides the copy that appears at a piece's home once the piece is placed.
        EXPECT_EQ(l->placedParts[std::size_t(i)]->scale(), 0.0f);
    }
    // Every tool waits off the canvas.
    for (int t = 1; t <= 3; ++t) EXPECT_GT(l->tools[std::size_t(t)]->boundingBox().minX(), 1152) << t;
    EXPECT_EQ(l->backButton->scale(), 0.0f);
}

// The first image is read before any time passes, so the list begins with the picture the level
// starts on and then shows one swap after each wait of 0.1 s.
TEST_F(ScootyRepairTest, TheFlameFlickersEveryTenthOfASecond)
{
    game::ScootyRepair* l = start();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(l->flame->image());
        wait(0.1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"L7_ScratchRemoverFire_2.png", "L7_ScratchRemoverFire_1.png",
                                              "L7_ScratchRemoverFire_2.png", "L7_ScratchRemoverFire_1.png"}));
}

TEST_F(ScootyRepairTest, TheDustRemoverFliesInAfterFiveSecondsAndCannotBeTakenBefore)
{
    game::ScootyRepair* l = start();
    // At 5.2 s the tool is still on its way, so a touch at its resting place must not take it.
    wait(5.2);
    down(sr::kToolRest);
    EXPECT_NE(l->tools[sr::DustRemover]->opacity(), sr::kHeld);
    up(sr::kToolRest);
    const double rest = waitUntil([&] { return toolAtRest(sr::DustRemover); });
    // waitUntil gives the time since the start and not since the call: 5 s of delay and 0.4 s of
    // flight, within one and a half frames.
    EXPECT_NEAR(rest, 5.4, 1.5 / 60);
    down(sr::kToolRest);
    EXPECT_EQ(l->tools[sr::DustRemover]->opacity(), sr::kHeld);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(l->hintMarkers[std::size_t(i)]->isVisible());
        EXPECT_EQ(l->hintMarkers[std::size_t(i)]->position(), dustAt(i));
    }
}

// Each hitting move takes 15 from the opacity, so 13 moves leave 255 - 195 = 60. One more step
// would leave 45, but the fourteenth move clears the patch outright, turns its marker transparent
// and plays the sparkle.
TEST_F(ScootyRepairTest, ADustPatchTakesFourteenHittingMoves)
{
    game::ScootyRepair* l = start();
    ASSERT_GE(waitUntil([&] { return toolAtRest(sr::DustRemover); }), 0);
    down(sr::kToolRest);
    // Patch 3 lies far enough from the others that the remover covers it alone.
    rub(dustAt(3), 13);
    EXPECT_EQ(dustLeft(3), 255 - 13 * 15);
    EXPECT_FALSE(l->hintMarkers[3]->isVisible());
    EXPECT_EQ(sparkles("Sparkle107.mp3"), 0);
    rub(dustAt(3), 1);
    EXPECT_EQ(dustLeft(3), 0);
    EXPECT_EQ(l->hintMarkers[3]->opacity(), 0);
    EXPECT_EQ(sparkles("Sparkle107.mp3"), 1);
    // Rubbing a patch that is already clean must not play the sparkle again.
    rub(dustAt(3), 5);
    EXPECT_EQ(sparkles("Sparkle107.mp3"), 1);
    EXPECT_EQ(l->tools[sr::DustRemover]->opacity(), sr::kHeld);
}

TEST_F(ScootyRepairTest, TheRubbingSoundWaitsForTheDoorToBeFree)
{
    start();
    ASSERT_GE(waitUntil([&] { return toolAtRest(sr::DustRemover); }), 0);
    down(sr::kToolRest);
    rub(dustAt(1), 13);  // 13 frames: 0.22 s, inside one 0.63 s gate
    EXPECT_EQ(audio_->count("cotton rub.mp3"), 1);
    // 0.7 s outlasts the gate, so the next hitting move sounds again. It is the patch's fourteenth
    // and last.
    wait(0.7);
    rub(dustAt(1), 1);
    EXPECT_EQ(audio_->count("cotton rub.mp3"), 2);
}

TEST_F(ScootyRepairTest, DroppingTheDustRemoverKeepsItsWorkAndHidesItsMarkers)
{
    game::ScootyRepair* l = start();
    ASSERT_GE(waitUntil([&] { return toolAtRest(sr::DustRemover); }), 0);
    down(sr::kToolRest);
    rub(dustAt(1), 4);
    // Lifted away from the patches; the tool has to fly home and get its full opacity back before
    // it counts as free again.
    up({600, 600});
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(l->hintMarkers[std::size_t(i)]->isVisible());
    ASSERT_GE(waitUntil([&] { return toolAtRest(sr::DustRemover) && l->tools[1]->opacity() == 255; }, 1), 0);
    EXPECT_EQ(dustLeft(1), 255 - 4 * 15);
}

// The finger stays down throughout, so the change of tools is set off by the last patch and not by
// lifting the finger.
TEST_F(ScootyRepairTest, TheLastPatchSendsTheDustRemoverAwayAndBringsTheScratchRemover)
{
    game::ScootyRepair* l = start();
    ASSERT_GE(waitUntil([&] { return toolAtRest(sr::DustRemover); }), 0);
    down(sr::kToolRest);
    for (int i = 1; i <= 4; ++i) rub(dustAt(i), 15);
    EXPECT_EQ(l->tools[sr::DustRemover]->opacity(), sr::kFinished);
    // The touch that finished is dropped for 0.4 s.
    move({900, 700});
    EXPECT_NE(l->tools[sr::DustRemover]->position(), Vec2(900, 700));
    wait(0.6);
    EXPECT_EQ(l->tools[sr::DustRemover]->position(), sr::kToolGone);
    EXPECT_TRUE(toolAtRest(sr::ScratchRemover));
    for (int i = 1; i <= 4; ++i) {
        // The markers are shared between the tasks. Clearing a patch made its marker transparent,
        // so it must be opaque again before the scratches, the pump and the headlight use it.
        EXPECT_EQ(l->hintMarkers[std::size_t(i)]->position(), game::GarageStage::kParked);
        EXPECT_EQ(l->hintMarkers[std::size_t(i)]->opacity(), 255);
    }
}

// The hit is tested at the flame's burning point. torchFor adds the distance from that point to
// the torch's position, so the finger is held beside the scratch while the flame is on it.
TEST_F(ScootyRepairTest, TheFlamePointBurnsAScratchAndTheBodyOfTheTorchDoesNot)
{
    game::ScootyRepair* l = start();
    wipeAllDust();
    ASSERT_GE(waitUntil([&] { return toolAtRest(sr::ScratchRemover); }), 0);
    down(sr::kToolRest);
    EXPECT_TRUE(l->hintMarkers[1]->isVisible() && l->hintMarkers[2]->isVisible());
    // The torch's body over the scratch: its flame is elsewhere.
    rub(scratchAt(1), 5);
    EXPECT_EQ(l->scratches[1]->opacity(), 255);
    rub(torchFor(scratchAt(1)), 3);
    EXPECT_EQ(l->scratches[1]->opacity(), 255 - 3 * 15);
    EXPECT_EQ(audio_->count("spray.mp3"), 1);
    // Dropped: the markers stay.
    up(torchFor(scratchAt(1)));
    EXPECT_TRUE(l->hintMarkers[2]->isVisible());
}

// The pump arrives and the torch leaves within 0.5 s, but the prompt is due only later and is seen
// here after 1.55 s in all. It is marker 1 again, moved from the scratch to the pump.
TEST_F(ScootyRepairTest, BothScratchesGoneBringTheAirPumpAndItsPrompt)
{
    game::ScootyRepair* l = start();
    wipeAllDust();
    burnBothScratches();
    EXPECT_EQ(l->tools[sr::ScratchRemover]->opacity(), sr::kFinished);
    wait(0.5);
    EXPECT_EQ(l->tools[sr::AirPump]->position(), sr::kPumpAt);
    EXPECT_EQ(l->tools[sr::ScratchRemover]->position(), sr::kToolGone);
    EXPECT_FALSE(l->hintMarkers[1]->isVisible());
    wait(1.05);
    EXPECT_TRUE(l->hintMarkers[1]->isVisible());
    EXPECT_EQ(l->hintMarkers[1]->position(), sr::kPumpPrompt);
}

TEST_F(ScootyRepairTest, EachTaskWaitsForTheOneBefore)
{
    game::ScootyRepair* l = start();
    // By now the dust remover has landed, so touches are being accepted and the taps below are
    // refused because of the order of the tasks.
    wait(6);
    // The pump's grip and the headlight before their turn.
    tapAt(pumpGrip());
    tapAt(sr::kHeadlightPrompt);
    EXPECT_EQ(tyre(), 255);
    EXPECT_EQ(puzzle(), sr::NotReachable);
    EXPECT_EQ(audio_->count("TapButton49.mp3"), 0);
    wipeAllDust();
    wait(1);
    tapAt(pumpGrip());
    tapAt(sr::kHeadlightPrompt);
    EXPECT_EQ(tyre(), 255);
    EXPECT_EQ(puzzle(), sr::NotReachable);
    burnBothScratches();
    wait(1);
    tapAt(sr::kHeadlightPrompt);
    EXPECT_EQ(puzzle(), sr::NotReachable);
    // The finished tools cannot be taken again, wherever they are.
    for (int t : {sr::DustRemover, sr::ScratchRemover}) EXPECT_EQ(l->tools[std::size_t(t)]->opacity(), sr::kFinished);
}

TEST_F(ScootyRepairTest, FiveStrokesAtMostOneASecondFillTheTyre)
{
    game::ScootyRepair* l = start();
    wipeAllDust();
    burnBothScratches();
    ASSERT_GE(waitUntil([&] { return l->hintMarkers[1]->isVisible(); }), 0);
    const Vec2 scooterBefore = l->scooter->position(), layerBefore = l->headLightLayer->position();
    // The torch plays the same sound, so the pump's strokes are counted as a difference.
    const int spraysBefore = audio_->count("spray.mp3");
    // Each stroke takes 50 from the flat tyre: 255, 205, 155, 105, 55. If the extra tap at 0.5 s
    // counted, the values would fall twice as fast.
    const int expected[] = {205, 155, 105, 55};
    for (int stroke = 0; stroke < 4; ++stroke) {
        tapAt(pumpGrip());
        EXPECT_FALSE(l->hintMarkers[1]->isVisible());
        // The hose is still pulsing: a second stroke now does nothing.
        wait(0.5);
        tapAt(pumpGrip());
        wait(0.2);
        EXPECT_EQ(tyre(), expected[stroke]) << stroke;
        EXPECT_TRUE(l->hintMarkers[1]->isVisible()) << stroke;
        EXPECT_EQ(puzzle(), sr::NotReachable);
        ASSERT_GE(waitUntil([&] { return l->pumpPipe->numberOfRunningActions() == 0; }), 0);
    }
    tapAt(pumpGrip());
    wait(0.7);
    // The fade of the last stroke ran on from 55.
    EXPECT_EQ(tyre(), 5);
    EXPECT_EQ(puzzle(), sr::ReadyToOpen);
    EXPECT_FALSE(l->hintMarkers[1]->isVisible());
    EXPECT_EQ(l->scooter->position(), scooterBefore + Vec2(0, 5));
    // The scooter rises by 5 on the full tyre, and the puzzle layer has to rise with it to stay
    // over the lamp.
    EXPECT_EQ(l->headLightLayer->position(), layerBefore + Vec2(0, 5));
    wait(1.0);
    EXPECT_EQ(l->tools[sr::AirPump]->position(), sr::kToolGone);
    EXPECT_EQ(l->hintMarkers[1]->position(), sr::kHeadlightPrompt);
    EXPECT_TRUE(l->hintMarkers[1]->isVisible());
    EXPECT_EQ(audio_->count("spray.mp3") - spraysBefore, 5);
}

// The zoom and the scattering run one after the other: at 0.5 s the layer fills the canvas with
// piece 1 still at home, and by 1.25 s the pieces lie at their scattered places.
TEST_F(ScootyRepairTest, OpeningTheHeadlightZoomsItToTheWholeCanvasAndScattersThePieces)
{
    game::ScootyRepair* l = start();
    wipeAllDust();
    burnBothScratches();
    pumpFiveTimes();
    ASSERT_GE(waitUntil([&] { return puzzle() == sr::ReadyToOpen && l->hintMarkers[1]->isVisible(); }), 0);
    tapAt(sr::kHeadlightPrompt);
    // The stage changes with the tap itself, before the zoom has run.
    EXPECT_EQ(puzzle(), sr::ZoomedIn);
    ASSERT_NE(l->dimmer, nullptr);
    EXPECT_EQ(l->dimmer->opacity(), 150);
    EXPECT_FALSE(l->hintMarkers[1]->isVisible());
    wait(0.5);
    EXPECT_EQ(l->headLightLayer->scale(), 1.0f);
    EXPECT_EQ(l->headLightLayer->position(), Vec2(0, 0));
    EXPECT_EQ(l->looseParts[1]->position(), sr::kPartHome[1]);
    wait(0.75);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(l->looseParts[std::size_t(i)]->position(), sr::kPartScatter[i]) << i;
    // A second tap on the open headlight changes nothing.
    tapAt({512, 384});
    EXPECT_EQ(puzzle(), sr::ZoomedIn);
}

// The fifth stroke makes the headlight ready at once, while its prompt comes later. The prompt has
// to look at the stage when it falls due, or it would appear over the open puzzle.
TEST_F(ScootyRepairTest, APromptThatComesAfterThePlayerHasMovedOnStaysAway)
{
    game::ScootyRepair* l = start();
    wipeAllDust();
    burnBothScratches();
    pumpFiveTimes();
    // Opened at once, before the prompt over the headlight is due.
    tapAt(sr::kHeadlightPrompt);
    ASSERT_EQ(puzzle(), sr::ZoomedIn);
    wait(2.0);
    EXPECT_FALSE(l->hintMarkers[1]->isVisible());
}

TEST_F(ScootyRepairTest, APieceDroppedBesideItsHomeFliesBackAndOneOnItSnaps)
{
    game::ScootyRepair* l = start();
    wipeAllDust();
    burnBothScratches();
    pumpFiveTimes();
    openHeadlight();
    engine::Sprite* piece = l->looseParts[6];
    // Piece 6's box reaches 73 units left of its centre: 100 units right of home misses.
    const Vec2 beside = sr::kPartHome[6] + Vec2(100 + sr::kSnapSquare, 0);
    down(sr::kPartScatter[6]);
    move(beside);
    up(beside);
    EXPECT_EQ(l->placedParts[6]->scale(), 0.0f);
    // The flight back ends at the scattered place, so the piece can be picked up there again by
    // placePart.
    wait(0.35);
    EXPECT_EQ(piece->position(), sr::kPartScatter[6]);
    placePart(6);
    EXPECT_EQ(l->placedParts[6]->scale(), 1.0f);
    EXPECT_FALSE(piece->isVisible());
    EXPECT_EQ(audio_->count("TapButton15.mp3"), 1);
    // A piece in place is not picked again.
    down(sr::kPartHome[6]);
    move({100, 100});
    up({100, 100});
    EXPECT_EQ(audio_->count("TapButton15.mp3"), 1);
    // Pieces are numbered from 1, so 0 means that none is held.
    EXPECT_EQ(l->selectedPart, 0);
}

TEST_F(ScootyRepairTest, APieceIsTakenOnlyOnceTheHeadlightHasFallenApartAndNotWhileItFliesBack)
{
    game::ScootyRepair* l = start();
    wipeAllDust();
    burnBothScratches();
    pumpFiveTimes();
    ASSERT_GE(waitUntil([&] { return puzzle() == sr::ReadyToOpen; }), 0);
    tapAt(sr::kHeadlightPrompt);
    // Zoomed in, the pieces still at home and about to scatter.
    wait(0.6);
    down(sr::kPartHome[6]);
    EXPECT_EQ(l->selectedPart, 0);
    up(sr::kPartHome[6]);
    ASSERT_GE(waitUntil([&] { return partsAtRest(); }), 0);
    down(sr::kPartScatter[6]);
    EXPECT_EQ(l->selectedPart, 6);
    up({300, 300});
    wait(0.1);
    // The touch lands where the piece is at that moment, so it is refused because the piece is
    // flying and not because the finger missed.
    down(l->looseParts[6]->position());
    EXPECT_EQ(l->selectedPart, 0);
    up({300, 300});
    wait(0.3);
    EXPECT_EQ(l->looseParts[6]->position(), sr::kPartScatter[6]);
}

// The seventh piece swaps the pictures at once, but the stage stays at ZoomedIn until the dimmer
// has gone 0.3 s later. In between, a tap must not count as switching on.
TEST_F(ScootyRepairTest, TheSeventhPieceRepairsTheHeadlightAndShrinksItBack)
{
    game::ScootyRepair* l = start();
    wipeAllDust();
    burnBothScratches();
    pumpFiveTimes();
    openHeadlight();
    for (int i = 1; i <= 6; ++i) placePart(i);
    EXPECT_EQ(l->headLight->image(), "L6_ScootyHeadLight_2.png");
    placePart(7);
    EXPECT_EQ(l->headLight->image(), "L6_ScootyHeadLight_1.png");
    EXPECT_EQ(l->headLightFrame->image(), "L7_HeadLight_2.png");
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(l->placedParts[std::size_t(i)]->scale(), 0.0f);
    // Tapping the headlight before it is rebuilt does not switch it on.
    tapAt({512, 384});
    EXPECT_EQ(puzzle(), sr::ZoomedIn);
    wait(0.3);
    EXPECT_EQ(puzzle(), sr::Rebuilt);
    EXPECT_EQ(l->dimmer, nullptr);
    wait(0.5);
    // The layer shrinks to 0.25 and not to the 0.258 it started with, and to a place of its own.
    EXPECT_EQ(l->headLightLayer->scale(), 0.25f);
    EXPECT_EQ(l->headLightLayer->position(), sr::kRebuiltAt);
    wait(1.0);
    EXPECT_TRUE(l->hintMarkers[1]->isVisible());
    EXPECT_EQ(l->hintMarkers[1]->position(), sr::kHeadlightPrompt);
}

TEST_F(ScootyRepairTest, AFullPlayWritesTheProgressOnceInOrderAndTheNextButtonLeadsOn)
{
    start();
    std::vector<std::string> writes;
    // Hooked up after start(), so writes made while the scene was being built are not in the list.
    store().onWrite = [&](const std::string& key, const engine::Store::Value&) { writes.push_back(key); };
    store().onFlush = [&] { writes.push_back("flush"); };
    playToTheEnd();
    game::ScootyRepair* l = level();
    EXPECT_EQ(puzzle(), sr::SwitchedOn);
    EXPECT_EQ(l->headLightFrame->image(), "L7_HeadLight_3.png");
    EXPECT_EQ(writes, (std::vector<std::string>{"whichLevel", "flush", "whichLastLevel", "flush"}));
    // whichLevel already names the next level, 8, while whichLastLevel names the one just
    // finished, 7.
    EXPECT_EQ(store().getInt("whichLevel", 0), 8);
    EXPECT_EQ(store().getInt("whichLastLevel", 0), 7);
    EXPECT_EQ(game::whichLevel, 8);
    EXPECT_EQ(host_->count("requestNewInterstitial"), 1);
    EXPECT_EQ(audio_->count("Sparkle104.mp3"), 1);
    // Another tap on the lit headlight ends nothing twice.
    tapAt(sr::kHeadlightPrompt);
    EXPECT_EQ(writes.size(), 4u);
    wait(0.3);
    EXPECT_GT(l->backButton->scale(), 0.85f);
    tapNode(l->backButton);
    // The second tap comes before the scene has changed and must not ask for another
    // advertisement.
    tapNode(l->backButton);
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    wait(2.0);
    EXPECT_EQ(sceneName(), "GoTogether") << "the next-level button leads into level 8";
}

// Until the end the button has scale 0. The tap uses canvas coordinates for its corner, (964,
// 708), and the wait afterwards gives a wrongly started scene change time to show.
TEST_F(ScootyRepairTest, TheNextButtonCannotBeHitBeforeTheEnd)
{
    game::ScootyRepair* l = start();
    wait(3);
    tap(1024 - 60, 768 - 60);
    wait(1.5);
    EXPECT_EQ(sceneName(), "ScootyRepair");
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 0);
    EXPECT_EQ(l->backButton->scale(), 0.0f);
}

TEST_F(ScootyRepairTest, MenuAndBackKeyLeaveForTheLevelScreenOnce)
{
    struct Case {
        const char* name;
        bool backKey;
    };
    for (const Case c : {Case{"menu", false}, Case{"back key", true}}) {
        game::ScootyRepair* l = start();
        int starts = 0;
        // Set after start(), so the repair level's own start is not counted and one leaving must
        // give exactly 1, however often the menu or the back key is pressed.
        director().onSceneStart = [&](engine::Scene&) { ++starts; };
        wait(2.5);
        if (c.backKey) {
            backKey();
            backKey();
        } else {
            tapNode(l->menuButton);
            tapNode(l->menuButton);
            backKey();
        }
        wait(2.0);
        EXPECT_EQ(sceneName(), "LevelScreen") << c.name;
        EXPECT_EQ(starts, 1) << c.name;
    }
}

// The fixture converts layer points to the screen through the level itself, so the same play works
// in the squeezed layout. The menu button's x of -70 in the layer comes to 512 + 0.8 * (-70 - 512)
// = 46.4 on the canvas, which brings it back into view.
TEST_F(ScootyRepairTest, OnACompactScreenTheToolsStillMeetTheirTargets)
{
    game::ScootyRepair* l = start(true);
    EXPECT_EQ(l->menuButton->position(), Vec2(60 - 130, 768 - 60));
    playToTheEnd();
    EXPECT_EQ(puzzle(), sr::SwitchedOn);
}

}  // namespace
}  // namespace testing_game
