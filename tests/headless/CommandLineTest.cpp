// The built program's command line, run as a user would: bad input stops it before anything
// runs, and a script on standard input is played line by line as it arrives.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL_image.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string binary()
{
    // getenv returns null when the variable is not set, and a string cannot be built from null, so
    // that case becomes an empty path. The fixture takes the empty path as its sign to skip.
    const char* bin = std::getenv("HEARTSTRINGS_BIN");
    return bin ? bin : "";
}

// The program with its standard streams on pipes.
class Program {
public:
    // stdinFrom: a path to read standard input from instead of the pipe. fileSizeLimit: the
    // most bytes a file may grow to, as on a nearly full disk (writes past it fail).
    explicit Program(std::vector<std::string> args, const char* stdinFrom = nullptr, long fileSizeLimit = -1)
    {
        // A sanitizer's quarantine of freed memory would hide what the program itself holds.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Put together before the fork and appended after whatever options the environment already
        // holds, so those stay in force. It has to be a named string that lives until execv,
        // because putenv keeps the pointer it is given instead of copying the text.
        std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":quarantine_size_mb=1";
        int in[2], out[2], err[2];
        if (pipe(in) || pipe(out) || pipe(err)) return;
        pid_ = fork();
        if (pid_ == 0) {
            if (fileSizeLimit >= 0) {
                // The default action of SIGXFSZ kills the process at the first write past the
                // limit. Ignored, it lets that write fail with an error the program can report.
                // Both the ignored signal and the limit carry over execv, so they are set here in
                // the child and leave the test process as it was.
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            // Opening a directory such as "/" for reading succeeds and only a later read fails,
            // which is how a test gets a standard input that exists but cannot be read.
            dup2(stdinFrom ? open(stdinFrom, O_RDONLY) : in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            // Streams 0 to 2 now have their own copies, so the originals go. The write end of the
            // input pipe matters most: a child still holding it would be a writer to its own
            // standard input and would never see its end.
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            std::vector<char*> argv{binary().data()};
            // argv holds bare pointers into strings, so the path needs a string that still exists
            // when execv reads it.
            static std::string bin = binary();
            argv[0] = bin.data();
            for (auto& a : args) argv.push_back(a.data());
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            putenv(asanOptions.data());
            execv(argv[0], argv.data());
            // Reached only if execv failed. _exit skips the exit handlers and stream buffers
            // copied from the test process, which exit would run and flush a second time. The
            // status 127 then differs from the 0 or 2 that the tests expect.
            _exit(127);
        }
        // The parent lets go of the child's ends. If it kept the write ends, reading the output
        // would never come to an end after the program exits. If it kept the read end, writing to
        // a program that has stopped reading would block on a full pipe instead of failing.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~Program()
    {
        // The input is closed before waiting, since a program still reading its script would
        // otherwise wait for more while the test waits for it. A status of 0 or more means wait()
        // has already collected the child.
        closeInput();
        if (pid_ > 0 && status_ < 0) wait();
        close(out_);
        close(err_);
    }

    // False once the program has stopped reading (its end of the pipe is closed).
    bool sendSome(const std::string& text) { return write(in_, text.data(), text.size()) == ssize_t(text.size()); }
    // For text the program is expected to take whole. A failed assertion leaves only this
    // function, not the test that called it, so the caller's next statements still run.
    void send(const std::string& text) { ASSERT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size())); }
    // This is what tells the program its script is over. Setting the descriptor to -1 lets the
    // destructor call it again without closing a number that may by then belong to another file.
    void closeInput()
    {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    // The next line of standard output; empty at its end. The long poll only guards the test
    // against a program that never answers.
    std::string readLine()
    {
        std::string line;
        for (char c; ;) {
            pollfd p{out_, POLLIN, 0};
            // One byte is read at a time so that nothing after the line break is taken from the
            // pipe, and no leftover has to be kept between calls. The 60 seconds count anew for
            // each byte. On a timeout or at the end of output, the part read so far is returned,
            // so a blank line, a silent program and the end all look alike to the caller.
            if (poll(&p, 1, 60000) <= 0 || read(out_, &c, 1) != 1) return line;
            if (c == '\n') return line;
            line += c;
        }
    }
    // Blocks until no process holds the program's standard error open, which normally means until
    // it ends. Close the input first if the program is waiting for it. Standard output is not
    // drained meanwhile and a pipe holds only so much, so a run that prints a lot needs its output
    // read first.
    std::string readAllErrors()
    {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(err_, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
        return text;
    }
    // The program's most resident memory, in kilobytes, once it has ended.
    long peakKilobytes() const { return peak_; }
    // Collects the child, and with it the memory figure that peakKilobytes() hands out, which is 0
    // until then. Call it once for each program: after the first call there is no child left to
    // collect.
    int wait()
    {
        int status = 0;
        rusage usage {};
        wait4(pid_, &status, 0, &usage);
        peak_ = usage.ru_maxrss;
        // A normal exit gives its own status, so 2 stays 2. Death by a signal gives 128 plus its
        // number, as in a shell: SIGSEGV, number 11, gives 139. A crash can therefore not pass for
        // the expected status 2.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

private:
    // Stays -1 when a pipe could not be made, and the destructor then waits for nothing.
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    // -1 until wait() has run; the values wait() stores are 0 or more.
    int status_ = -1;
    long peak_ = 0;
};

// Gives each test an empty directory of its own for scripts, traces, pictures and the program's
// data, and removes it afterwards. Without a program to run, the tests are skipped rather than
// failed.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (binary().empty()) GTEST_SKIP() << "HEARTSTRINGS_BIN is not set";
        // The process id keeps test processes that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("hs-cli-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    // Returns the full path, ready to be used as an argument. The stream is a temporary that is
    // closed at the end of its statement, so the text is in the file before any program opens it.
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(file(name)) << text;
        return file(name);
    }
    // The data directory lies inside the test's own directory, so it goes away with it. All runs
    // within one test are given the same one.
    std::vector<std::string> common()
    {
        const char* assets = std::getenv("HEARTSTRINGS_ASSETS");
        std::vector<std::string> args{"--data-dir", file("data")};
        if (assets) args.insert(args.end(), {"--assets", assets});
        return args;
    }

    fs::path dir_;
};

// The message is searched for anywhere in standard error, so it may be just the telling part of a
// longer line.
struct BadInvocation {
    std::vector<std::string> args;
    std::string message;
};

}  // namespace

TEST_F(CommandLine, BadInputStopsWithStatusTwoBeforeAnythingRuns)
{
    // The faulty command comes after a good one, and the comment counts as a line, hence the ":3:"
    // in the expected message. It shows that a script file is checked before its first command is
    // played.
    const std::string bad = write("bad.txt", "wait 1\n# fine so far\njump 3 4\ntap 1 1\n");
    const std::string good = write("good.txt", "wait 1\n");
    // Only the case with the bad script names this file, and it must still not exist after that
    // run.
    const std::string trace = file("trace.jsonl");
    const std::vector<BadInvocation> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--seed", "x"}, "bad value 'x' for --seed"},
        {{"--headless", "--seconds", "-1"}, "bad value '-1' for --seconds"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--headless", "--script", file("none.txt")}, file("none.txt") + ": cannot read the script (no such file)"},
        {{"--headless", "--script", bad, "--trace", trace}, bad + ":3: unknown command 'jump'"},
        {{"--headless", "--script", good, "--screenshot-every", "1"}, "--screenshot-every needs --screenshot-dir"},
        {{"--headless", "--autoplay", "--script", good}, "--autoplay plays by itself; it takes no --script"},
        {{"--headless", "--window", "12x"}, "bad value '12x' for --window (expected a size such as 1200x720"},
        {{"--headless", "--portrait", "--window", "1200x720"}, "--portrait needs a --window taller than wide"},
        {{"--headless", "--seconds", "1e18"}, "bad value '1e18' for --seconds"},
        {{"--headless", "--seconds", "4.9e-324"}, "bad value '4.9e-324' for --seconds (expected a number of seconds from one frame"},
        {{"--headless", "--seconds", "1", "--screenshot-dir", file("d"), "--screenshot-every", "1e-300"},
         "bad value '1e-300' for --screenshot-every"},
        {{"--headless", "--window", "16384x16384"}, "bad value '16384x16384' for --window (expected a size such as 1200x720 (64 to 4096 on a side)"},
        // A device is read as it arrives, as standard input is (so its trace would begin).
        {{"--headless", "--script", "/dev/zero"}, "/dev/zero:1: line is longer than 4096 characters"},
        {{"--headless", "--script", good, "--assets", dir_.string()}, "no game assets in " + dir_.string() + " (it has no MANIFEST.tsv); build them with ./play"},
        {{"--headless", "--script", good, "--assets", file("nowhere")}, "no game assets in " + file("nowhere") + " (no such directory)"},
        {{"--script", good}, "--script needs --headless"},
        {{"--headless", "--gallery", "cars"}, "bad value 'cars' for --gallery"},
        {{"--headless", "--level", "11"}, "bad value '11' for --level"},
        {{"--headless", "--level", "5", "--monkey", "10"}, "--level goes with"},
        {{"--headless", "--monkey", "10", "--script", good}, "it takes no --script"},
        {{"--headless", "--script", good, "--trace", file("no/such/dir/t.jsonl")}, "cannot write trace"},
        {{"--headless", "--monkey", "10", "--trace", file("no/such/dir/t.jsonl")}, "cannot write trace"},
    };
    for (const auto& c : cases) {
        auto args = common();
        // The case's arguments follow the common ones, so a case with its own --assets gives it
        // after the one taken from the environment, and its message shows that the later one
        // counts.
        for (const auto& a : c.args) args.push_back(a);
        Program program(args);
        program.closeInput();
        const std::string said = program.readAllErrors();
        EXPECT_EQ(program.wait(), 2) << c.args[0];
        EXPECT_NE(said.find(c.message), std::string::npos) << "said: " << said;
        // What a program wrote stays in the pipe after it has ended, so this can still be asked
        // after wait().
        EXPECT_EQ(program.readLine(), "") << c.message;
        EXPECT_FALSE(fs::exists(trace)) << "a bad run wrote its trace: " << c.message;
    }
}

TEST_F(CommandLine, StandardInputIsPlayedLineByLineAndABadLineStopsIt)
{
    auto args = common();
    // A trace to "-" goes to standard output, which is how the test watches the run while it is
    // going on.
    args.insert(args.begin(), {"--headless", "--seed", "3", "--script", "-", "--trace", "-"});
    Program program(args);
    program.send("wait 0.5\ndump store\n");
    // The snapshot arrives while the program still waits for more input.
    std::string line;
    do line = program.readLine();
    while (!line.empty() && line.find("\"ev\":\"storeSnapshot\"") == std::string::npos);
    // Searching backwards from position 0 can match only at the start of the line, so this means
    // "begins with". The time 0.500 is the first wait.
    EXPECT_EQ(line.rfind("{\"t\":0.500,\"ev\":\"storeSnapshot\"", 0), 0u) << line;

    program.send("wait 0.5\nfly away\ndump store\n");
    std::vector<std::string> rest;
    for (std::string l; !(l = program.readLine()).empty();) rest.push_back(l);
    EXPECT_EQ(program.wait(), 2);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), "{\"t\":1.000,\"ev\":\"exit\",\"status\":2}");
    for (const auto& l : rest) EXPECT_EQ(l.find("storeSnapshot"), std::string::npos) << l;
    EXPECT_NE(program.readAllErrors().find("stdin:4: unknown command 'fly'"), std::string::npos);
}

