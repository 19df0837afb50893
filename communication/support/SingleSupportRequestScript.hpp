/*
 * A component that carries the widgets of one request row together with that request's id. Init
 * takes the view to show, the status icons and the callback for closing, which receives a 32-bit
 * id.
 */
#pragma once
// One row of the support window's request list.
#include "communication/support/ComplaintView.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Image.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class SingleSupportRequestScript : public engine::Component {
public:
    static constexpr const char* ANSWERED_COLOR = "#00B800FF";
    static constexpr const char* WAITING_COLOR = "#F49601FF";

    // An engine::Ref can be empty, so test each of these before use.
    engine::Ref<engine::ui::Image> statusImg;
    engine::Ref<AbstractText> requestNameText;
    engine::Ref<AbstractText> requestTimeText;
    engine::Ref<AbstractText> requestIdText;
    engine::Ref<SingleActionButton> itemBtn;
    engine::Ref<SingleActionButton> closeRequestBtn;
    // Starts at -1, so a row that was never filled does not pass for request 0.
    std::int32_t requsetId = -1;

    // statusIcons: 0 for an open request, 1 for any other; onClose asks to close the request.
    void Init(const ComplaintView& view, const std::vector<std::shared_ptr<engine::Sprite>>& statusIcons,
              std::function<void(std::int32_t)> onClose);

    // The same text under which SupportComponentTypes registers this class; change both together.
    std::string TypeName() const override { return "SingleSupportRequestScript"; }
    static void DescribeFields(engine::FieldList<SingleSupportRequestScript>& f);
};
