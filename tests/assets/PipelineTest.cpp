/*
 * Runs the asset build as a child process on small source trees and checks its exit status,
 * messages, manifest, audio report and output files. A test fills root/src through write(), then
 * build() writes the voice table, runs the command and captures what it prints; manifest(),
 * bytes() and report() read the results from disk afterwards. What a build leaves under root stays
 * until the test ends, so a second build() shows what an incremental run redoes. SetUp() and
 * TearDown() remove the whole tree, so no test sees another's results.
 */
#include "assets/Manifest.h"
#include "assets/MixerDecoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace assets_test {
namespace {

namespace fs = std::filesystem;

// status is what pclose returns, a wait status and not the plain exit code, so the tests compare
// it with 0 only: an exit with 1 reads as 256 on Linux. It is -1 when the command could not be
// started.
struct BuildRun {
    int status = 0;
    std::string output;
};

// A scratch source tree and output folder for one run of the asset build.
class PipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time apart. An id can
        // come round again, so a tree left by a run that died is cleared first.
        root = fs::temp_directory_path() /
               ("asset-pipeline-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "src");
        write("voices/speakers.tsv", "Isabella\t4\t0.50\t1.0\t1.0\t1.0\t0.6\t0\n");
    }

    void TearDown() override { fs::remove_all(root); }

    // Replaces a file that is already there, which is how a test changes a source between two
    // builds.
    void write(const std::string& rel, const std::string& text) {
        const fs::path path = root / "src" / rel;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    static std::string box(int w, int h, const char* colour) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"><rect width=\"100%\" height=\"100%\" fill=\"" + colour + "\"/></svg>\n";
    }

    // The environment text goes in front of the command as shell assignments (NAME=value), so it
    // holds for this child and not for the test process. Standard error joins standard output,
    // because the tests look for errors and progress in one text. The quotes keep a path with
    // spaces in one piece, and leak detection is off so that a leak in an instrumented tool cannot
    // turn its exit status into a failure.
    BuildRun build(const std::string& voiceLines = "", const std::string& environment = "") {
        // The table is written anew on each call, so build() without lines means no voices, and a
        // voice has to be listed again to stay.
        std::ofstream(root / "voices.tsv") << voiceLines;
        const std::string command = environment + " ASAN_OPTIONS=detect_leaks=0 '" + HEARTSTRINGS_PYTHON + "' '" +
                                    HEARTSTRINGS_ASSET_BUILD + "' --src '" + (root / "src").string() + "' --out '" +
                                    (root / "out").string() + "' --svg2png '" + HEARTSTRINGS_SVG2PNG +
                                    "' --voices '" + (root / "voices.tsv").string() + "' --jobs 2 2>&1";
        BuildRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return {-1, "cannot start the asset build"};
        std::array<char, 512> chunk;
        while (std::fgets(chunk.data(), int(chunk.size()), pipe)) run.output += chunk.data();
        // Reached once the output is read to its end; closing the pipe earlier could kill a child
        // that is still writing and spoil the status.
        run.status = ::pclose(pipe);
        return run;
    }

    // Read from disk at each call, so it shows the latest build. A missing manifest gives an empty
    // map, and at() on it throws, which fails the test.
    std::map<std::string, ManifestEntry> manifest() const { return readManifest((root / "out").string()); }

