#pragma once
// A review stage for the art and the joints: every puppet in each of its outfits, one row
// resting on head 1 and one on head 2, all going through the same round of expressions, a
// walk and a mirrored turn, with a caption naming what is on show.
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "game/puppets/Puppet.h"

namespace game {

class PuppetGallery : public engine::Layer {
public:
    static engine::Ref<PuppetGallery> create(engine::Context& ctx);
    static engine::Ref<engine::Scene> createScene(engine::Context& ctx);
    explicit PuppetGallery(engine::Context& ctx) : engine::Layer(ctx) {}
    std::string typeName() const override { return "PuppetGallery"; }

    // Seconds each step of the round lasts, and the number of steps.
    static constexpr float kStepSeconds = 3.0f;
    static int stepCount();
    // Shows the next step of the round on every puppet.
    void nextStep();

private:
    struct Figure {
        Puppet* puppet;
        float scale;
    };
    void build();
    // Close-ups show one quarter of the stage (column 0 left, row 0 top) at twice the size.
    void zoomOn(bool close, int column, int row);
    void addFigure(const engine::Ref<Puppet>& puppet, const std::string& name, int column, int row);

    std::vector<Figure> figures_;
    engine::Node* stage_ = nullptr;
    engine::Label* caption_ = nullptr;
    int step_ = -1;
};

}  // namespace game
