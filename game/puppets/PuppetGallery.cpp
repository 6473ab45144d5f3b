/*
 * Sets out fourteen puppets in two rows of seven and leads them through an endless round of steps.
 * build creates the stage, the figures and the caption, then starts an action that calls nextStep
 * every 3 s. nextStep undoes what the previous step left behind, advances step_ and applies the
 * new step to the figures. The figures live on a stage node of their own, which zoomOn scales and
 * shifts for the close-ups.
 */
#include "game/puppets/PuppetGallery.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/LayerColor.h"
#include "game/puppets/CharacterBoy.h"
#include "game/puppets/CharacterGirl1.h"
#include "game/puppets/CharacterGirl2.h"
#include "game/puppets/CharacterGirl3.h"

namespace game {

using namespace engine::act;

namespace {

// Three characters in two outfits plus one in a single outfit: 3 * 2 + 1 = 7.
constexpr int kColumns = 7;
constexpr float kRowHeight = 330;
constexpr float kRowFeet[2] = {390, 24};
// Shorter than the 3 s step, so the faces return to neutral half a second before the next step
// begins.
constexpr float kExpressionSeconds = 2.5f;

enum class Show { Neutral, Thinking, Talking, Happy, Sad, Angry, Walking, Mirrored, CloseUp };

struct Step {
    const char* caption;
    Show show;
    // Close-ups: which quarter of the canvas fills the screen (column 0 or 1, row 0 top or 1).
    int column = 0, row = 0;
};

// The array order is the order of the round, and stepCount follows its size. The close-ups go
// through the quarters from top left to bottom right.
const Step kSteps[] = {
    {"neutral", Show::Neutral},
    {"thinking", Show::Thinking},
    {"talking", Show::Talking},
    {"happy", Show::Happy},
    {"sad (first two girls)", Show::Sad},
    {"angry (first two girls)", Show::Angry},
    {"walking", Show::Walking},
    {"mirrored", Show::Mirrored},
    {"close-up: talking and walking", Show::CloseUp, 0, 0},
    {"close-up: talking and walking", Show::CloseUp, 1, 0},
    {"close-up: talking and walking", Show::CloseUp, 0, 1},
    {"close-up: talking and walking", Show::CloseUp, 1, 1},
};

// How tall the figure stands at scale 1: the dress hangs above the feet by its anchor, the head on top.
float figureHeight(const Puppet& p)
{
    const engine::Sprite* dress = p.body();
    // An unbuilt puppet has no dress and no heads, so this return protects the head accesses below
    // as well as the caller's division.
    if (!dress || dress->contentSize().height <= 0) return kRowHeight;
    // The taller head counts, because the head swap shows both in turn and neither should outgrow
    // the row.
    const float headroom = std::max(p.head(1)->contentSize().height, p.head(2)->contentSize().height);
    // A dress 200 high with anchor y -0.5 reaches 200 * 1.5 = 300 above the feet; a head 100 high
    // makes it 400.
    return dress->contentSize().height * (1.0f - dress->anchorPoint().y) + headroom;
}

}  // namespace

engine::Ref<PuppetGallery> PuppetGallery::create(engine::Context& ctx)
{
    engine::Ref<PuppetGallery> gallery(new PuppetGallery(ctx));
    gallery->build();
    return gallery;
}

engine::Ref<engine::Scene> PuppetGallery::createScene(engine::Context& ctx)
{
    auto scene = engine::Scene::create(ctx, "PuppetGallery");
    scene->addChild(engine::LayerColor::create(ctx, {206, 214, 224, 255}));
    scene->addChild(create(ctx));
    return scene;
}

int PuppetGallery::stepCount() { return int(std::size(kSteps)); }

void PuppetGallery::build()
{
    // The caption is added to the gallery itself, not to this node, so it keeps its size and place
    // while the stage is zoomed.
    auto stage = engine::Node::create(context());
    addChild(stage, 1);
    stage_ = stage.get();
    for (int row = 0; row < 2; ++row) {
        const int variant = row + 1;
        // Outfits 1 and 2 fill columns 0 and 1 for the first girl, 2 and 3 for the second, and 5
        // and 6 for the boy. Column 4 is left for the girl with a single outfit.
        for (int outfit = 1; outfit <= 2; ++outfit) {
            auto isabella = CharacterGirl1::create(context());
            isabella->createCharacter(outfit, variant);
            addFigure(isabella, outfit == 1 ? "Girl1 school" : "Girl1 party", outfit - 1, row);
            auto olivia = CharacterGirl2::create(context());
            olivia->createCharacter(outfit, variant);
            addFigure(olivia, outfit == 1 ? "Girl2 school" : "Girl2 party", outfit + 1, row);
            auto jacob = CharacterBoy::create(context());
            jacob->createCharacter(outfit, variant);
            addFigure(jacob, outfit == 1 ? "Boy school" : "Boy party", outfit + 4, row);
        }
        auto sophia = CharacterGirl3::create(context());
        sophia->createCharacter(variant);
        addFigure(sophia, "Girl3 party", 4, row);
    }
    auto caption = engine::Label::createWithTTF(context(), "", "ARLRDBD.ttf", 26);
    caption->setAnchorPoint({0.5f, 1.0f});
    caption->setPosition(512, 760);
    caption->setTextColor({40, 40, 60, 255});
    addChild(caption, 10);
    caption_ = caption.get();
    // Started last, because nextStep uses caption_ and figures_. The call precedes the delay, so
    // the first step does not wait 3 s.
    runAction(forever(seq({call([this] { nextStep(); }), delay(kStepSeconds)})));
}

void PuppetGallery::addFigure(const engine::Ref<Puppet>& puppet, const std::string& name, int column, int row)
{
    const float columnWidth = 1024.0f / kColumns;
    // The 30 units held back leave a gap between the rows. A figure 400 high gets the scale 300 /
    // 400 = 0.75.
    const float scale = (kRowHeight - 30) / figureHeight(*puppet);
    puppet->setScaleXY(scale, scale);
    puppet->setPosition(columnWidth * (float(column) + 0.5f), kRowFeet[row] + 24);
    stage_->addChild(puppet, 1);
    auto label = engine::Label::createWithTTF(context(), name + (row == 0 ? ", head 1" : ", head 2"), "ARLRDBD.ttf", 13);
    label->setTextColor({40, 40, 60, 255});
    label->setPosition(columnWidth * (float(column) + 0.5f), kRowFeet[row] + 6);
    stage_->addChild(label, 2);
    // The scale is remembered so that the mirrored step can negate it and the following step can
    // restore it. The bare pointer relies on the puppet staying a child of the stage.
    figures_.push_back({puppet.get(), scale});
}

void PuppetGallery::nextStep()
{
    // step_ is -1 before the first step, when there is nothing to undo, so Neutral stands in for
    // the previous step.
    const Show previous = step_ < 0 ? Show::Neutral : kSteps[step_].show;
    // Starts at 0 from -1 and wraps from the last of the twelve steps, 11, back to 0.
    step_ = (step_ + 1) % stepCount();
    const Step& step = kSteps[step_];
    caption_->setString(std::string("puppets: ") + step.caption);
    zoomOn(step.show == Show::CloseUp, step.column, step.row);
    for (const Figure& f : figures_) {
        Puppet* p = f.puppet;
        if (previous == Show::Walking || previous == Show::CloseUp) p->stopWalking();
        if (previous == Show::Mirrored) p->setScaleXY(f.scale, f.scale);
        // sadFace and angryFace are called through these two classes only. For the other figures
        // both casts give null and those steps leave them unchanged.
        auto* isabella = dynamic_cast<CharacterGirl1*>(p);
        auto* olivia = dynamic_cast<CharacterGirl2*>(p);
        switch (step.show) {
        case Show::Neutral: p->normalFace(); break;
        case Show::Thinking: p->thinkingFace(kExpressionSeconds); break;
        case Show::Talking: p->talkingFace(kExpressionSeconds); break;
        case Show::Happy: p->happyFace(kExpressionSeconds); break;
        case Show::Sad:
            if (isabella) isabella->sadFace(kExpressionSeconds);
            if (olivia) olivia->sadFace(kExpressionSeconds);
            break;
        case Show::Angry:
            if (isabella) isabella->angryFace(kExpressionSeconds);
            if (olivia) olivia->angryFace(kExpressionSeconds);
            break;
        case Show::Walking: p->walking(); break;
        case Show::Mirrored: p->setScaleXY(-f.scale, f.scale); break;
        case Show::CloseUp:
            // Talking lasts the whole step here, not 2.5 s, so the face keeps moving from one
            // close-up to the next.
            p->talkingFace(kStepSeconds);
            p->walking();
            break;
        }
    }
}

void PuppetGallery::zoomOn(bool close, int column, int row)
{
    // The stage scales about its origin, the canvas's lower-left corner; the offset brings the
    // chosen quarter onto the screen.
    stage_->setScale(close ? 2.0f : 1.0f);
    // At scale 2 a quarter of 512 by 384 fills the 1024 by 768 canvas. The top right quarter
    // starts at (512, 384), which doubles to (1024, 768), so the offset (-1024, -768) brings it to
    // the origin.
    stage_->setPosition(close ? engine::Vec2{-1024.0f * float(column), row == 0 ? -768.0f : 0.0f} : engine::Vec2{0, 0});
}

}  // namespace game
