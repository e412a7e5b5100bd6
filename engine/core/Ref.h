#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

// Shared liveness flag of an engine object; outlives the object so references can ask.
struct Life {
    bool alive = true;
};

// Base of every object a reference can point at (game objects and components).
class Object {
  public:
    Object() : life_(std::make_shared<Life>()), id_(next_id()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }
    std::uint64_t instance_id() const { return id_; }

  private:
    static std::uint64_t next_id() {
        static std::uint64_t counter = 0;
        return ++counter;
    }
    std::shared_ptr<Life> life_;
    std::uint64_t id_;
};

// The one safe reference: reads as null once its target has been destroyed. Keep one of these,
// never a raw pointer, past the current call.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (life_ && life_->alive) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when this reference was set to something that has since been destroyed.
    bool expired() const { return life_ && !life_->alive; }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }

    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T* target_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
