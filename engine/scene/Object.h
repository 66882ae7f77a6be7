#pragma once
// Base of everything a scene owns (objects and components), and Ref<T>: a handle that knows when its
// target is gone. A Ref stays valid while its target lives (also while a destruction request is
// pending, until the end of the frame) and reads as empty afterwards.
#include <memory>

namespace engine {

class Object {
public:
    Object() = default;
    virtual ~Object() {
        if (token_) *token_ = nullptr;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Made on the first Ref to this object, so that objects nobody refers to cost no allocation for it.
    const std::shared_ptr<Object*>& Token() const {
        if (!token_) token_ = std::make_shared<Object*>(const_cast<Object*>(this));
        return token_;
    }

private:
    mutable std::shared_ptr<Object*> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : token_(target ? static_cast<const Object*>(target)->Token() : nullptr) {}

    T* get() const { return token_ && *token_ ? static_cast<T*>(*token_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    template <class U>
    [[nodiscard]] Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    std::shared_ptr<Object*> token_;
};

}  // namespace engine
