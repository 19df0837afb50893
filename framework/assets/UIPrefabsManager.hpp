#pragma once
// Templates of the scene by kind, answered to the bus under "SomeEvent".
#include "core/bus/EnumExtensions.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/Template.hpp"

#include <map>
#include <memory>
#include <vector>

class UIPrefabsManager : public engine::Component {
public:
    enum class PREFAB_TYPE { RADIAL_BUTTONS = 0 };
    CLIENT_EVENT_NESTED_ENUM(PREFAB_TYPE, "UIPrefabsManager+PREFAB_TYPE", RADIAL_BUTTONS)

    struct PrefabRecord {
        PREFAB_TYPE type = PREFAB_TYPE::RADIAL_BUTTONS;
        std::shared_ptr<engine::Template> prefab;
    };
    static constexpr const char* EVENT_KEY = "SomeEvent";

    // Scene data; moved into prefabsCache when the manager starts.
    std::vector<PrefabRecord> prefabs;
    std::map<PREFAB_TYPE, std::shared_ptr<engine::Template>> prefabsCache;

    // "prefabs": [{"type": 0, "prefab": "template:RadialButtons"}]
    static void DescribeFields(engine::FieldList<UIPrefabsManager>& f);

    void Start() override;
    std::shared_ptr<engine::Template> GetPrefab(PREFAB_TYPE type) const;
};
