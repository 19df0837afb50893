#pragma once
// A list of callbacks on a widget (onClick, onValueChanged). Assigning a function replaces every listener,
// so `button->onClick = [..]{..};` reads like a plain member; AddListener lets several parties listen.
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent& operator=(Listener listener) {
        RemoveAllListeners();
        AddListener(std::move(listener));
        return *this;
    }
    UIEvent& operator=(std::nullptr_t) {
        RemoveAllListeners();
        return *this;
    }

    // Returns an id for RemoveListener; an empty function is not added (id 0).
    int AddListener(Listener listener) {
        if (!listener) {
            return 0;
        }
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    explicit operator bool() const { return !listeners_.empty(); }

    // Listeners run in the order they were added; one added or removed by a listener takes effect next time.
    void Invoke(Args... args) const {
        if (listeners_.empty()) {
            return;
        }
        auto copy = listeners_;
        for (auto& e : copy) {
            e.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine::ui
