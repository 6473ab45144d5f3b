/*
 * Turns a request into a JNI call on the current thread: it gets that thread's environment, then
 * resolves class and method by name. False means nothing was called; true says only that the
 * method was found, even if it threw.
 */
#include "host/jni/JniHost.h"

namespace host {

JNIEnv* JniHost::environment()
{
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    return env;
}

bool JniHost::callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                             const std::vector<std::string>& args)
{
    JNIEnv* env = environment();
    if (!env) return false;
    jclass cls = env->FindClass(className.c_str());
    if (!cls) {
        // The failed lookup leaves a Java exception pending, which must be cleared before further
        // ordinary JNI calls.
        env->ExceptionClear();
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }
    // Only the first argument is passed on, so a non-empty list needs a signature taking one
    // string.
    if (args.empty()) {
        env->CallStaticVoidMethod(cls, id);
    } else {
        jstring text = env->NewStringUTF(args.front().c_str());
        env->CallStaticVoidMethod(cls, id, text);
        env->DeleteLocalRef(text);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();  // the host's failures are its own
    env->DeleteLocalRef(cls);
    return true;
}

}  // namespace host
