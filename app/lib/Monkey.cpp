#include "app/lib/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

#include "app/lib/HeadlessMode.h"
#include "app/lib/MonkeyWatch.h"
#include "app/lib/TraceFile.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/headless/TreeDump.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"

namespace heartstrings {

namespace {

using engine::Vec2;
using engine::headless::HeadlessRunner;
using engine::headless::ScriptCommand;
using engine::headless::Trace;
using Clock = std::chrono::steady_clock;
using Kind = ScriptCommand::Kind;

constexpr const char* kGameScenes[] = {
    "SplashScreen", "MainScreen",  "LevelScreen",    "FirstDay",     "ClassView",    "ChatView",      "GiftView",
    "MakeupSpa",    "ScootyBreaking", "ScootyRepair", "GoTogether",  "InRestaurant", "OutReataurant",
};

bool isGameScene(const std::string& name)
{
    return std::find(std::begin(kGameScenes), std::end(kGameScenes), name) != std::end(kGameScenes);
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Pictures the game captures are accepted and not drawn: pixels have tests of their own,
// and the monkey's time goes to the game's logic.
class BlankRenderer : public engine::Renderer {
public:
    bool savePng(const engine::DrawList&, int, int, const std::string&) override { return true; }
    void present(const engine::DrawList&) override {}
};

enum class Move { TapTarget, TapAnywhere, Drag, Motion, Wait, Back, OtherKey, Switch, Host, Warp, ToolStroke };

// The mini-games, where on the screen their tools lie and where they do their work: a tool
// stroke picks up something from the tray and rubs it about the work area, a frame a move,
// the way a player treats the girl.
struct WorkArea {
    const char* scene;
    engine::Rect tray, area;
};
constexpr WorkArea kWorkAreas[] = {
    {"MakeupSpa", {0, 0, 1024, 230}, {390, 280, 270, 460}},
};
constexpr int kToolStrokeShare = 15;

struct Weighted {
    Move move;
    int weight;
};

// The mix of events; the shares of the back key and of jumps come from the mood, which
// changes every kMoodEvents events, so that now and then the monkey stays long enough in a
// level to finish it.
constexpr Weighted kMix[] = {
    {Move::TapTarget, 34}, {Move::TapAnywhere, 10}, {Move::Drag, 12}, {Move::Motion, 8}, {Move::Wait, 20},
    {Move::Back, 0},       {Move::OtherKey, 1},     {Move::Switch, 3}, {Move::Host, 4},  {Move::Warp, 0},
    {Move::ToolStroke, 0},
};
// A patient monkey neither presses back nor jumps, and leaves the top strip alone, where the
// screens keep their way out.
struct Mood {
    int backShare;
    int warpShare;
    bool avoidTopStrip;
};
constexpr Mood kMoods[] = {{8, 1, false}, {2, 1, false}, {0, 0, true}};
constexpr long kMoodEvents = 1000;
constexpr float kTopStrip = 110;
// The mini-games' tools and what they work on: in such a scene half the drags take a tool
// that is on the screen to a spot of its work, the rest go from anywhere to anywhere.
struct ToolDrag {
    const char* scene;
    const char* tool;
    const char* onto;
};
constexpr ToolDrag kToolDrags[] = {
    {"ScootyBreaking", "L6_Hammer.png", "L6_Scooty.png"},
    {"ScootyBreaking", "L6_Pin.png", "L6_Scooty.png"},
    {"ScootyBreaking", "L6_DustBin.png", "L6_Scooty.png"},
    {"ScootyRepair", "L7_DustRemover.png", "L6_Scooty.png"},
    {"ScootyRepair", "L7_ScratchRemover.png", "L6_Scooty.png"},
};
// A long soak says how far it has come this often.
constexpr long kProgressEvents = 100000;

// Puppets are made of dozens of parts; the buttons, cards and tools of a screen are few. A
// part of a puppet is aimed at this many times less often.
constexpr int kPuppetPartWeight = 1;
constexpr int kScreenThingWeight = 8;

std::string format(const char* pattern, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0)
{
    char line[128];
    std::snprintf(line, sizeof line, pattern, a, b, c, d, e);
    return line;
}

// The command as the script line that would replay it.
std::string scriptLine(const ScriptCommand& c)
{
    const Vec2 p = c.point;
    switch (c.kind) {
    case Kind::Wait: return format("wait %.4f", c.seconds);
    case Kind::Tap: return format("tap %.1f %.1f", p.x, p.y);
    case Kind::Down: return format("down %.1f %.1f", p.x, p.y);
    case Kind::Move: return format("move %.1f %.1f", p.x, p.y);
    case Kind::Up: return format("up %.1f %.1f", p.x, p.y);
    case Kind::Cancel: return format("cancel %.1f %.1f", p.x, p.y);
    case Kind::Drag: return format("drag %.1f %.1f %.1f %.1f %.3f", p.x, p.y, c.to.x, c.to.y, c.seconds);
    case Kind::Key: return c.key == engine::KeyCode::Back ? "key back" : "key other";
    case Kind::Background: return "background";
    case Kind::Foreground: return "foreground";
    case Kind::Host: return "host " + c.method + format(" %g", c.value);
    case Kind::DumpTree: return "dump tree";
    case Kind::DumpStore: return "dump store";
    case Kind::Screenshot: return "screenshot " + c.file;
    }
    return "#";
}

std::string replayCommand(const Options& o)
{
    std::string command = "heartstrings --headless --monkey " + std::to_string(o.monkey) + " --seed " + std::to_string(o.seed);
    if (o.portrait) command += " --portrait";
    if (o.windowWidth > 0) command += " --window " + std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight);
    if (o.dataDirGiven) command += " --data-dir " + o.dataDir;
    return command;
}

class Monkey {
public:
    Monkey(const Options& options, const MonkeyLimits& limits, Trace& trace)
        : options_(options), limits_(limits), trace_(trace), random_(options.seed ^ 0x9e3779b97f4a7c15ULL),
          watch_(options.seed, replayCommand(options), limits.stuckSeconds)
    {
    }

