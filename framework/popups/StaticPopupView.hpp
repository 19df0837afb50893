#pragma once
// The popup views the server returns for USER GET_POPUP_INSTANCES, by type. Listens for them for ever
// from its first use.
#include "framework/popups/PopupType.hpp"
#include "framework/popups/PopupView.hpp"

#include <map>
#include <memory>
#include <vector>

class StaticPopupView {
public:
    // Asks the server for the views of [WAIT_CONNECTION] (the data store calls it after the login).
    static void createInstances();
    // The stored view of that type, or none while no list has arrived.
    static std::shared_ptr<PopupView> Get(POPUP_TYPE type);
    // Listener of GET_POPUP_INSTANCES: a new map of every view under its type; of two views of one type
    // the first is kept and the second logged.
    static void SetViews(const std::shared_ptr<std::vector<PopupView>>& list);
    static const std::map<POPUP_TYPE, std::shared_ptr<PopupView>>& views();

    // Registers the listener (done by every operation above).
    static void EnsureListening();
    // Has the USER buffer decode GET_POPUP_INSTANCES as a list of PopupView; before the buffers are made.
    static void RegisterCommand();
};