struct Invocation {
    std::vector<std::string> args;
    int status;
    std::string out;  // a text standard output holds, or empty
    std::string err;  // a text standard error holds, or empty
};

TEST_F(CommandLine, EachKindOfRunSaysWhatItDidAndEndsWithItsStatus)
{
    const std::string dumps = write("dumps.txt", "wait 0.5\ndump store\n");
    // The picture cannot be written because its directory does not exist. The dump after it is
    // there to show, by its absence from the output, that the run stopped at the failure.
    const std::string shot = write("shot.txt", "wait 0.5\nscreenshot " + file("no/such/dir/a.png") + "\ndump store\n");
    const std::vector<Invocation> cases = {
        {{"--help"}, 0, "  --window WxH", ""},
        {{"-h"}, 0, "  --screenshot-every S", ""},
        {{"--version"}, 0, "heartstrings 0.", ""},
        {{"--headless"}, 0, "", "launches the game and stops at once (t = 0)"},
        {{"--headless", "--script", dumps}, 0, "\"ev\":\"storeSnapshot\"", ""},
        {{"--headless", "--script", shot}, 2, "", "cannot write " + file("no/such/dir/a.png")},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        // The help and version cases are run with nothing but their own option.
        if (c.args[0] != "--help" && c.args[0] != "-h" && c.args[0] != "--version")
            for (const auto& a : common()) args.push_back(a);
        Program program(args);
        program.closeInput();
        std::string out;
        // Reading stops at the first blank line, so a text expected from a case has to come before
        // any blank line in the output.
        for (std::string line; !(line = program.readLine()).empty();) out += line + "\n";
        const std::string err = program.readAllErrors();
        EXPECT_EQ(program.wait(), c.status) << c.args.back();
        EXPECT_NE(out.find(c.out), std::string::npos) << c.args.back() << " said on standard output: " << out;
        EXPECT_NE(err.find(c.err), std::string::npos) << c.args.back() << " said: " << err;
        if (c.status != 0) {
            EXPECT_EQ(out.find("storeSnapshot"), std::string::npos) << "the run went on after its failure";
        }
    }
}

