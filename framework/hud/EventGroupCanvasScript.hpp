#pragma once
// The HUD's event strip: one button per running event of USER GET_USER_EVENTS, made from the kind's
// template and kept while the kind stays in the list.
#include "core/records/EventType.hpp"
#include "core/records/EventsView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class EventGroupCanvasScript : public engine::Component {
public:
    struct EventButtons {
        EVENT_TYPE eventTypeId = EVENT_TYPE::UNKNOWN;
        std::shared_ptr<engine::Template> prefab;
    };

    std::vector<EventButtons> buttonsPrefabs;
    engine::Ref<engine::SceneObject> container;
    std::map<EVENT_TYPE, engine::Ref<engine::SceneObject>> instantiatedEventButtons;

    void OnEvents(const std::shared_ptr<EventsView>& view);

    void Awake() override;
    void OnEnable() override;

    std::string TypeName() const override { return "UI::EventGroupCanvasScript"; }
    static void DescribeFields(engine::FieldList<EventGroupCanvasScript>& f);

private:
    engine::SceneObject* MakeButton(EVENT_TYPE kind);
};

}  // namespace UI
