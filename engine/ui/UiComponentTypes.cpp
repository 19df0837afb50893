/*
 * Binds each type name found in templates to the C++ component class that is registered for it.
 * The names are spelled out as strings rather than derived from the classes, so a class can be
 * renamed freely, but changing a string cuts off the templates that use it. A new component needs
 * both its include and a line in Register().
 */
#include "engine/ui/UiComponentTypes.hpp"

#include "engine/animation/Armature.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LinkHandler.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UIParticleRenderer.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "engine/world2d/BoxCollider2D.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/LineRenderer.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "engine/world2d/ParticleSystemRenderer.hpp"
#include "engine/world2d/PolygonCollider2D.hpp"
#include "engine/world2d/Rigidbody2D.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

namespace engine::ui {

void UiComponentTypes::Register() {
    ComponentRegistry::Register<RectTransform>("UI::RectTransform");
    ComponentRegistry::Register<Canvas>("UI::Canvas");
    ComponentRegistry::Register<CanvasScaler>("UI::CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("UI::CanvasGroup");
    ComponentRegistry::Register<Image>("UI::Image");
    // Two names share one class: templates asking for plain or rich text both get a Label, so a
    // change to Label reaches both.
    ComponentRegistry::Register<Label>("UI::Text");
    ComponentRegistry::Register<Label>("UI::RichText");
    ComponentRegistry::Register<LinkHandler>("UI::LinkHandler");
    ComponentRegistry::Register<Button>("UI::Button");
    ComponentRegistry::Register<Toggle>("UI::Toggle");
    ComponentRegistry::Register<ToggleGroup>("UI::ToggleGroup");
    ComponentRegistry::Register<Slider>("UI::Slider");
    ComponentRegistry::Register<InputField>("UI::InputField");
    ComponentRegistry::Register<ScrollRect>("UI::ScrollRect");
    ComponentRegistry::Register<RecyclingList>("UI::RecyclingList");
    ComponentRegistry::Register<Mask>("UI::Mask");
    ComponentRegistry::Register<RectMask2D>("UI::RectMask2D");
    ComponentRegistry::Register<HorizontalLayoutGroup>("UI::HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("UI::VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("UI::GridLayoutGroup");
    ComponentRegistry::Register<LayoutElement>("UI::LayoutElement");
    ComponentRegistry::Register<ContentSizeFitter>("UI::ContentSizeFitter");
    // The prefix belongs to the template name and doesn't follow the C++ namespace:
    // "World2D::Camera" is the class engine::Camera.
    ComponentRegistry::Register<Camera>("World2D::Camera");
    ComponentRegistry::Register<SpriteRenderer>("World2D::SpriteRenderer");
    ComponentRegistry::Register<ParticleSystem>("World2D::ParticleSystem");
    ComponentRegistry::Register<ParticleSystemRenderer>("World2D::ParticleSystemRenderer");
    ComponentRegistry::Register<LineRenderer>("World2D::LineRenderer");
    ComponentRegistry::Register<Armature>("Skeleton::Armature");
    // This string matches what UIParticleRenderer::TypeName() returns, so the two have to be
    // changed together.
    ComponentRegistry::Register<UIParticleRenderer>("UI::UIParticleRenderer");
    // Collider2D has no entry of its own because it is abstract. Its "isTrigger" and "offset"
    // fields still reach a template's box, since BoxCollider2D::DescribeFields inherits them.
    ComponentRegistry::Register<BoxCollider2D>("World2D::BoxCollider2D");
    ComponentRegistry::Register<PolygonCollider2D>("World2D::PolygonCollider2D");
    ComponentRegistry::Register<Rigidbody2D>("World2D::Rigidbody2D");
}

}  // namespace engine::ui
