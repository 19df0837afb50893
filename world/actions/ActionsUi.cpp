/*
 * Recolours the images and labels directly under a scene object and turns hex text into a colour.
 */
#include "world/actions/ActionsUi.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichText.hpp"

namespace ActionsUi {

// The object itself and deeper descendants keep their colours; a child with both components gets
// both tinted. A null object is ignored.
void TintChildren(engine::SceneObject* object, engine::Color color) {
    if (object == nullptr) {
        return;
    }
    for (auto* child : object->children()) {
        if (auto* image = child->GetComponent<engine::ui::Image>()) {
            image->SetColor(color);
        }
        if (auto* label = child->GetComponent<engine::ui::Label>()) {
            label->SetColor(color);
        }
    }
}

engine::Color HexColor(const std::string& hex) {
    return engine::ui::RichText::ParseColor(hex).value_or(engine::Color::White());
}

}  // namespace ActionsUi
