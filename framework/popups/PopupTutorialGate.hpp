#pragma once
// The popup queue's tutorial gate. While a tutorial runs, only the popup kinds its current step expects may
// enter the queue (WAIT_CONNECTION always may). The tutorial engine installs its two answers when it
// starts; until then there is no tutorial engine, and every view passes.
#include "framework/popups/PopupType.hpp"
#include "framework/popups/PopupView.hpp"

#include <functional>

class PopupTutorialGate {
public:
    // TutorialManager::IsTutorialProcessed; none: no tutorial engine.
    static inline std::function<bool()> isTutorialProcessed;
    // TutorialManager::IsWaitingForPopup.
    static inline std::function<bool(POPUP_TYPE)> isWaitingForPopup;

    static bool CanShowPopup(const PopupView& view) {
        if (!isTutorialProcessed || !isTutorialProcessed()) {
            return true;
        }
        if (view.type == POPUP_TYPE::WAIT_CONNECTION) {
            return true;
        }
        return isWaitingForPopup && isWaitingForPopup(view.type);
    }
    // Back to "no tutorial engine" (tests).
    static void Reset() {
        isTutorialProcessed = nullptr;
        isWaitingForPopup = nullptr;
    }
};
