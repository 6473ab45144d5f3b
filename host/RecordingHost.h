#pragma once
// A host that does nothing but remember what the game asked of it, for tests and for the
// trace of a headless run. Methods can be declared missing: calls to them are skipped
// (the bridge must then carry on silently) and not recorded.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Host.h"

namespace host {

class RecordingHost : public engine::Host {
public:
    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        std::vector<std::string> args;
    };

    RecordingHost() = default;
    explicit RecordingHost(std::set<std::string> missing) : missing_(std::move(missing)) {}

    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& stringArgs) override;

    void setMissing(std::set<std::string> methods) { missing_ = std::move(methods); }
    // Calls that reached the host, in order.
    const std::vector<Call>& calls() const { return calls_; }
    // Calls to missing methods, in order.
    const std::vector<Call>& skipped() const { return skipped_; }
    int count(const std::string& method) const;
    void clear();

    // Told of every call that reached the host (the headless runner writes it to the trace).
    std::function<void(const Call&)> onCall;

private:
    std::set<std::string> missing_;
    std::vector<Call> calls_;
    std::vector<Call> skipped_;
};

}  // namespace host