    MonkeyReport run();

private:
    struct Event {
        std::vector<ScriptCommand> commands;
        int warpTo = 0;  // a level to jump to instead of commands
    };

    void launch();
    void drive(HeadlessRunner& runner);
    void hook(HeadlessRunner& runner);
    bool perform(HeadlessRunner& runner, const Event& event);
    bool warp(HeadlessRunner& runner, int level);
    void check(HeadlessRunner& runner);
    void fail(const std::string& why);

    Event nextEvent(HeadlessRunner& runner);
    // The first event of a mood: a patient one starts in a level of its own choosing, so that
    // every level, not only the first, is played to its end now and then.
    Event moodOpening(HeadlessRunner& runner);
    Move pickMove();
    struct Target {
        engine::Rect box;
        int weight;
    };
    void collectTargets(engine::Node& node, bool inPuppet, std::vector<Target>& out);
    const Target* pickTarget();
    // The highest point the monkey touches: in a patient mood, below the top strip.
    float top() const { return mood_.avoidTopStrip ? canvas_.height - kTopStrip : canvas_.height - 1; }
    Vec2 anywhere();
    Vec2 inside(const engine::Rect& box);
    Vec2 targetOrAnywhere(int targetPercent);
    static ScriptCommand& add(Event& e, Kind kind, Vec2 point = {});
    void addWait(Event& e, long frames);
    void addMotion(Event& e);
    // The finger leaves the screen at p, now and then by a cancel.
    void addLift(Event& e, Vec2 p);
    void addHost(Event& e);
    // A drag of one of the scene's tools onto its work; false when the scene has none to drag.
    bool addToolDrag(HeadlessRunner& runner, Event& e);
    void addToolStroke(Event& e);
    long randomFrames();

    std::uint32_t below(std::uint32_t n) { return n ? random_.next() % n : 0; }
    float between(float lo, float hi) { return random_.range(lo, hi); }
    bool chance(int percent) { return int(below(100)) < percent; }

