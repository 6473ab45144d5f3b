#pragma once
// Wraps the real renderer so that every PNG it writes, whoever asked for it (a capture of
// the game, a screenshot of the runner), is reported as a "capture" event.
#include <memory>

#include "engine/Renderer.h"
#include "engine/headless/Trace.h"

namespace engine::headless {

class TracingRenderer : public Renderer {
public:
    TracingRenderer(std::unique_ptr<Renderer> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}

    bool savePng(const DrawList& list, int width, int height, const std::string& path) override
    {
        const bool ok = inner_->savePng(list, width, height, path);
        if (ok) trace_.capture(path);
        return ok;
    }
    bool queuePng(const DrawList& list, int width, int height, const std::string& path) override
    {
        const bool ok = inner_->queuePng(list, width, height, path);
        if (ok) trace_.capture(path);
        return ok;
    }
    bool finishWriting() override { return inner_->finishWriting(); }
    void present(const DrawList& list) override { inner_->present(list); }
    void prepare(const ImageInfo& image) override { inner_->prepare(image); }

private:
    std::unique_ptr<Renderer> inner_;
    Trace& trace_;
};

}  // namespace engine::headless
