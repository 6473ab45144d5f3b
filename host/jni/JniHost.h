#pragma once
// The host through real JNI: static void methods of the host activity class, looked up by
// name and signature. A method that cannot be found is skipped silently.
#include <jni.h>

#include "engine/Host.h"

namespace host {

class JniHost : public engine::Host {
public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}

    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override;

private:
    JNIEnv* environment();
    JavaVM* vm_;
};

}  // namespace host