    Options options_;
    MonkeyLimits limits_;
    Trace& trace_;
    engine::Random random_;
    MonkeyWatch watch_;
    MonkeyReport report_;
    engine::Size canvas_{1024, 768};
    std::vector<Target> targets_;
    int targetWeights_ = 0;
    // Where the running mini-game's tools lie and work, or none.
    std::optional<WorkArea> workArea_;
    Mood mood_ = kMoods[0];
    Clock::time_point frameStart_;
    std::string slowFrame_;
};

MonkeyReport Monkey::run()
{
    const auto start = Clock::now();
    // A trace that cannot be written stops every launch at once: the run ends instead.
    while (report_.events < options_.monkey && report_.fault.empty() && !trace_.failed()) launch();
    report_.realSeconds = secondsSince(start);
    report_.peakRssKb = peakRssKb();
    return report_;
}

void Monkey::launch()
{
    watch_.setLaunch(++report_.launches);
    watch_.record(report_.events, format("# launch %.0f", double(report_.launches)));
    // Every launch is a new process with a seed of its own.
    Options o = options_;
    o.seed = options_.seed + std::uint64_t(report_.launches - 1);
    o.seconds = -1;
    if (!options_.dataDirGiven) o.dataDir.clear();
    auto backends = standardBackends(trace_);
    backends.makeRenderer = [](const std::string&, int, int, engine::Log&) -> std::unique_ptr<engine::Renderer> {
        return std::make_unique<BlankRenderer>();
    };
    backends.problems = [this](engine::LogLevel, const std::string& text) { ++report_.problems[text]; };
    runGame(o, trace_, std::move(backends), [this](HeadlessRunner& runner) {
        hook(runner);
        drive(runner);
        report_.gameSeconds += runner.runtime().director().clock();
        return 0;
    });
    // A launch that is over leaves nothing behind: a node still alive is a leak.
    if (report_.fault.empty() && engine::Node::liveCount() != 0)
        fail(std::to_string(engine::Node::liveCount()) + " nodes are still alive after the launch ended");
}

void Monkey::hook(HeadlessRunner& runner)
{
    engine::Director& director = runner.runtime().director();
    auto traced = director.onSceneStart;
    director.onSceneStart = [this, traced](engine::Scene& scene) {
        if (traced) traced(scene);
        ++report_.scenes[scene.name()];
    };
    runner.beforeFrame = [this] {
        watch_.frameStarted();
        frameStart_ = Clock::now();
    };
    runner.afterFrame = [this, &director] {
        watch_.frameEnded();
        const double logic = secondsSince(frameStart_);
        report_.slowestFrameSeconds = std::max(report_.slowestFrameSeconds, logic);
        if (logic > limits_.hangSeconds && slowFrame_.empty())
            slowFrame_ = format("hang: frame %.0f took %.0f ms of real time", double(director.frame()), logic * 1000);
    };
    canvas_ = director.winSize();
    if (engine::Scene* first = director.runningScene()) ++report_.scenes[first->name()];
}

void Monkey::drive(HeadlessRunner& runner)
{
    check(runner);
    while (report_.events < options_.monkey && report_.fault.empty() && !runner.stopped()) {
        const long number = report_.events + 1;
        if (number % kMoodEvents == 1) {
            mood_ = kMoods[below(std::size(kMoods))];
            const std::string patient = mood_.avoidTopStrip ? ", patient" : "";
            watch_.record(number, format("# back-key share %.0f", mood_.backShare) + patient);
        }
        const Event event = number % kMoodEvents == 1 ? moodOpening(runner) : nextEvent(runner);
        if (event.warpTo) watch_.record(number, format("# warp to level %.0f", event.warpTo));
        for (const auto& c : event.commands) watch_.record(number, scriptLine(c));
        perform(runner, event);
        report_.events = number;
        check(runner);
        if (number % kProgressEvents == 0)
            std::fprintf(stderr, "monkey: %ld events, %ld launches, %ld live nodes\n", number, report_.launches,
                         engine::Node::liveCount());
    }
}

bool Monkey::perform(HeadlessRunner& runner, const Event& event)
{
    if (event.warpTo) return warp(runner, event.warpTo);
    for (const auto& command : event.commands)
        if (!runner.execute(command)) return false;
    return true;
}

// Enters a level the way the level screen does, whatever is open: it brings the monkey to
// every level without playing the ones before.
bool Monkey::warp(HeadlessRunner& runner, int level)
{
    engine::Context& ctx = runner.context();
    auto scene = game::createLevelScene(ctx, level);
    if (scene) {
        game::whichLevel = level;
        ctx.scenes().replaceScene(scene, 1.0f);
    }
    return runner.step();
}

void Monkey::fail(const std::string& why)
{
    report_.fault = why;
    watch_.report(why.c_str());
}

void Monkey::check(HeadlessRunner& runner)
{
    if (!slowFrame_.empty()) return fail(slowFrame_);
    engine::Director& director = runner.runtime().director();
    if (director.hasEnded()) return;  // the game left: the next launch starts
    engine::Scene* scene = director.runningScene();
    if (!scene) return fail("no scene is running");
    if (!isGameScene(scene->name())) return fail("the running scene \"" + scene->name() + "\" is not one of the game's");
    const engine::Store& store = runner.runtime().store();
    const int level = store.getInt("whichLevel", -1), last = store.getInt("whichLastLevel", -1);
    if (!(0 <= last && last <= level && level <= 11))
        return fail(format("stored progress out of order: whichLevel %.0f, whichLastLevel %.0f", level, last));
    const long nodes = engine::Node::liveCount();
    long actions = 0;
    std::vector<engine::Node*> stack{scene};
    while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        actions += n->numberOfRunningActions();
        for (const auto& child : n->children()) stack.push_back(child.get());
    }
    report_.peakNodes = std::max(report_.peakNodes, nodes);
    report_.peakActions = std::max(report_.peakActions, actions);
    if (nodes > limits_.maxNodes) return fail(format("%.0f live nodes (more than %.0f)", double(nodes), double(limits_.maxNodes)));
    if (actions > limits_.maxActions)
        return fail(format("%.0f running actions (more than %.0f)", double(actions), double(limits_.maxActions)));
}

Move Monkey::pickMove()
{
    auto weight = [this](const Weighted& w) {
        if (w.move == Move::ToolStroke) return workArea_ ? kToolStrokeShare : 0;
        return w.move == Move::Back ? mood_.backShare : w.move == Move::Warp ? mood_.warpShare : w.weight;
    };
    int total = 0;
    for (const auto& w : kMix) total += weight(w);
    int pick = int(below(std::uint32_t(total)));
    for (const auto& w : kMix) {
        pick -= weight(w);
        if (pick < 0) return w.move;
    }
    return Move::Wait;
}

// Every visible picture and text that lies at least partly on the canvas, except the ones
// covering most of it (backgrounds): the things a player aims at.
void Monkey::collectTargets(engine::Node& node, bool inPuppet, std::vector<Target>& out)
{
    if (!node.isVisible()) return;
    inPuppet = inPuppet || node.typeName().rfind("Character", 0) == 0;
    const bool picture = dynamic_cast<engine::Sprite*>(&node) || dynamic_cast<engine::Label*>(&node) ||
                         dynamic_cast<engine::ProgressTimer*>(&node);
    if (picture) {
        const engine::Rect box = engine::headless::TreeDump::worldBox(node);
        const engine::Rect canvas{0, 0, canvas_.width, canvas_.height};
        const float area = box.size.width * box.size.height;
        const bool allowed = !mood_.avoidTopStrip || box.midY() < canvas_.height - kTopStrip;
        if (allowed && area > 1 && area < 0.5f * canvas_.width * canvas_.height && box.intersectsRect(canvas))
            out.push_back({box, inPuppet ? kPuppetPartWeight : kScreenThingWeight});
    }
    for (const auto& child : node.children()) collectTargets(*child, inPuppet, out);
}

const Monkey::Target* Monkey::pickTarget()
{
    int pick = int(below(std::uint32_t(targetWeights_)));
    for (const auto& t : targets_) {
        pick -= t.weight;
        if (pick < 0) return &t;
    }
    return nullptr;
}

Vec2 Monkey::anywhere() { return {between(0, canvas_.width - 1), between(0, top())}; }

Vec2 Monkey::inside(const engine::Rect& box)
{
    const float x0 = std::max(0.0f, box.origin.x), y0 = std::max(0.0f, box.origin.y);
    const float x1 = std::min(canvas_.width - 1, box.origin.x + box.size.width);
    const float y1 = std::min(canvas_.height - 1, box.origin.y + box.size.height);
    if (chance(50)) return {std::round((x0 + x1) / 2), std::round((y0 + y1) / 2)};
    return {std::round(between(x0, std::max(x0, x1))), std::round(between(y0, std::max(y0, y1)))};
}

Vec2 Monkey::targetOrAnywhere(int targetPercent)
{
    const Target* target = targets_.empty() || !chance(targetPercent) ? nullptr : pickTarget();
    return target ? inside(target->box) : anywhere();
}

long Monkey::randomFrames()
{
    const int kind = int(below(100));
    if (kind < 50) return 1 + below(10);
    if (kind < 85) return 10 + below(110);
    return 120 + below(480);
}

void Monkey::addWait(Event& e, long frames) { add(e, Kind::Wait).seconds = double(frames) / 60.0; }

ScriptCommand& Monkey::add(Event& e, Kind kind, Vec2 point)
{
    ScriptCommand c;
    c.kind = kind;
    c.point = point;
    e.commands.push_back(c);
    return e.commands.back();
}

void Monkey::addMotion(Event& e)
{
    Vec2 p = targetOrAnywhere(60);
    add(e, Kind::Down, p);
    for (int i = 1 + int(below(8)); i > 0; --i) {
        const float reach = chance(50) ? 20.0f : std::max(canvas_.width, canvas_.height);
        p = {std::round(std::clamp(p.x + between(-reach, reach), 0.0f, canvas_.width - 1)),
             std::round(std::clamp(p.y + between(-reach, reach), 0.0f, top()))};
        add(e, Kind::Move, p);
        // Mostly quick strokes; now and then a tool is held still over something.
        if (chance(50)) addWait(e, 1 + below(chance(20) ? 90 : 5));
    }
    addLift(e, p);
}

void Monkey::addLift(Event& e, Vec2 p) { add(e, chance(85) ? Kind::Up : Kind::Cancel, p); }

void Monkey::addToolStroke(Event& e)
{
    const engine::Rect tray = workArea_->tray, area = workArea_->area;
    // Most strokes start on a picture lying on the tray: a tool, or what a tool lies on.
    std::vector<const Target*> onTray;
    for (const Target& t : targets_)
        if (tray.containsPoint({t.box.midX(), t.box.midY()})) onTray.push_back(&t);
    const bool fromTool = !onTray.empty() && chance(90);
    add(e, Kind::Down, fromTool ? inside(onTray[below(std::uint32_t(onTray.size()))]->box) : targetOrAnywhere(100));
    const float highest = std::min(area.maxY(), top());
    Vec2 p{between(area.minX(), area.maxX()), between(area.minY(), highest)};
    for (long moves = 10 + below(110); moves > 0; --moves) {
        p = {std::round(std::clamp(p.x + between(-25, 25), area.minX(), area.maxX())),
             std::round(std::clamp(p.y + between(-25, 25), area.minY(), highest))};
        add(e, Kind::Move, p);
        if (chance(10)) addWait(e, 1 + below(30));
    }
    addLift(e, p);
}

void Monkey::addHost(Event& e)
{
    ScriptCommand& c = add(e, Kind::Host);
    const int which = int(below(4));
    c.method = which < 2 ? "callScaleMyView" : which == 2 ? "callSetRewardedVideoClosed" : "callSetRewardedVideoCompleted";
    c.value = which < 2 ? (chance(50) ? 0.9f : std::round(between(0.5f, 1.0f) * 100) / 100) : float(below(2));
}

bool Monkey::addToolDrag(HeadlessRunner& runner, Event& e)
{
    engine::Scene* scene = runner.runtime().director().runningScene();
    if (!scene || scene->children().empty()) return false;
    // The tools lie on the screen layer itself (a puppet may hold a copy of one).
    auto onLayer = [&](const char* image, engine::Rect& box) {
        for (const auto& child : scene->children().front()->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (!sprite || !sprite->isVisible() || sprite->image() != image) continue;
            box = engine::headless::TreeDump::worldBox(*sprite);
            return box.intersectsRect({0, 0, canvas_.width, canvas_.height});
        }
        return false;
    };
    std::vector<std::pair<engine::Rect, engine::Rect>> drags;
    bool known = false;
    for (const ToolDrag& row : kToolDrags) {
        if (scene->name() != row.scene) continue;
        known = true;
        engine::Rect tool, onto;
        if (onLayer(row.tool, tool) && onLayer(row.onto, onto)) drags.emplace_back(tool, onto);
    }
    if (!known || !chance(50) || drags.empty()) return false;
    const auto& [tool, onto] = drags[below(std::uint32_t(drags.size()))];
    ScriptCommand& c = add(e, Kind::Drag, inside(tool));
    c.to = inside(onto);
    c.seconds = std::round(between(0.3f, 1.2f) * 1000) / 1000;
    return true;
}

Monkey::Event Monkey::nextEvent(HeadlessRunner& runner)
{
    targets_.clear();
    workArea_.reset();
    if (engine::Scene* scene = runner.runtime().director().runningScene()) {
        collectTargets(*scene, false, targets_);
        for (const WorkArea& w : kWorkAreas)
            if (scene->name() == w.scene) workArea_ = w;
    }
    targetWeights_ = 0;
    for (const auto& t : targets_) targetWeights_ += t.weight;
    Event e;
    switch (pickMove()) {
    case Move::TapTarget: {
        // Now and then the same spot is mashed.
        const Vec2 p = targetOrAnywhere(100);
        for (int taps = chance(80) ? 1 : 2 + int(below(3)); taps > 0; --taps) add(e, Kind::Tap, p);
        break;
    }
    case Move::TapAnywhere: add(e, Kind::Tap, anywhere()); break;
    case Move::Drag: {
        if (addToolDrag(runner, e)) break;
        ScriptCommand& c = add(e, Kind::Drag, targetOrAnywhere(60));
        c.to = targetOrAnywhere(50);
        c.seconds = std::round(between(0.02f, 1.5f) * 1000) / 1000;
        break;
    }
    case Move::Motion: addMotion(e); break;
    case Move::Wait: addWait(e, randomFrames()); break;
    case Move::Back: add(e, Kind::Key).key = engine::KeyCode::Back; break;
    case Move::OtherKey: add(e, Kind::Key).key = engine::KeyCode::Other; break;
    case Move::Switch:
        add(e, Kind::Background);
        addWait(e, below(90));
        if (chance(30)) add(e, Kind::Tap, anywhere());
        add(e, Kind::Foreground);
        break;
    case Move::Host: addHost(e); break;
    case Move::ToolStroke: addToolStroke(e); break;
    case Move::Warp:
        if (runner.runtime().director().isInTransition()) addWait(e, 1);
        else e.warpTo = 1 + int(below(10));
        break;
    }
    return e;
}

Monkey::Event Monkey::moodOpening(HeadlessRunner& runner)
{
    engine::Director& director = runner.runtime().director();
    if (!mood_.avoidTopStrip || director.hasEnded() || director.isInTransition()) return nextEvent(runner);
    Event e;
    e.warpTo = 1 + int(below(10));
    return e;
}

// One monkey run on the trace; the trace's own failure goes into the report.
MonkeyReport runOnTrace(const Options& options, const MonkeyLimits& limits, Trace& trace)
{
    MonkeyReport report;
    {
        Monkey monkey(options, limits, trace);
        report = monkey.run();
    }
    trace.exit(report.fault.empty() ? 0 : 1);
    report.traceFailure = trace.failure();
    trace.close();
    return report;
}

}  // namespace

