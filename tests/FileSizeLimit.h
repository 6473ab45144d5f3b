#pragma once
// For its lifetime, no file of this process may grow past a few bytes, as on a nearly full
// disk: a write past the limit fails with EFBIG instead of raising SIGXFSZ. The old limit and
// the old handler come back when it goes, whatever the test did meanwhile.
#include <sys/resource.h>

#include <csignal>

namespace test_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        applied_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
        if (!applied_) std::signal(SIGXFSZ, oldHandler_);
    }
    ~FileSizeLimit()
    {
        if (!applied_) return;
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set; the test then proves nothing.
    bool applied() const { return applied_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool applied_ = false;
};

}  // namespace test_support
