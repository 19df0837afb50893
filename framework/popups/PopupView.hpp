#pragma once
// The base record of every popup. The queue orders views by priority and age and loads the template at
// prefabUrl. Constructors are inline so that command buffers of any layer can decode popup records.
#include "engine/runtime/Time.hpp"
#include "framework/popups/PopupType.hpp"
#include "framework/popups/PopupTypeTable.hpp"

#include <boost/describe/class.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

struct PopupView : std::enable_shared_from_this<PopupView> {
    // Milliseconds of the local clock when the view was made, renewed whenever a popup takes it.
    std::int64_t popup_creation_time = CurrentTimeMillis();
    // Carried from the server; the client does not read it.
    bool allowedIfBanned = false;
    std::int32_t priority = 0;
    // A view that arrives without a type counts as WAIT_CONNECTION.
    POPUP_TYPE type = POPUP_TYPE::WAIT_CONNECTION;
    // Asset address of the popup's template; a view without one is never shown.
    std::string prefabUrl;

    PopupView() = default;
    // Presets priority and template (and, for the kinds the client builds itself, the type) from the table.
    explicit PopupView(POPUP_TYPE kind) {
        const PopupTypeInfo* info = PopupTypeTable::Find(kind);
        if (info == nullptr || !info->hasPreset) {
            return;
        }
        priority = info->priority;
        prefabUrl = PopupTypeTable::LocalPrefabUrl(info->templateName);
        if (info->presetsType) {
            type = kind;
        }
    }
    // Copies everything but the creation time, which is now.
    PopupView(const PopupView& other)
        : std::enable_shared_from_this<PopupView>(),
          allowedIfBanned(other.allowedIfBanned),
          priority(other.priority),
          type(other.type),
          prefabUrl(other.prefabUrl) {}
    PopupView& operator=(const PopupView&) = default;
    virtual ~PopupView() = default;

    // Queues this view (it must be owned by a shared_ptr); for the popups the client builds itself.
    void addToQueue();
    static void AddToQueue(std::shared_ptr<PopupView> view);

    // True when the other's priority is lower.
    bool Compare(const PopupView& other) const { return other.priority < priority; }

    static std::int64_t CurrentTimeMillis() {
        return static_cast<std::int64_t>(std::floor(engine::Time::realtimeSinceStartup() * 1000.0));
    }
};
BOOST_DESCRIBE_STRUCT(PopupView, (), (popup_creation_time, allowedIfBanned, priority, type, prefabUrl))