// The whole screen in the screen's shape: 1200 × 720 unless --window says otherwise.
TEST_F(CommandLine, ScreenshotsTakeTheScreensShapeAndComeEverySecondByDefault)
{
    const std::vector<std::pair<std::vector<std::string>, std::pair<int, int>>> cases = {
        {{}, {1200, 720}}, {{"--window", "800x600"}, {800, 600}}, {{"--portrait"}, {720, 1200}}};
    for (const auto& [extra, size] : cases) {
        // Pictures of the previous size would otherwise be counted with the new ones.
        fs::remove_all(file("shots"));
        auto args = common();
        for (const auto& a : std::vector<std::string>{"--headless", "--seconds", "1", "--screenshot-dir", file("shots")})
            args.push_back(a);
        args.insert(args.end(), extra.begin(), extra.end());
        Program program(args);
        program.closeInput();
        program.readAllErrors();
        ASSERT_EQ(program.wait(), 0);
        std::vector<std::string> shots;
        for (const auto& entry : fs::directory_iterator(file("shots"))) shots.push_back(entry.path().filename());
        // A directory is listed in no particular order. One second at a picture a second gives two
        // files, so both ends of the second get one.
        std::sort(shots.begin(), shots.end());
        EXPECT_EQ(shots, (std::vector<std::string>{"frame-000001.png", "frame-000002.png"}));
        SDL_Surface* shot = IMG_Load(file("shots/frame-000001.png").c_str());
        ASSERT_TRUE(shot) << IMG_GetError();
        EXPECT_EQ(shot->w, size.first);
        EXPECT_EQ(shot->h, size.second);
        // The splash's background reaches the edges: the canvas is stretched over the shot
        // (in portrait it leaves bands above and below).
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_TRUE(pixels);
        // In this format a pixel is four bytes in the order red, green, blue, alpha, so alpha is
        // at offset 3. Rows are stepped by pitch, which may be more than four times the width.
        // With a pitch of 3200, the pixel at x = 799, y = 1 has its alpha at 3200 + 3196 + 3 =
        // 6399.
        const auto alphaAt = [&](int x, int y) {
            return static_cast<const Uint8*>(pixels->pixels)[y * pixels->pitch + x * 4 + 3];
        };
        const int w = size.first, h = size.second;
        std::vector<std::pair<int, int>> edges = {{0, h / 2}, {w - 1, h / 2}};
        // The corners are checked only for a wide picture. At 720 by 1200 they would fall in the
        // bands, so only the middles of the sides, (0, 600) and (719, 600), are looked at.
        if (w > h) edges.insert(edges.end(), {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}});
        for (const auto& [x, y] : edges) EXPECT_EQ(alphaAt(x, y), 255) << x << "," << y << " of " << w << "x" << h;
        SDL_FreeSurface(pixels);
        SDL_FreeSurface(shot);
    }
}

