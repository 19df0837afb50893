/*
 * Keeps the server's popup views in one process-wide map, filled by a Messenger listener when a
 * list arrives. Until then lookups find nothing. A new list replaces the whole map, so types
 * absent from it disappear.
 */
#include "framework/popups/StaticPopupView.hpp"

#include "core/bus/EnumExtensions.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"

namespace {
std::map<POPUP_TYPE, std::shared_ptr<PopupView>>& Views() {
    static std::map<POPUP_TYPE, std::shared_ptr<PopupView>> views;
    return views;
}
}  // namespace

void StaticPopupView::EnsureListening() {
    // The static's initializer runs once, so repeated calls add no second listener.
    static const bool registered = [] {
        Messenger<std::shared_ptr<std::vector<PopupView>>>::AddListener(
            USER_COMMAND::GET_POPUP_INSTANCES,
            [](std::shared_ptr<std::vector<PopupView>> list) { SetViews(list); }, nullptr);
        return true;
    }();
    (void)registered;
}

void StaticPopupView::RegisterCommand() {
    UserBuffer::SetRecord<std::vector<PopupView>>(USER_COMMAND::GET_POPUP_INSTANCES);
}

void StaticPopupView::createInstances() {
    // Listening comes before the request, so the answer finds its listener.
    EnsureListening();
    UserBuffer::GetPopupInstances(std::vector<POPUP_TYPE>{POPUP_TYPE::WAIT_CONNECTION});
}

std::shared_ptr<PopupView> StaticPopupView::Get(POPUP_TYPE type) {
    EnsureListening();
    const auto it = Views().find(type);
    return it == Views().end() ? nullptr : it->second;
}

void StaticPopupView::SetViews(const std::shared_ptr<std::vector<PopupView>>& list) {
    // A null list leaves this empty, so the stored views are cleared.
    std::map<POPUP_TYPE, std::shared_ptr<PopupView>> views;
    if (list) {
        for (const auto& view : *list) {
            // The copy's creation time is now, not the one in the list.
            if (!views.emplace(view.type, std::make_shared<PopupView>(view)).second) {
                engine::Log::Error("Static popup list holds type " + EnumExtensions::GetName(view.type) +
                                   " twice; the first is kept");
            }
        }
    }
    Views() = std::move(views);
}

// Refers to the live map: a later SetViews changes it and invalidates iterators into it.
const std::map<POPUP_TYPE, std::shared_ptr<PopupView>>& StaticPopupView::views() {
    EnsureListening();
    return Views();
}
