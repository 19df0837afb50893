#pragma once
// Base of everything the runtime destroys, and the weak handle that reads as empty afterwards.
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    // False once the object is destroyed; a destroyed object counts as absent.
    bool IsAlive() const { return token_->alive; }
    // Destroy was called: the object goes at the end of this frame.
    bool destroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<LifeToken>& GetToken() const { return token_; }

    // Schedules destruction at the end of the frame (a scene object with all its children and components).
    static void Destroy(Object* object);

protected:
    // True between Destroy and the end-of-frame pass that deletes the object.
    bool destroyRequested_ = false;
    friend class SceneObject;
    friend class Component;
    friend class Runtime;

private:
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

// A weak handle: Get() gives nullptr once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), token_(object ? object->GetToken() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
