#pragma once
// One message bubble of a support conversation. It measures itself over three frames: the text's height,
// wrapping at the parent's width less 200, then the background (at least 300 wide) and the bubble.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/text/AbstractText.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class SupportDialogItemScript : public engine::Component {
public:
    static constexpr float WRAP_MARGIN = 200;
    static constexpr float MIN_BACKGROUND_WIDTH = 300;

    engine::Ref<AbstractText> messageText;
    engine::Ref<AbstractText> dataText;
    bool sizeUpdated = false;

    void OnEnable() override;
    void SetMessage(const std::string& date, const std::string& message);

    std::string TypeName() const override { return "SupportDialogItemScript"; }
    static void DescribeFields(engine::FieldList<SupportDialogItemScript>& f);

private:
    engine::Task Measure();
    engine::TaskHandle measuring_;
};
