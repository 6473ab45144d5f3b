#pragma once
// Loads the desktop's OpenGL libraries on a thread of their own while the display is being
// connected, so that the window's first OpenGL context does not wait for them. Mesa's
// drivers are one shared file under many names, and its software driver (always installed
// with Mesa) brings the compiler every driver needs; a library loaded twice is the same one,
// so whatever SDL and Mesa load later finds it done. Where none of these exists nothing is
// loaded and nothing changes.
#include <thread>

namespace engine::sdl {

class GlPreload {
public:
    // Starts loading when a display is named; does nothing otherwise.
    GlPreload();
    ~GlPreload();
    GlPreload(const GlPreload&) = delete;
    GlPreload& operator=(const GlPreload&) = delete;

    // Waits until the loading is over.
    void wait();

    // The libraries, loaded in this order (each kept for the rest of the process).
    static void load();

private:
    std::thread thread_;
};

}  // namespace engine::sdl