// The host's ratio guard, driven end to end: the script lets every odd number through, the
// game ignores each with a line, and a good ratio still squeezes the view.
TEST_F(CommandLine, RatiosOutsideTheScreenFromTheHostAreIgnoredByTheGame)
{
    const std::string script = write("ratios.txt",
                                     "wait 3\nhost callScaleMyView 100\nhost callScaleMyView nan\nhost callScaleMyView inf\n"
                                     "host callScaleMyView -inf\nhost callScaleMyView 3.4e38\nhost callScaleMyView 1e-45\n"
                                     "wait 1\ndump store\nhost callScaleMyView 0.9\ndump store\n");
    auto args = common();
    for (const auto& a : std::vector<std::string>{"--headless", "--script", script, "--trace", "-"}) args.push_back(a);
    Program program(args);
    program.closeInput();
    // The first snapshot is taken after all the odd ratios and the second after the good one, so
    // each shows what its group left behind.
    std::vector<std::string> snapshots;
    for (std::string line; !(line = program.readLine()).empty();)
        if (line.find("storeSnapshot") != std::string::npos) snapshots.push_back(line);
    const std::string err = program.readAllErrors();
    EXPECT_EQ(program.wait(), 0);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_NE(snapshots[0].find("\"AdScaleRatio\":1.0"), std::string::npos) << snapshots[0];
    EXPECT_NE(snapshots[0].find("\"isAdLoaded\":false"), std::string::npos) << snapshots[0];
    EXPECT_NE(snapshots[1].find("\"AdScaleRatio\":0.9"), std::string::npos) << snapshots[1];
    std::size_t ignored = 0;
    // Counts the messages, one for each of the six odd ratios in the script: 100, nan, inf, -inf,
    // 3.4e38 and 1e-45.
    for (auto at = err.find("ignoring ratio"); at != std::string::npos; at = err.find("ignoring ratio", at + 1)) ++ignored;
    EXPECT_EQ(ignored, 6u) << err;
}

