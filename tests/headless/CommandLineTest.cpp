// The built program's command line, run as a user would: bad input stops it before anything
// runs, and a script on standard input is played line by line as it arrives.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An unset variable gives an empty path, which the fixture takes as the sign to skip its tests.
std::string binary()
{
    const char* bin = std::getenv("HEARTSTRINGS_BIN");
    return bin ? bin : "";
}

// The program with its standard streams on pipes.
class Program {
public:
    // Starts the program at once. The parent keeps the writing end of its input and the reading
    // ends of its output and errors. If a pipe cannot be made, pid_ stays -1 and the destructor
    // has no child to wait for.
    explicit Program(std::vector<std::string> args)
    {
        int in[2], out[2], err[2];
        if (pipe(in) || pipe(out) || pipe(err)) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            // After dup2 the child needs none of the original descriptors. Left open, its own copy
            // of in[1] would keep its standard input from ever reaching an end.
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            std::vector<char*> argv{binary().data()};
            static std::string bin = binary();
            argv[0] = bin.data();
            for (auto& a : args) argv.push_back(a.data());
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test process, and wait() then reports 127.
            _exit(127);
        }
        // The parent must drop the child's ends too: while it held out[1] or err[1] itself,
        // reading to the end would never finish.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    // The input is closed first, so that a program still reading it sees the end and can stop
    // before it is waited for. A negative status_ means that wait() has not been called yet.
    ~Program()
    {
        closeInput();
        if (pid_ > 0 && status_ < 0) wait();
        close(out_);
        close(err_);
    }

    void send(const std::string& text) { ASSERT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size())); }
    // May be called more than once; the reset to -1 keeps a later call from closing a descriptor
    // number that has since been reused.
    void closeInput()
    {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    // The next line of standard output; empty at its end. The long poll only guards the test
    // against a program that never answers.
    std::string readLine()
    {
        // Reads one byte at a time, so nothing after the newline is taken from the pipe. A blank
        // line looks the same as the end, and text cut off by the end or by the timeout is
        // returned as it is.
        std::string line;
        for (char c; ;) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0 || read(out_, &c, 1) != 1) return line;
            if (c == '\n') return line;
            line += c;
        }
    }
    // Blocks until the error stream is closed, which normally means until the program has ended,
    // so call it only when the run is bound to stop.
    std::string readAllErrors()
    {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(err_, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
        return text;
    }
    // Gives the exit status, or 128 plus the signal number for a program that was killed: signal
    // 11 gives 139. Storing it keeps the destructor from waiting a second time.
    int wait()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = -1;
};

// Gives each test process its own scratch directory, named by process id, so that parallel runs do
// not share files. The directory is removed after each test.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (binary().empty()) GTEST_SKIP() << "HEARTSTRINGS_BIN is not set";
        dir_ = fs::temp_directory_path() / ("hs-cli-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the path is handed to a program.
        std::ofstream(file(name)) << text;
        return file(name);
    }
    // Options for every run: game data goes into the scratch directory, and the assets option is
    // added only when its variable is set.
    std::vector<std::string> common()
    {
        const char* assets = std::getenv("HEARTSTRINGS_ASSETS");
        std::vector<std::string> args{"--data-dir", file("data")};
        if (assets) args.insert(args.end(), {"--assets", assets});
        return args;
    }

    fs::path dir_;
};

// The message is a part of the expected error text, not the whole of it.
struct BadInvocation {
    std::vector<std::string> args;
    std::string message;
};

}  // namespace

TEST_F(CommandLine, BadInputStopsWithStatusTwoBeforeAnythingRuns)
{
    const std::string bad = write("bad.txt", "wait 1\n# fine so far\njump 3 4\ntap 1 1\n");
    const std::string good = write("good.txt", "wait 1\n");
    const std::string trace = file("trace.jsonl");
    const std::vector<BadInvocation> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--seed", "x"}, "bad value 'x' for --seed"},
        {{"--headless", "--seconds", "-1"}, "bad value '-1' for --seconds"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--headless", "--script", file("none.txt")}, file("none.txt") + ": cannot read the script (no such file)"},
        {{"--headless", "--script", bad, "--trace", trace}, bad + ":3: unknown command 'jump'"},
        {{"--headless", "--script", good, "--screenshot-every", "1"}, "--screenshot-dir and --screenshot-every go together"},
        {{"--script", good}, "--script needs --headless"},
        {{"--headless", "--gallery", "cars"}, "bad value 'cars' for --gallery"},
        {{"--headless", "--level", "11"}, "bad value '11' for --level"},
        {{"--headless", "--level", "5", "--monkey", "10"}, "--level goes with"},
        {{"--headless", "--monkey", "10", "--script", good}, "it takes no --script"},
        {{"--headless", "--script", good, "--trace", file("no/such/dir/t.jsonl")}, "cannot write trace"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        // The common options go last, so in the case that ends with --script the next word is
        // --data-dir, which must not be taken as the script's name.
        for (const auto& a : common()) args.push_back(a);
        Program program(args);
        program.closeInput();
        const std::string said = program.readAllErrors();
        EXPECT_EQ(program.wait(), 2) << c.args[0];
        EXPECT_NE(said.find(c.message), std::string::npos) << "said: " << said;
        // Standard output must be empty too: the complaint goes to the error stream alone.
        EXPECT_EQ(program.readLine(), "") << c.message;
        EXPECT_FALSE(fs::exists(trace)) << "a bad run wrote its trace: " << c.message;
    }
}

TEST_F(CommandLine, StandardInputIsPlayedLineByLineAndABadLineStopsIt)
{
    auto args = common();
    // The dashes stand for standard input and standard output, so the trace can be read while
    // commands are still being sent.
    args.insert(args.begin(), {"--headless", "--seed", "3", "--script", "-", "--trace", "-"});
    Program program(args);
    program.send("wait 0.5\ndump store\n");
    // The snapshot arrives while the program still waits for more input.
    std::string line;
    // Skips the launch events. Input is still open here, so a program that read all of it before
    // playing would stay silent until the timeout and fail the check below.
    do line = program.readLine();
    while (!line.empty() && line.find("\"ev\":\"storeSnapshot\"") == std::string::npos);
    EXPECT_EQ(line.rfind("{\"t\":0.500,\"ev\":\"storeSnapshot\"", 0), 0u) << line;

    // The bad line is the fourth of the whole stream, counting the two sent earlier. The wait
    // before it still runs, taking the time from 0.5 to 1.0, and the dump after it must not.
    program.send("wait 0.5\nfly away\ndump store\n");
    std::vector<std::string> rest;
    for (std::string l; !(l = program.readLine()).empty();) rest.push_back(l);
    EXPECT_EQ(program.wait(), 2);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), "{\"t\":1.000,\"ev\":\"exit\",\"status\":2}");
    for (const auto& l : rest) EXPECT_EQ(l.find("storeSnapshot"), std::string::npos) << l;
    EXPECT_NE(program.readAllErrors().find("stdin:4: unknown command 'fly'"), std::string::npos);
}
