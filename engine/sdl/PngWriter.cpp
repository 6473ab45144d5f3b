#include "engine/sdl/PngWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

namespace engine::sdl {

namespace {
// Most significant byte first, as PNG stores numbers: 800 (0x320) becomes 0, 0, 3, 32.
std::array<Uint8, 4> bigEndian(Uint32 v) { return {Uint8(v >> 24), Uint8(v >> 16), Uint8(v >> 8), Uint8(v)}; }

bool chunk(std::FILE* file, const char type[4], const Uint8* data, std::size_t size)
{
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // The checksum covers the type and the data but not the length. An empty chunk must skip this
    // call, because crc32 with a null pointer returns its start value and would lose the sum over
    // the type.
    if (size > 0) crc = crc32(crc, data, uInt(size));
    const auto length = bigEndian(Uint32(size)), check = bigEndian(Uint32(crc));
    return std::fwrite(length.data(), 1, 4, file) == 4 && std::fwrite(type, 1, 4, file) == 4 &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) && std::fwrite(check.data(), 1, 4, file) == 4;
}

// Rows first to last - 1 as PNG wants them, RGBA with straight alpha, each with the "up"
// filter (the difference from the row above), which costs little and suits pictures of large
// flat areas.
std::vector<Uint8> filteredRows(const SDL_Surface& s, int first, int last)
{
    const std::size_t stride = std::size_t(s.w) * 4;
    std::vector<Uint8> out((stride + 1) * std::size_t(last - first));
    std::vector<Uint8> row(stride), above(stride, 0);
    auto straightRow = [&](int y, std::vector<Uint8>& into) {
        const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + std::size_t(y) * std::size_t(s.pitch));
        for (int x = 0; x < s.w; ++x) {
            const Uint32 p = PngWriter::straight(pixels[x]);
            Uint8* rgba = &into[std::size_t(x) * 4];
            rgba[0] = Uint8(p >> 16);
            rgba[1] = Uint8(p >> 8);
            rgba[2] = Uint8(p);
            rgba[3] = Uint8(p >> 24);
        }
    };
    if (first > 0) straightRow(first - 1, above);
    for (int y = first; y < last; ++y) {
        straightRow(y, row);
        Uint8* line = &out[std::size_t(y - first) * (stride + 1)];
        line[0] = 2;
        for (std::size_t i = 0; i < stride; ++i) line[i + 1] = Uint8(row[i] - above[i]);
        row.swap(above);
    }
    return out;
}

// One piece of the picture's compressed data: a raw deflate stream of its rows that ends on
// a byte boundary (the last piece ends the whole stream), and the checksum of those rows.
// Pieces made apart and joined in order are one valid zlib stream.
struct Piece {
    std::vector<Uint8> packed;
    uLong adler = 0;
    uLong length = 0;
    bool ok = false;
};

Piece packRows(const SDL_Surface& s, int first, int last, bool final)
{
    Piece piece;
    std::vector<Uint8> rows = filteredRows(s, first, last);
    piece.length = uLong(rows.size());
    piece.adler = adler32(adler32(0, nullptr, 0), rows.data(), uInt(rows.size()));
    z_stream z{};
    // Level 1: a few times faster than the default for files a little larger.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return piece;
    piece.packed.resize(deflateBound(&z, uLong(rows.size())) + 16);
    z.next_in = rows.data();
    z.avail_in = uInt(rows.size());
    z.next_out = piece.packed.data();
    z.avail_out = uInt(piece.packed.size());
    const int result = deflate(&z, final ? Z_FINISH : Z_SYNC_FLUSH);
    piece.ok = final ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    piece.packed.resize(piece.packed.size() - z.avail_out);
    deflateEnd(&z);
    return piece;
}
}  // namespace

Uint32 PngWriter::straight(Uint32 p)
{
    const Uint32 a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    // Divides by alpha with rounding: a channel of 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    // The cap holds back a channel larger than its alpha, which would not fit in a byte.
    auto up = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
    return a << 24 | up((p >> 16) & 0xFF) << 16 | up((p >> 8) & 0xFF) << 8 | up(p & 0xFF);
}

