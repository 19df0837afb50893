#pragma once
// Taps on the links of the label on the same object: onLinkClicked hears the address of the link tapped,
// and, while openInBrowser is set, an http or https address opens in the system browser. An address of any
// other scheme opens nothing (it comes from the server's text).
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "engine/ui/UIEvent.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class LinkHandler : public UIBehaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    UIEvent<const std::string&> onLinkClicked;

    bool openInBrowser() const { return openInBrowser_; }
    void SetOpenInBrowser(bool value) { openInBrowser_ = value; }

    // Takes the press, so that a label inside a button gets the tap on its links.
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& data) override;
    void CollectParts(UiParts&) override {}

    static void DescribeFields(FieldList<LinkHandler>& f);

private:
    bool openInBrowser_ = true;
};

}  // namespace engine::ui
