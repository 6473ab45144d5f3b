#pragma once
// Writes pictures as PNG files with fast compression, checking every write: a picture goes to
// a temporary file beside its own and is renamed into place only once it is whole, so a full
// disk never leaves a truncated picture under the name a host or a reader would open. save()
// writes at once; write() hands the picture to a thread of its own, so that the frames a
// headless run saves while it plays cost the game's thread only the drawing and the
// read-back. The temporary file is made at once, so that a bad path fails on the spot with an
// error line; a later failure (a full disk) is reported on the game's thread at the next
// picture or when the writer finishes. Every picture handed over is on disk once the writer
// is gone.
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

class PngWriter {
public:
    explicit PngWriter(Log& log) : log_(log) {}
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Takes a 32-bit ARGB picture in premultiplied alpha; false (after an error line) when the
    // file cannot be made, or when a picture handed over before was not written whole. Waits while a few pictures are still in hand, so memory stays small.
    bool write(SurfacePtr premultiplied, const std::string& path);
    // Writes the picture now; false (after one error line) unless it is on disk whole.
    bool save(const SDL_Surface& premultiplied, const std::string& path);
    // Returns once every picture handed over is written.
    void finish();
    // Pictures that could not be written whole so far (reported or not yet).
    std::size_t failures() const { return failures_; }

    // The picture, premultiplied ARGB, as a PNG with straight alpha, compressed in that many
    // pieces at once (the same pixels whatever their number). False on a write error.
    static bool encode(const SDL_Surface& premultiplied, std::FILE* file, unsigned pieces = 1);
    // One premultiplied ARGB pixel in straight alpha.
    static Uint32 straight(Uint32 premultiplied);

    // Pictures in hand at most, written by up to this many threads (fewer on a small machine).
    static constexpr std::size_t kInHand = 4;
    static constexpr unsigned kMostThreads = 3;
    // Pieces a picture written at once (save) is compressed in, at most.
    static constexpr unsigned kMostPieces = 4;

private:
    struct Job {
        SurfacePtr pixels;
        std::FILE* file = nullptr;
        std::string temporary;  // where it is written, renamed to path once whole
        std::string path;
    };
    // The temporary file beside path, or null after an error line.
    std::FILE* openTemporary(const std::string& path, std::string& temporary);
    // Encodes into the job's file and renames it into place; removes it when not whole.
    static bool complete(const SDL_Surface& pixels, Job& job, unsigned pieces = 1);
    void run();
    void reportFailures();

    Log& log_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::size_t busy_ = 0;
    std::vector<std::string> failed_;
    bool stopping_ = false;
    std::size_t failures_ = 0;  // on the game's thread
    std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
