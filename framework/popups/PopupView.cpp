/*
 * Hands popup views to the queue by a Messenger broadcast.
 */
#include "framework/popups/PopupView.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "framework/popups/PopupEvent.hpp"

void PopupView::addToQueue() {
    // Unlike shared_from_this, this gives null instead of throwing when no shared_ptr owns the
    // view, such as one on the stack.
    auto self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("Popup view must be held by a shared_ptr to be queued: " + prefabUrl);
        return;
    }
    AddToQueue(std::move(self));
}

void PopupView::AddToQueue(std::shared_ptr<PopupView> view) {
    Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, view);
}