MonkeyLimits monkeyLimitsFromEnvironment()
{
    MonkeyLimits limits;
    if (const char* ms = std::getenv("HEARTSTRINGS_MONKEY_HANG_MS"); ms && std::atof(ms) > 0)
        limits.hangSeconds = std::atof(ms) / 1000.0;
    return limits;
}

MonkeyReport runMonkeyEvents(const Options& options, const MonkeyLimits& limits)
{
    TraceFile file;
    if (std::string why = file.open(options.trace); !why.empty()) {
        MonkeyReport report;
        report.traceFailure = std::move(why);
        return report;
    }
    Trace trace = file.trace();
    return runOnTrace(options, limits, trace);
}

void printMonkeyReport(const MonkeyReport& r, std::uint64_t seed, std::ostream& out)
{
    out << "monkey: seed " << seed << ": " << r.events << " events survived over " << r.launches << " launches"
        << (r.fault.empty() ? "" : ", then: " + r.fault) << "\n";
    out << "monkey: scenes visited (" << r.scenes.size() << "):";
    for (const auto& [name, count] : r.scenes) out << " " << name << " " << count;
    out << "\n";
    out << "monkey: peak " << r.peakNodes << " live nodes, " << r.peakActions << " running actions, "
        << format("%.1f MB", r.peakRssKb / 1024.0) << " resident memory\n";
    out << format("monkey: %.0f s of game time in %.1f s of real time; slowest frame %.1f ms\n", r.gameSeconds,
                  r.realSeconds, r.slowestFrameSeconds * 1000);
    if (r.problems.empty()) return;
    out << "monkey: " << r.problems.size() << " distinct warnings and errors of the game:\n";
    int shown = 0;
    for (const auto& [text, count] : r.problems) {
        if (++shown > 12) {
            out << "  ...\n";
            break;
        }
        out << "  " << count << "x " << text << "\n";
    }
}

int runMonkey(const Options& options)
{
    // A trace that cannot be made is bad input: nothing runs.
    TraceFile file;
    if (const std::string why = file.open(options.trace); !why.empty()) {
        std::fprintf(stderr, "heartstrings: %s\n", why.c_str());
        return 2;
    }
    Trace trace = file.trace();
    const MonkeyReport report = runOnTrace(options, monkeyLimitsFromEnvironment(), trace);
    printMonkeyReport(report, options.seed, options.trace == "-" ? std::cerr : std::cout);
    if (!report.fault.empty()) return 1;
    if (!report.traceFailure.empty()) {
        std::fprintf(stderr, "heartstrings: %s\n", report.traceFailure.c_str());
        return 2;
    }
    return 0;
}

}  // namespace heartstrings
