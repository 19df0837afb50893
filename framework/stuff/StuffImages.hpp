#pragma once
// The scene's table of built-in stuff sprites, by full stuff name. The first live table wins.
#include "core/records/Stuff.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class StuffImages : public engine::Component {
public:
    struct STUFF_DATA {
        STUFF_TYPE stuffType = STUFF_TYPE::RESOURCES;
        std::string subType;
        std::shared_ptr<engine::Sprite> sprite;
    };

    static inline engine::Ref<StuffImages> Instance;

    std::vector<STUFF_DATA> data;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;

    void Awake() override;

    // None when the name has no sprite.
    std::shared_ptr<engine::Sprite> GetStuffSprite(const std::string& fullStuffName) const;

    std::string TypeName() const override { return "StuffImages"; }
    static void DescribeFields(engine::FieldList<StuffImages>& f);
};