// Standard input that never ends a line, or cannot be read, is an error, not the script's end.
TEST_F(CommandLine, StandardInputWithoutLineBreaksOrUnreadableIsAnError)
{
    auto args = common();
    args.insert(args.begin(), {"--headless", "--script", "-"});
    {
        Program program(args);
        program.send("wait 0.5\n" + std::string(8192, 'x'));
        program.closeInput();
        const std::string said = program.readAllErrors();
        EXPECT_EQ(program.wait(), 2);
        EXPECT_NE(said.find("stdin:2: line is longer than 4096 characters"), std::string::npos) << said;
    }
    // A directory as standard input can be opened but not read. The pipe plays no part here, so
    // there is no input to close.
    Program unreadable(args, "/");
    const std::string said = unreadable.readAllErrors();
    EXPECT_EQ(unreadable.wait(), 2);
    EXPECT_NE(said.find("stdin:1: cannot read the script (read error)"), std::string::npos) << said;
}

TEST_F(CommandLine, WhatCannotBeWrittenWholeEndsTheRunWithStatusTwoAndOneLine)
{
    const std::string shot = file("shot.png");
    const std::string script = write("shot.txt", "wait 0.5\nscreenshot " + shot + "\nwait 0.5\n");
    // Made beforehand so that the check for an empty directory at the end has one to look at.
    fs::create_directories(file("frames"));
    struct Case {
        std::vector<std::string> args;
        // In bytes; -1 sets no limit. The trace cases need none, since /dev/full refuses every
        // write by itself.
        long fileSizeLimit;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--seconds", "1", "--trace", "/dev/full"}, -1, "cannot write trace /dev/full: No space left on device"},
        {{"--headless", "--monkey", "50", "--trace", "/dev/full"}, -1, "cannot write trace /dev/full: No space left on device"},
        // A picture is some 300 kB: 64 kB is a disk that fills up in the middle of it.
        {{"--headless", "--script", script}, 64 * 1024, "cannot write " + shot},
        {{"--headless", "--seconds", "1", "--screenshot-dir", file("frames"), "--screenshot-every", "0.5"}, 64 * 1024,
         // Which frame is the first too large for the disk depends on the pictures.
         "cannot write " + file("frames/frame-")},
    };
    for (const auto& c : cases) {
        auto args = common();
        for (const auto& a : c.args) args.push_back(a);
        Program program(args, nullptr, c.fileSizeLimit);
        program.closeInput();
        const std::string said = program.readAllErrors();
        EXPECT_EQ(program.wait(), 2) << c.message << "; said: " << said;
        EXPECT_NE(said.find(c.message), std::string::npos) << "said: " << said;
        // Counting line breaks makes sure the failure is reported once, with no further messages
        // after it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // No picture was left half written under its name, nor its temporary file.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().rfind("shot.png", 0), std::string::npos) << entry.path();
    EXPECT_TRUE(fs::is_empty(file("frames")));
}

TEST_F(CommandLine, AScriptFileIsReadAsItRunsInLittleMemory)
{
    {
        std::ofstream out(file("long.txt"));
        // Seven bytes a line makes a file of about 14 MB.
        for (int i = 0; i < 2'000'000; ++i) out << "wait 0\n";
    }
    write("short.txt", "wait 0\n");
    // Runs one script to its end and gives the program's peak memory, which is known only after
    // wait().
    auto peak = [&](const std::string& script) {
        auto args = common();
        for (const char* a : {"--headless", "--script"}) args.push_back(a);
        args.push_back(file(script));
        Program program(args);
        program.closeInput();
        program.readAllErrors();
        EXPECT_EQ(program.wait(), 0) << script;
        return program.peakKilobytes();
    };
    // The short run is the baseline for what the program needs anyway. The allowance of 40 MB is
    // more than the 14 MB of script text, so it is there to catch commands piling up in memory
    // rather than the text itself.
    const long one = peak("short.txt"), twoMillion = peak("long.txt");
    // Two million commands held at once took some 240 MB more than one.
    EXPECT_LT(twoMillion, one + 40 * 1024) << one << " kB for one line";
}

TEST_F(CommandLine, AnEndlessScriptFileStopsAtTheTimeLimit)
{
    // As `yes 'tap 1 1' | heartstrings --script /dev/stdin --seconds 1`.
    auto args = common();
    for (const char* a : {"--headless", "--script", "/dev/stdin", "--seconds", "1"}) args.push_back(a);
    Program program(args);
    // Writing to a pipe nobody reads would kill the test process with SIGPIPE; ignored, the write
    // fails and sendSome returns false. This comes after the program has been started because an
    // ignored signal is inherited through execv, and the program should run with the usual
    // handling.
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    long sent = 0;
    // A batch of 1000 commands is 8000 bytes. The cap of a million commands is thus 8 MB, far more
    // than a pipe holds, so it can be reached only if the program keeps reading.
    const std::string taps = [] {
        std::string t;
        for (int i = 0; i < 1000; ++i) t += "tap 1 1\n";
        return t;
    }();
    // Before, the whole endless input was read first: the program never stopped taking it.
    while (sent < 1'000'000 && program.sendSome(taps)) sent += 1000;
    program.closeInput();
    std::signal(SIGPIPE, oldHandler);
    EXPECT_EQ(program.wait(), 0);
    // Falling short of the cap means that a write failed, so the program closed its input while
    // there was still more to come.
    EXPECT_LT(sent, 1'000'000);
}
