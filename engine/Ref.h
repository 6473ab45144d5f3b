/*
 * Keeps the count inside the object, so a Ref can be made from a raw pointer at any time and still
 * share it. The count is a plain int, so an object's Refs must not be copied or dropped on several
 * threads at once.
 */
#pragma once
// Intrusive reference counting: nodes, actions and other engine objects are owned through
// Ref<T>; a parent owns its children and a node owns its actions.
#include <cstddef>
#include <utility>

namespace engine {

// A new object has count 0: the first Ref makes it 1, and the release that returns it to 0 deletes
// it.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain() const { ++count_; }
    void release() const
    {
        if (--count_ == 0) delete this;
    }
    int referenceCount() const { return count_; }

protected:
    // Protected, so outside code cannot delete an object that Refs still hold.
    virtual ~RefCounted() = default;

private:
    mutable int count_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) { if (p_) p_->retain(); }
    Ref(const Ref& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~Ref() { if (p_) p_->release(); }

    // Takes its argument by value: the new object is retained before the old one is released,
    // which makes self-assignment work.
    Ref& operator=(Ref o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> makeRef(Args&&... args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
