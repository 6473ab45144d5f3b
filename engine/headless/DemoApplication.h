#pragma once
// The runner's own small scene, for trying the runner end to end without the game: a few
// coloured pieces that move for ever and a button. Tapping the button logs "demo button N",
// stores the count and plays a pulse; the back key ends the run with status 0.
#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine::headless {

class DemoApplication : public Application {
public:
    explicit DemoApplication(Context& ctx) : ctx_(ctx) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Where the button lies on the canvas.
    static constexpr Rect kButton{392, 100, 240, 90};

private:
    void addPieces(Node& scene);
    void addButton(Node& scene);
    void addListeners(Node& scene);

    Context& ctx_;
    Node* button_ = nullptr;
    int taps_ = 0;
};

}  // namespace engine::headless
