/*
 * Sorts each call into one of two lists by its method name alone; the returned bool tells the
 * caller which list took it.
 */
#include "host/RecordingHost.h"

#include <algorithm>

namespace host {

bool RecordingHost::callStaticVoid(const std::string& className, const std::string& method,
                                   const std::string& signature, const std::vector<std::string>& stringArgs)
{
    Call call{className, method, signature, stringArgs};
    if (missing_.count(method)) {
        skipped_.push_back(std::move(call));
        return false;
    }
    // The list takes a copy, so onCall may even clear the recorder while it still reads its own
    // call.
    calls_.push_back(call);
    if (onCall) onCall(call);
    return true;
}

int RecordingHost::count(const std::string& method) const
{
    return int(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

void RecordingHost::clear()
{
    calls_.clear();
    skipped_.clear();
}

}  // namespace host