bool PngWriter::encode(const SDL_Surface& premultiplied, std::FILE* file, unsigned pieces)
{
    // The rows in pieces, the first compressed here and the others on threads of their own.
    const int count = std::clamp(int(pieces), 1, std::max(1, premultiplied.h / 16));
    std::vector<Piece> packed(static_cast<std::size_t>(count));
    auto pack = [&](int k) {
        const int first = premultiplied.h * k / count, last = premultiplied.h * (k + 1) / count;
        packed[std::size_t(k)] = packRows(premultiplied, first, last, k == count - 1);
    };
    std::vector<std::thread> helpers;
    for (int k = 1; k < count; ++k) helpers.emplace_back(pack, k);
    pack(0);
    for (std::thread& helper : helpers) helper.join();

    uLong adler = adler32(0, nullptr, 0);
    std::size_t size = 2 + 4;  // the zlib header and the checksum after the data
    for (const Piece& piece : packed) {
        if (!piece.ok) return false;
        adler = adler32_combine(adler, piece.adler, z_off_t(piece.length));
        size += piece.packed.size();
    }
    static const Uint8 signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Uint8 header[13] = {};
    const auto w = bigEndian(Uint32(premultiplied.w)), h = bigEndian(Uint32(premultiplied.h));
    std::memcpy(header, w.data(), 4);
    std::memcpy(header + 4, h.data(), 4);
    header[8] = 8;  // bits a channel
    header[9] = 6;  // RGBA
    if (std::fwrite(signature, 1, 8, file) != 8 || !chunk(file, "IHDR", header, sizeof header)) return false;

    // One IDAT chunk: its length, its type, the zlib stream, and the CRC of type and stream.
    static const Uint8 zlibHeader[2] = {0x78, 0x01};  // deflate, 32 K window, fastest
    const auto check = bigEndian(Uint32(adler));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4);
    crc = crc32(crc, zlibHeader, 2);
    for (const Piece& piece : packed) crc = crc32(crc, piece.packed.data(), uInt(piece.packed.size()));
    crc = crc32(crc, check.data(), 4);
    const auto length = bigEndian(Uint32(size)), crcBytes = bigEndian(Uint32(crc));
    bool ok = std::fwrite(length.data(), 1, 4, file) == 4 && std::fwrite("IDAT", 1, 4, file) == 4 &&
              std::fwrite(zlibHeader, 1, 2, file) == 2;
    for (const Piece& piece : packed)
        ok = ok && std::fwrite(piece.packed.data(), 1, piece.packed.size(), file) == piece.packed.size();
    ok = ok && std::fwrite(check.data(), 1, 4, file) == 4 && std::fwrite(crcBytes.data(), 1, 4, file) == 4;
    return ok && chunk(file, "IEND", nullptr, 0);
}

PngWriter::~PngWriter()
{
    // The queue must be empty before stopping, so that the workers wake to nothing left and
    // return.
    finish();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

std::FILE* PngWriter::openTemporary(const std::string& path, std::string& temporary)
{
    // Never a rename over a device or a directory of that name.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        log_.error("cannot write " + path + ": not a regular file");
        ++failures_;
        return nullptr;
    }
    temporary = path + ".tmp.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        log_.error("cannot write " + path + ": " + std::strerror(errno));
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
        }
        ++failures_;
    }
    return file;
}

bool PngWriter::complete(const SDL_Surface& pixels, Job& job, unsigned pieces)
{
    // Pictures are read by others as soon as they carry their name: readable by all, as a
    // file made by fopen would be.
    const bool ok = encode(pixels, job.file, pieces) && std::fflush(job.file) == 0 && ::fchmod(::fileno(job.file), 0644) == 0;
    const bool closed = std::fclose(job.file) == 0;
    job.file = nullptr;
    if (ok && closed && std::rename(job.temporary.c_str(), job.path.c_str()) == 0) return true;
    ::unlink(job.temporary.c_str());
    return false;
}

bool PngWriter::save(const SDL_Surface& premultiplied, const std::string& path)
{
    reportFailures();
    Job job;
    job.file = openTemporary(path, job.temporary);
    if (!job.file) return false;
    job.path = path;
    // Here the game's thread waits for the picture: its compression is shared out.
#ifdef __EMSCRIPTEN__
    const unsigned pieces = 1;  // the page has no threads
#else
    const unsigned pieces = std::clamp(std::thread::hardware_concurrency(), 1u, kMostPieces);
#endif
    const bool ok = complete(premultiplied, job, pieces);
    if (!ok) {
        ++failures_;
        log_.error("cannot write " + path + ": the picture was not written whole");
    }
    return ok;
}

bool PngWriter::write(SurfacePtr premultiplied, const std::string& path)
{
    // A picture that failed since the last one fails this one too, so that a run writing
    // frames onto a full disk stops at the first it learns of.
    const std::size_t before = failures_;
    reportFailures();
    if (failures_ != before) return false;
#ifdef __EMSCRIPTEN__
    // The page has no threads: the picture is written here and now.
    return save(*premultiplied, path);
#else
    Job job;
    job.file = openTemporary(path, job.temporary);
    if (!job.file) return false;
    job.path = path;
    job.pixels = std::move(premultiplied);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.size() + busy_ < kInHand; });
    jobs_.push_back(std::move(job));
    // A thread for each picture waiting, up to a quarter of the machine: the renderer's own
    // threads need the rest.
    const unsigned most = std::clamp(std::thread::hardware_concurrency() / 4, 1u, kMostThreads);
    if (threads_.size() < most && threads_.size() < jobs_.size() + busy_) threads_.emplace_back([this] { run(); });
    lock.unlock();
    changed_.notify_all();
    return true;
#endif
}

void PngWriter::finish()
{
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty queue is not enough: a picture already taken by a worker is counted only in
        // busy_.
        changed_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }
    reportFailures();
}

void PngWriter::reportFailures()
{
    std::vector<std::string> failed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failed.swap(failed_);
    }
    if (failed.empty()) return;
    const bool saidBefore = failures_ > 0;
    failures_ += failed.size();
    // Pictures in flight together fail together (a full disk): one line for them all, and
    // none for those that finish failing after the first was said (the run ends there).
    if (saidBefore) return;
    if (failed.size() == 1) log_.error("cannot write " + failed.front() + ": the picture was not written whole");
    else log_.error("cannot write " + failed.front() + " and " + std::to_string(failed.size() - 1) + " more pictures: not written whole");
}

void PngWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        lock.unlock();
        const bool ok = complete(*job.pixels, job);
        job.pixels.reset();
        lock.lock();
        if (!ok) failed_.push_back(job.path);
        --busy_;
        changed_.notify_all();
    }
}

}  // namespace engine::sdl
