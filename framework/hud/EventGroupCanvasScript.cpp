/*
 * Keeps a map from event kind to button object in line with the latest event list. Awake registers
 * for the broadcast and every enable requests the list, so the reply ends up in OnEvents. There a
 * first pass drops buttons that are no longer wanted, and a second pass reuses or creates one for
 * each known kind and hands it the event's data.
 */
#include "framework/hud/EventGroupCanvasScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/hud/SingleEventItemScript.hpp"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace UI {

void EventGroupCanvasScript::DescribeFields(engine::FieldList<EventGroupCanvasScript>& f) {
    // [{"eventTypeId": 3, "prefab": "template:OffersEventButton"}, ...]
    f.Custom("buttonsPrefabs", [](EventGroupCanvasScript& c, const boost::json::value& value,
                                  engine::FieldContext& context) {
         engine::fields::ForEachRecord(value, "event buttons", [&](const boost::json::object& entry) {
             EventButtons buttons;
             engine::fields::ReadKey(entry, "eventTypeId", buttons.eventTypeId, context);
             engine::fields::ReadKey(entry, "prefab", buttons.prefab, context);
             // A record whose prefab is null is still stored; MakeButton then makes nothing for
             // that kind.
             c.buttonsPrefabs.push_back(std::move(buttons));
         });
     }).Field("container", &EventGroupCanvasScript::container);
}

void EventGroupCanvasScript::Awake() {
    Messenger<std::shared_ptr<EventsView>>::AddListener(
        USER_COMMAND::GET_USER_EVENTS, {this, &EventGroupCanvasScript::OnEvents}, gameObject());
}

void EventGroupCanvasScript::OnEnable() {
    UserBuffer::GetUserEvents();
}

void EventGroupCanvasScript::OnEvents(const std::shared_ptr<EventsView>& view) {
    // A missing list changes nothing, unlike an empty one, which removes all the buttons.
    if (!view || !view->events) {
        engine::Log::Warning("GET_USER_EVENTS without an event list: the event buttons stay as they are");
        return;
    }
    const auto& events = *view->events;
    for (auto it = instantiatedEventButtons.begin(); it != instantiatedEventButtons.end();) {
        const bool listed = std::any_of(events.begin(), events.end(), [&](const SingleEventItemView& e) {
            return e.eventTypeId == it->first;
        });
        // A listed kind whose object is already gone is dropped as well, so the second pass builds
        // a new button for it.
        if (listed && it->second) {
            ++it;
            continue;
        }
        if (auto* button = it->second.Get()) {
            engine::Object::Destroy(button);
        }
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = instantiatedEventButtons.erase(it);
    }
    for (const auto& entry : events) {
        // With a null default, enum_to_string returns null for a number that matches no described
        // enumerator, so kinds this client does not know are logged and skipped.
        if (!boost::describe::enum_to_string(entry.eventTypeId, nullptr) ||
            entry.eventTypeId == EVENT_TYPE::UNKNOWN) {
            engine::Log::Warning("Unknown event type " + std::to_string(static_cast<int>(entry.eventTypeId)) +
                                 ": no event button");
            continue;
        }
        // Indexing inserts an empty entry for a new kind. If no button can be made, the erase
        // below takes that entry out again.
        engine::SceneObject* button = instantiatedEventButtons[entry.eventTypeId].Get();
        if (button == nullptr) {
            button = MakeButton(entry.eventTypeId);
        }
        if (button == nullptr) {
            instantiatedEventButtons.erase(entry.eventTypeId);
            continue;
        }
        instantiatedEventButtons[entry.eventTypeId] = button;
        if (auto* item = button->GetComponent<SingleEventItemScript>()) {
            // Reused buttons get the new data too. If the list holds the same kind twice, both
            // entries go to one button and the later one is applied last.
            item->InitItems(entry);
        }
    }
}

engine::SceneObject* EventGroupCanvasScript::MakeButton(EVENT_TYPE kind) {
    // The first record for the kind decides, even if a later one has a template and this one does
    // not.
    const auto found = std::find_if(buttonsPrefabs.begin(), buttonsPrefabs.end(),
                                    [kind](const EventButtons& b) { return b.eventTypeId == kind; });
    if (found == buttonsPrefabs.end() || !found->prefab) {
        return nullptr;
    }
    // Without a container, the buttons become children of this object.
    auto* parent = container.Get() != nullptr ? container.Get() : gameObject();
    return engine::TemplateLoader::Instantiate(*found->prefab, parent);
}

}  // namespace UI
