#pragma once
// The application host outside the game (the mobile activity on a phone, the desktop
// otherwise): static methods looked up by class, name and JNI signature.
#include <string>
#include <vector>

namespace engine {

class Host {
public:
    virtual ~Host() = default;
    // Calls the static method; returns false when it cannot be found (nothing happens then).
    virtual bool callStaticVoid(const std::string& className, const std::string& method,
                                const std::string& signature, const std::vector<std::string>& stringArgs) = 0;
};

// A host with no methods at all: every call is skipped.
class NullHost : public Host {
public:
    bool callStaticVoid(const std::string&, const std::string&, const std::string&,
                        const std::vector<std::string>&) override
    {
        return false;
    }
};

}  // namespace engine
