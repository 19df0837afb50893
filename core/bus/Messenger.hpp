#pragma once
// The event bus. One front end per argument list, all static, all on the main thread:
//
//     Messenger<>::AddListener(POPUP_EVENT::SCENE_LOADED, [this] { OnLoaded(); }, gameObject());
//     Messenger<std::string>::AddListener(CONNECTION_EVENT::SEND_MESSAGE, {this, &Connection::Send},
//                                         gameObject());
//     Messenger<int>::Broadcast("InstantTrainHero", 42);
//
// Returning form: the listener gives a result, and each result goes to the broadcast's returnCall:
//
//     Messenger<int>::AddListener("SomeEvent", [](int v) { return v * 2; }, nullptr);
//     Messenger<int>::Broadcast("SomeEvent", 21, [](int result) { ... });
//
// A key is an enumeration value declared with CLIENT_EVENT_ENUM or its text. The owner is a scene object
// (its destruction removes the listener) or nullptr (the listener stays until removed). A listener's
// signature is its argument list and result type: void for plain listeners, R for returning ones. Keep
// the Handler (or use the member form) to remove a lambda listener later.
#include "core/bus/Callback.hpp"
#include "core/bus/EventKey.hpp"
#include "core/bus/MessengerInternal.hpp"
#include "core/bus/MessengerMode.hpp"

#include <concepts>
#include <type_traits>
#include <utility>

namespace bus_detail {

// The parameter type of a one-argument callable (lambda, functor, function or function pointer).
template <class F>
struct SingleArgument {};
template <class F>
requires requires {
    &F::operator();
}
struct SingleArgument<F> : SingleArgument<decltype(&F::operator())> {};
template <class C, class Ret, class A>
struct SingleArgument<Ret (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class Ret, class A>
struct SingleArgument<Ret (C::*)(A) const> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class Ret, class A>
struct SingleArgument<Ret (C::*)(A) noexcept> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class Ret, class A>
struct SingleArgument<Ret (C::*)(A) const noexcept> {
    using type = std::remove_cvref_t<A>;
};
template <class Ret, class A>
struct SingleArgument<Ret (*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class Ret, class A>
struct SingleArgument<Ret(A)> {
    using type = std::remove_cvref_t<A>;
};

// The result type R of a returning broadcast: given, or read from the returnCall's parameter.
template <class R, class F>
struct ReturnType {
    using type = R;
};
template <class F>
requires requires {
    typename SingleArgument<F>::type;
}
struct ReturnType<void, F> {
    using type = typename SingleArgument<F>::type;
};

template <class R, class F>
concept ReturnCall = !std::same_as<std::decay_t<F>, MessengerMode> && requires {
    typename ReturnType<R, std::decay_t<F>>::type;
}
&&!std::is_void_v<typename ReturnType<R, std::decay_t<F>>::type> &&
    std::invocable<std::decay_t<F>&, typename ReturnType<R, std::decay_t<F>>::type>;

template <class F, class... Args>
concept ReturningListener = std::invocable < std::decay_t<F>
&, Args... > &&!std::is_void_v<std::invoke_result_t<std::decay_t<F>&, Args...>>;

}  // namespace bus_detail

template <class... Args>
class Messenger {
    static_assert(sizeof...(Args) <= 3, "the bus carries at most three arguments");

public:
    using Handler = Callback<void(Args...)>;
    template <class R>
    using Function = Callback<R(Args...)>;

    static void AddListener(EventKey key, Handler handler, MessengerOwner owner) {
        MessengerInternal::AddListener<void(Args...)>(key, std::move(handler), std::move(owner));
    }
    // Returning form: a listener that gives a result of type R.
    template <class F>
    requires bus_detail::ReturningListener<F, Args...>
    static void AddListener(EventKey key, F&& function, MessengerOwner owner) {
        using R = std::invoke_result_t<std::decay_t<F>&, Args...>;
        MessengerInternal::AddListener<R(Args...)>(key, Function<R>(std::forward<F>(function)),
                                                   std::move(owner));
    }

    static void RemoveListener(EventKey key, const Handler& handler) {
        MessengerInternal::RemoveListener<void(Args...)>(key, handler);
    }
    template <class R>
    static void RemoveListener(EventKey key, const Function<R>& function) {
        MessengerInternal::RemoveListener<R(Args...)>(key, function);
    }

    [[gnu::always_inline]] static void Broadcast(EventKey key, const Args&... args) {
        Broadcast(key, args..., MessengerInternal::DEFAULT_MODE);
    }
    [[gnu::always_inline]] static void Broadcast(EventKey key, const Args&... args, MessengerMode mode) {
        const auto listeners = MessengerInternal::BeginBroadcast<void(Args...)>(key, mode);
        for (const auto& listener : listeners) {
            listener(args...);
        }
    }

    // Returning form: each listener's result goes to returnCall before the next listener runs. R is read
    // from returnCall's parameter, or given: Broadcast<int>(key, args..., [](auto r) { ... }).
    template <class R = void, class F>
    requires bus_detail::ReturnCall<R, F>
    static void Broadcast(EventKey key, const Args&... args, F&& returnCall) {
        Broadcast<R>(key, args..., std::forward<F>(returnCall), MessengerInternal::DEFAULT_MODE);
    }
    template <class R = void, class F>
    requires bus_detail::ReturnCall<R, F>
    static void Broadcast(EventKey key, const Args&... args, F&& returnCall, MessengerMode mode) {
        using Result = typename bus_detail::ReturnType<R, std::decay_t<F>>::type;
        const auto listeners = MessengerInternal::BeginBroadcast<Result(Args...)>(key, mode);
        for (const auto& listener : listeners) {
            returnCall(listener(args...));
        }
    }
};