    std::string bytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string report() const {
        std::ifstream in(root / "audio-report.tsv");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root;
};

// Writes one short tone as beep.wav, which the build turns into beep.mp3. The -R option makes sox
// repeat its random numbers, so each run gives the same samples, and check=True makes the
// generator fail when sox does.
const char* kSoundGenerator =
    "import subprocess, sys\n"
    "subprocess.run(['sox', '-R', '-n', '-r', '44100', '-c', '1', '-b', '16', sys.argv[1] + '/beep.wav',\n"
    "                'synth', '0.2', 'sine', '880', 'fade', 'q', '0.01', '0.2', '0.1'], check=True)\n";

// The six assets are Box.png, two Pair images from one generator, Spark.plist, beep.mp3 and the
// voice. Each later build changes a known part, and the printed count must match it exactly.
TEST_F(PipelineTest, BuildsEveryKindAndThenOnlyWhatChanged) {
    write("art/scenes/Box.svg", box(20, 10, "#f48a8f"));
    write("art/icons/gen_pair.py",
          "import sys\n"
          "for n in (1, 2):\n"
          "    open(f'{sys.argv[1]}/Pair_{n}.svg', 'w').write("
          "'<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"6\"><circle r=\"3\"/></svg>')\n");
    write("particles/Spark.plist", "<plist version=\"1.0\"><dict/></plist>\n");
    write("sounds/gen_beep.py", kSoundGenerator);

    const BuildRun first = build("Velmora 1.mp3\tIsabella\tHello there\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("6 of 6 assets to build"), std::string::npos) << first.output;
    const auto built = manifest();
    ASSERT_EQ(built.size(), 6u);
    EXPECT_EQ(built.at("Box.png").width, 20);
    EXPECT_EQ(built.at("Box.png").height, 10);
    EXPECT_EQ(built.at("Pair_2.png").kind, "image");
    EXPECT_EQ(built.at("beep.mp3").kind, "effect");
    EXPECT_EQ(built.at("Velmora 1.mp3").kind, "voice");
    EXPECT_EQ(built.at("Spark.plist").kind, "particle");

    // The table is written again with the same text, so a newer file time alone must not cause any
    // work.
    const BuildRun again = build("Velmora 1.mp3\tIsabella\tHello there\n");
    EXPECT_NE(again.output.find("0 of 6 assets to build"), std::string::npos) << again.output;

    write("art/scenes/Box.svg", box(24, 10, "#7cc6a2"));
    const BuildRun changed = build("Velmora 1.mp3\tIsabella\tHello again\n");
    EXPECT_NE(changed.output.find("2 of 6 assets to build"), std::string::npos) << changed.output;
    EXPECT_EQ(manifest().at("Box.png").width, 24);

    const BuildRun added = build("Velmora 1.mp3\tIsabella\tHello again\nVelmora 2.mp3\tIsabella\tGood night\n");
    EXPECT_NE(added.output.find("1 of 7 assets to build"), std::string::npos) << added.output;
    EXPECT_EQ(manifest().at("Velmora 2.mp3").kind, "voice");
}

TEST_F(PipelineTest, AGeneratorIsRerunWhenAHelperOfAFolderItUsesChanges) {
    // The cards draw the puppets with the characters' modules: a change there must reach them.
    const auto helper = [](int width) {
        return "WIDTH = " + std::to_string(width) + "\n";
    };
    write("art/characters/sizes.py", helper(8));
    write("art/ui/uses.txt", "../characters\n");
    // The generator reaches the helper by a relative path, so it counts on being run in its own
    // folder. Card.png is WIDTH wide, which lets the manifest show which version of the helper was
    // used.
    write("art/ui/gen_card.py",
          "import os, sys\n"
          "sys.path.insert(0, os.path.join('..', 'characters'))\n"
          "from sizes import WIDTH\n"
          "open(f'{sys.argv[1]}/Card.svg', 'w').write("
          "f'<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{WIDTH}\" height=\"6\"><circle r=\"3\"/></svg>')\n");
    const BuildRun first = build();
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(manifest().at("Card.png").width, 8);

    // Only the helper changes; gen_card.py and uses.txt stay as they were, so a width of 12 proves
    // that the generator ran again.
    write("art/characters/sizes.py", helper(12));
    const BuildRun changed = build();
    ASSERT_EQ(changed.status, 0) << changed.output;
    EXPECT_EQ(manifest().at("Card.png").width, 12);

    write("art/ui/uses.txt", "../nowhere\n");
    const BuildRun wrong = build();
    EXPECT_NE(wrong.status, 0);
    EXPECT_NE(wrong.output.find("../nowhere is not a folder"), std::string::npos) << wrong.output;
}

TEST_F(PipelineTest, AnImageWhoseDrawingIsCutByAnEdgeItMustKeepClearOfStopsTheBuild) {
    // A hand 20 wide in its image, drawn at x: at 10 it is whole, at 4 its left side is cut off.
    const auto hand = [](int x) {
        // The circle has a radius of 6: around 10 it spans 4 to 16 of the 20, around 4 it spans -2
        // to 10. The .whole.tsv row asks for the left and right edges (lr) to stay clear.
        return "import sys\n"
               "open(f'{sys.argv[1]}/Hand.svg', 'w').write('<svg xmlns=\"http://www.w3.org/2000/svg\" "
               "width=\"20\" height=\"20\"><circle cx=\"" + std::to_string(x) + "\" cy=\"10\" r=\"6\"/></svg>')\n"
               "open(f'{sys.argv[1]}/.whole.tsv', 'w').write('Hand.svg\\tlr\\n')\n";
    };
    write("art/gen_hand.py", hand(10));
    const BuildRun whole = build();
    ASSERT_EQ(whole.status, 0) << whole.output;
    EXPECT_EQ(manifest().at("Hand.png").width, 20);

    write("art/gen_hand.py", hand(4));
    const BuildRun cut = build();
    EXPECT_NE(cut.status, 0);
    EXPECT_NE(cut.output.find("gen_hand.py -> Hand.svg: the drawing is cut by the image's left edge"), std::string::npos)
        << cut.output;
    // The right edge is asked for too but has 10 to spare, so naming it would be a false alarm.
    EXPECT_EQ(cut.output.find("right edge"), std::string::npos) << cut.output;
}

TEST_F(PipelineTest, ARemovedSourceTakesItsOutputAlong) {
    write("art/Old.svg", box(4, 4, "#000"));
    write("art/Kept.svg", box(4, 4, "#000"));
    ASSERT_EQ(build().status, 0);
    fs::remove(root / "src/art/Old.svg");
    ASSERT_EQ(build().status, 0);
    EXPECT_EQ(manifest().count("Old.png"), 0u);
    EXPECT_FALSE(fs::exists(root / "out/Old.png"));
    EXPECT_TRUE(fs::exists(root / "out/Kept.png"));
}

TEST_F(PipelineTest, ASoundWinsOverAVoiceLineOfTheSameName) {
    write("sounds/gen_beep.py", kSoundGenerator);
    const BuildRun run = build("beep.mp3\tIsabella\thee hee\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(manifest().at("beep.mp3").kind, "effect");

    // Once the sound is gone, the very next build speaks the line in its place.
    write("sounds/gen_beep.py", "import sys\n");
    const BuildRun voiced = build("beep.mp3\tIsabella\thee hee\n");
    ASSERT_EQ(voiced.status, 0) << voiced.output;
    ASSERT_EQ(manifest().count("beep.mp3"), 1u) << voiced.output;
    EXPECT_EQ(manifest().at("beep.mp3").kind, "voice");
    // The sound's file had this same name, so clearing away the outdated sound must not delete the
    // voice that replaces it.
    EXPECT_TRUE(fs::exists(root / "out/beep.mp3"));
}

TEST_F(PipelineTest, BadSourcesStopTheBuildWithTheirNames) {
    const struct {
        const char* name;
        const char* file;
        const char* text;
        const char* voices;
        const char* message;
    } cases[] = {
        {"one name from two sources", "art/b/Same.svg", "", "", "\"Same.png\" is made by both"},
        {"unknown speaker", "art/Fine.svg", "", "Line.mp3\tNobody\tHi\n", "unknown speaker \"Nobody\""},
        {"voice file without .mp3", "art/Fine.svg", "", "Line.wav\tIsabella\tHi\n", "is not an .mp3 name"},
        {"failing generator", "art/gen_broken.py", "raise SystemExit('no luck')", "", "gen_broken.py failed"},
        {"edges that are not edges", "art/gen_edges.py",
         "import sys\nopen(sys.argv[1] + '/.whole.tsv', 'w').write('Hand.svg\\tsides\\n')", "",
         ".whole.tsv:1: expected NAME.svg<TAB>EDGES"},
    };
    for (const auto& c : cases) {
        // Clears the bad file of the case before, so that each message has one cause. Every case
        // gets art/a/Same.svg; in the first it meets art/b/Same.svg, and both would become
        // Same.png.
        fs::remove_all(root / "src/art");
        write("art/a/Same.svg", box(2, 2, "#000"));
        write(c.file, *c.text ? std::string(c.text) : box(2, 2, "#000"));
        const BuildRun run = build(c.voices);
        EXPECT_NE(run.status, 0) << c.name;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << ":\n" << run.output;
    }
}

// The time each voice must fit into comes as a fourth column. Five files say the same
// words, which take some length L unhurried: without a limit, with more room than
// they need, a little short, far short and hopelessly short.
TEST_F(PipelineTest, AVoiceIsSpedUpToFitItsTimeAndNoFurther) {
    const std::string words = "Hello there, how are you today?";
    const BuildRun plain = build("Free.mp3\tIsabella\t" + words + "\n");
    ASSERT_EQ(plain.status, 0) << plain.output;
    MixerDecoder mixer;
    ASSERT_EQ(mixer.error(), "");
    const double natural = mixer.seconds((root / "out/Free.mp3").string());
    ASSERT_GT(natural, 1.0);

    const struct {
        const char* file;
        double share;  // of the unhurried length; 0: no limit
    } cases[] = {{"Free.mp3", 0}, {"Roomy.mp3", 2.0}, {"Near.mp3", 0.9}, {"Far.mp3", 0.6}, {"Hopeless.mp3", 0.3}};
    // Limits are written in seconds: with a natural length of 2, Near.mp3 gets 1.800000 at a share
    // of 0.9, and Free.mp3 gets 0.000000, which means no limit. Only Near.mp3 follows nearShare,
    // so the other rows stay identical between the two tables.
    auto table = [&](double nearShare) {
        std::string text;
        for (const auto& c : cases) {
            const double share = std::string(c.file) == "Near.mp3" ? nearShare : c.share;
            text += std::string(c.file) + "\tIsabella\t" + words + "\t" + std::to_string(share * natural) + "\n";
        }
        return text;
    };
    const BuildRun run = build(table(0.9));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const auto& c : cases) {
        const double seconds = mixer.seconds((root / "out" / c.file).string());
        SCOPED_TRACE(c.file);
        // Free.mp3 has a share of 0 and would land in the last branch if it were not caught here.
        // Far.mp3 needs a speed of 1 / 0.6, about 1.67, which is within the bound of 1.85 below,
        // so it must fit; Hopeless.mp3 would need 3.33, so it must stay longer than its limit.
        if (c.share == 0 || c.share >= 1) {
            EXPECT_NEAR(seconds, natural, 0.01) << "sped up or slowed down without need";
        } else if (c.share > 0.5) {
            EXPECT_LE(seconds, c.share * natural);
            EXPECT_GT(seconds, c.share * natural - 0.15) << "sped up more than needed";
        } else {
            EXPECT_GT(seconds, c.share * natural);
            EXPECT_GT(seconds, natural / 1.85) << "sped up past what words bear";
        }
    }
    const std::string tooLong = "Hopeless.mp3: too long for its row";
    EXPECT_NE(run.output.find(tooLong), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Far.mp3: too long"), std::string::npos) << run.output;

    // A new limit rebuilds that voice only; a warning is said once, when its voice is
    // built, and stays in the report until its cause is gone.
    const BuildRun again = build(table(0.8));
    EXPECT_NE(again.output.find("1 of 5 assets to build"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find(tooLong), std::string::npos) << again.output;
    EXPECT_NE(report().find("too long for its row: Hopeless.mp3"), std::string::npos) << report();
    EXPECT_LE(mixer.seconds((root / "out/Near.mp3").string()), 0.8 * natural);
}

// The voices come out the same on every clean build, so that a build says nothing new
// unless something changed; and the recogniser's check lands in the report.
TEST_F(PipelineTest, TwoCleanBuildsMakeTheSameVoicesAndTheReportHearsThem) {
    const std::string lines = "Hello.mp3\tIsabella\tHello there, how are you today?\t3\n";
    ASSERT_EQ(build(lines).status, 0);
    const std::string first = bytes(root / "out/Hello.mp3");
    ASSERT_FALSE(first.empty());
    // Both go, so that the second build has nothing of the first to reuse and really speaks the
    // line again.
    fs::remove_all(root / "out");
    fs::remove_all(root / "out.cache");
    const BuildRun again = build(lines);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(bytes(root / "out/Hello.mp3"), first) << "the voice differs between two clean builds";
    const std::string text = report();
    EXPECT_NE(text.find("word error rate over all lines"), std::string::npos) << text;
    EXPECT_NE(text.find("\thello there how are you today"), std::string::npos) << text;
}

// Without festival no voice can be made: one error says so and what to install, however
// many voices wait.
TEST_F(PipelineTest, AMissingSynthesiserIsOneClearError) {
    const BuildRun run = build("One.mp3\tIsabella\tHello\nTwo.mp3\tIsabella\tBye\n",
                               "HEARTSTRINGS_FESTIVAL=festival-not-installed");
    EXPECT_NE(run.status, 0) << run.output;
    const std::string message = "cannot speak the voices: festival-not-installed missing";
    const auto at = run.output.find(message);
    EXPECT_NE(at, std::string::npos) << run.output;
    // If the message is missing, at + 1 wraps round to 0 and this search finds nothing either, so
    // only the check for its presence fails.
    EXPECT_EQ(run.output.find(message, at + 1), std::string::npos) << "said more than once:\n" << run.output;
    EXPECT_NE(run.output.find("tools/packages.txt"), std::string::npos) << run.output;
}

TEST_F(PipelineTest, AVoiceTimeMustBeANumber) {
    // Python turns -1 and nan into floating-point numbers without complaint, so catching a failed
    // conversion is not enough to refuse them. A time of 0 is valid and means no limit.
    for (const char* seconds : {"soon", "-1", "nan"}) {
        const BuildRun run = build(std::string("Line.mp3\tIsabella\tHi\t") + seconds + "\n");
        EXPECT_NE(run.status, 0) << seconds;
        EXPECT_NE(run.output.find("seconds must be a number"), std::string::npos) << seconds << ":\n" << run.output;
    }
}

}  // namespace
}  // namespace assets_test
