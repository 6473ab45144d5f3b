// Capturing a node into an offscreen target and saving it through the renderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using namespace engine;

// What one savePng call received, copied so that it outlives the draw list.
struct Saved {
    std::vector<Vertex> vertices;
    int width = 0, height = 0;
    std::string path;
};

// Stands in for a real renderer: it records each save and reports success without writing a file,
// so the tests can look at the geometry itself.
class KeepingRenderer : public Renderer {
public:
    explicit KeepingRenderer(std::vector<Saved>& saved) : saved_(saved) {}
    bool savePng(const DrawList& list, int width, int height, const std::string& path) override
    {
        saved_.push_back({list.vertices(), width, height, path});
        return true;
    }
    void present(const DrawList&) override {}

private:
    std::vector<Saved>& saved_;
};

class Capture : public EngineFixture {
protected:
    // The renderer is created while the base class is being constructed, before any member of
    // Capture exists. A function-local static is ready by then, and the tests can still reach it
    // afterwards.
    static std::vector<Saved>& store()
    {
        static std::vector<Saved> saved;
        return saved;
    }
    Capture()
        : EngineFixture(RuntimeOptions{}, [] { return std::make_unique<KeepingRenderer>(store()); })
    {
        // The static outlives each test, so saves from an earlier one have to be dropped here.
        store().clear();
    }
};

TEST_F(Capture, DrawsTheNodeFromTheCanvasOriginWithoutWhatIsHidden)
{
    auto layer = Layer::create(context());
    scene->addChild(layer);
    layer->setScaleX(0.8f);
    auto shown = LayerColor::create(context(), {10, 0, 0, 255}, {100, 50});
    auto button = LayerColor::create(context(), {20, 0, 0, 255}, {10, 10});
    layer->addChild(shown);
    layer->addChild(button);

    auto target = RenderTexture::create(context(), 1024, 768);
    button->setVisible(false);
    const float sx = layer->scaleX();
    // Sets both axes, so the 0.8 squeeze in x does not reach the capture. Scale and visibility are
    // changed before begin and put back only after end, because visitNode draws the node as it
    // stands at that moment.
    layer->setScale(1.0f);
    target->begin();
    target->visitNode(*layer);
    target->end();
    layer->setScaleX(sx);
    button->setVisible(true);
    ASSERT_TRUE(target->saveToFile(context().files.writable("saveImage.png")));

    ASSERT_EQ(store().size(), 1u);
    const Saved& s = store()[0];
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.height, 768);
    EXPECT_EQ(s.path, "saveImage.png");
    // Six vertices are the two triangles of one rectangle, so the hidden button added none.
    ASSERT_EQ(s.vertices.size(), 6u);
    float maxX = 0;
    for (const Vertex& v : s.vertices) {
        EXPECT_EQ(v.color.r, 10);
        maxX = std::max(maxX, v.x);
    }
    // With the 0.8 scale still applied, the 100 wide block would span only 80.
    EXPECT_EQ(maxX, 100) << "captured unsqueezed";
    EXPECT_TRUE(button->isVisible());
}

// Runs on the plain fixture without KeepingRenderer; here the save fails, and saveToFile has to
// pass that on as false and log one error.
TEST_F(EngineFixture, SavingWithoutPixelsIsAnErrorNamingTheFile)
{
    auto target = RenderTexture::create(context(), 16, 16);
    target->begin();
    target->visitNode(*scene);
    target->end();
    EXPECT_FALSE(target->saveToFile("shot.png"));
    EXPECT_EQ(logged(LogLevel::Error, {"shot.png"}).size(), 1u);
}

}  // namespace
}  // namespace engine_test
