#pragma once
// Null-safe helpers of the mail windows (their template fields may be left unset): the shared ones and two
// of their own.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "framework/widgets/Ui.hpp"

#include <functional>
#include <string_view>

namespace MailAndReports::Ui {

using ::Ui::Bind;
using ::Ui::SetActive;
using ::Ui::SetText;
using ::Ui::Shown;

inline void SetPhrase(AbstractText* text, std::string_view key) {
    if (text != nullptr) {
        text->SetText(LocalizationHelper::GetLocalizedText(key));
    }
}

inline void MoveTo(engine::Component* component, engine::Vec2 anchored) {
    if (component != nullptr) {
        if (auto* rect = engine::ui::RectTransform::Of(component->gameObject())) {
            rect->SetAnchoredPosition(anchored);
        }
    }
}

}  // namespace MailAndReports::Ui
