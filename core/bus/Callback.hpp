#pragma once
// A bus listener: a callable with an identity, so that the same listener can be found again for removal.
// Two callbacks are equal when they are copies of one callback built from a lambda or functor, when they
// bind the same member function to the same object, or when they wrap the same free function:
//
//     Callback<void(int)> handler = [](int v) { ... };          // keep `handler` to remove it later
//     Callback<void(int)> member(this, &ArmyScript::OnCount);    // equal to any other (this, &OnCount)
#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace bus_detail {

// Distinct per type, compared by address.
template <class T>
inline constexpr char kTypeTag = 0;

struct CallbackIdentity {
    const void* object = nullptr;       // bound object of a member callback
    const void* pointerType = nullptr;  // type tag of the member or function pointer
    std::array<unsigned char, 16> pointerBits{};
    std::uint64_t serial = 0;  // lambdas and functors: unique per construction

    bool operator==(const CallbackIdentity&) const = default;

    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    template <class P>
    static CallbackIdentity OfPointer(const void* object, P pointer) {
        static_assert(sizeof(P) <= 16, "pointer larger than the identity holds");
        CallbackIdentity id;
        id.object = object;
        id.pointerType = &kTypeTag<P>;
        std::memcpy(id.pointerBits.data(), &pointer, sizeof(P));
        return id;
    }
};

}  // namespace bus_detail

template <class Sig>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    using Signature = R(Args...);

    Callback() = default;

    // Any callable whose result is exactly R (a void listener never swallows a result, and the other way).
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Callback> && std::invocable<std::decay_t<F>&, Args...> &&
             std::same_as<std::invoke_result_t<std::decay_t<F>&, Args...>, R>) Callback(F&& function)
        : function_(std::forward<F>(function)) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
            identity_ = bus_detail::CallbackIdentity::OfPointer(nullptr, static_cast<D>(function));
        } else {
            identity_.serial = bus_detail::CallbackIdentity::NextSerial();
        }
    }

    // A member function bound to an object.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M C::*> &&
        std::same_as<std::invoke_result_t<M C::*, C*, Args...>, R>
        Callback(C* object, M C::*member)
        : function_(
              [object, member](Args... args) -> R { return (object->*member)(std::forward<Args>(args)...); }),
          identity_(bus_detail::CallbackIdentity::OfPointer(static_cast<const void*>(object), member)) {}

    R operator()(Args... args) const { return function_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(function_); }
    bool operator==(const Callback& other) const { return identity_ == other.identity_; }

private:
    std::function<R(Args...)> function_;
    bus_detail::CallbackIdentity identity_;
};
