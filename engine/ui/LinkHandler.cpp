/*
 * Turns a left click on a label's link into an event and, if the setting and the scheme allow, a
 * page in the browser. A missing label, another button or a point off the links ends the click
 * quietly.
 */
#include "engine/ui/LinkHandler.hpp"

#include "engine/log/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Label.hpp"

namespace engine::ui {

void LinkHandler::OnPointerClick(PointerEventData& data) {
    const Label* label = GetComponent<Label>();
    if (!label || data.button != PointerEventData::InputButton::LEFT) {
        return;
    }
    const auto address = label->LinkAtScreenPoint(data.position);
    if (!address) {
        return;
    }
    // Listeners hear addresses of other schemes too. They run before openInBrowser_ is read, so
    // one that clears it stops this very click from opening.
    onLinkClicked.Invoke(*address);
    if (!openInBrowser_) {
        return;
    }
    if (Application::IsWebAddress(*address)) {
        Application::OpenURL(*address);
    } else {
        Log::Warning(fmt::format("Link '{}' is not an http or https address; nothing is opened", *address));
    }
}

void LinkHandler::DescribeFields(FieldList<LinkHandler>& f) {
    f.Field("openInBrowser", &LinkHandler::openInBrowser_);
}

}  // namespace engine::ui
