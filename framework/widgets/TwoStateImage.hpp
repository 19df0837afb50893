#pragma once
// An image that shows one of two sprites.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Image.hpp"

#include <memory>

namespace engine {
template <class T>
class FieldList;
}

class TwoStateImage : public engine::Component {
public:
    // The image on this object unless set.
    engine::Ref<engine::ui::Image> image;
    std::shared_ptr<engine::Sprite> ActiveSprite;
    std::shared_ptr<engine::Sprite> InActiveSprite;

    void SetActive(bool active);
    void SetActive(bool active, std::shared_ptr<engine::Sprite> activeSprite,
                   std::shared_ptr<engine::Sprite> inActiveSprite);

    static void DescribeFields(engine::FieldList<TwoStateImage>& f);
};
