/*
 * Asks the player whether to move the base and sends one answer through WorldBuffer. Yes and no
 * answer at once and close the popup; the close and parent buttons only close it, and OnDestroy
 * then sends the no. Two flags keep the steps single: selected for the answer, closed_ for the
 * closing.
 */
#include "world/world/MoveBasePopupScript.hpp"

#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupUtils.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "world/world/WorldBuffer.hpp"
#include "world/world/WorldMapComponentTypes.hpp"

#include <algorithm>

namespace Popup {

void MoveBasePopupScript::DescribeFields(engine::FieldList<MoveBasePopupScript>& f) {
    f.Field("closeBtn", &MoveBasePopupScript::closeBtn)
        .Field("yesBtn", &MoveBasePopupScript::yesBtn)
        .Field("noBtn", &MoveBasePopupScript::noBtn)
        .Field("parentBtn", &MoveBasePopupScript::parentBtn);
}

void MoveBasePopupScript::Awake() {
    if (auto* button = noBtn.Get()) {
        button->SetOnClick([this] { OnNoClicked(); });
    }
    if (auto* button = yesBtn.Get()) {
        button->SetOnClick([this] { OnYesClicked(); });
    }
    for (auto* button : {closeBtn.Get(), parentBtn.Get()}) {
        if (button != nullptr) {
            button->SetOnClick([this] { ClosePopup(); });
        }
    }
}

void MoveBasePopupScript::InitItems(const std::shared_ptr<PopupView>& view) {
    if (view) {
        const PopupView& given = *view;
        // The exact type is compared, so a type derived from MoveBaseView is refused too; this is
        // what makes the static cast below valid.
        if (typeid(given) == typeid(MoveBaseView)) {
            auto typed = std::static_pointer_cast<MoveBaseView>(view);
            // Changes the shared record in place; the typed overload called next does no
            // conversion itself.
            PopupUtils::ConvertTimers(*typed);
            InitItems(typed);
            return;
        }
    }
    engine::Log::Error("Wrong view type!!! \nneed: " + PopupUtils::TypeName(typeid(MoveBaseView)) + "\nfound: " +
                       (view ? PopupUtils::TypeName(typeid(*view.get())) : std::string("none")));
    ClosePopup();
}

void MoveBasePopupScript::InitItems(const std::shared_ptr<MoveBaseView>& view) {
    currentView = view;
}

void MoveBasePopupScript::Answer(bool move) {
    if (selected) {
        return;
    }
    // Set before sending, so that a repeated tap or the later OnDestroy cannot send a second
    // answer.
    selected = true;
    WorldBuffer::MoveBase(move);
}

void MoveBasePopupScript::OnYesClicked() {
    // Answer has its own check, but without this one a second tap would still reach the scene
    // load.
    if (selected) {
        return;
    }
    Answer(true);
    // The answer goes out before the scene changes, and only the province scene is left for the
    // base.
    if (SCENE::Current() == SCENE::PROVINCE()) {
        SceneExtension::Load(SCENE::BASE());
    }
    ClosePopup();
}

void MoveBasePopupScript::OnNoClicked() {
    if (selected) {
        return;
    }
    Answer(false);
    ClosePopup();
}

void MoveBasePopupScript::ClosePopup() {
    if (closed_) {
        return;
    }
    // DestroyPopup is not told which popup to remove, so it must be called no more than once from
    // here.
    closed_ = true;
    if (PopupManager::Instance != nullptr) {
        PopupManager::Instance->DestroyPopup();
    }
}

bool MoveBasePopupScript::ViewWaitsInQueue() const {
    if (!currentView || PopupManager::Instance == nullptr) {
        return false;
    }
    const auto& queue = PopupManager::Instance->popupQueue;
    // Compares pointers, so only this very record counts, not another with equal contents.
    return std::find(queue.begin(), queue.end(), currentView) != queue.end();
}

void MoveBasePopupScript::OnDestroy() {
    // Being destroyed unanswered counts as a no, except while the view is still queued and the
    // question remains open.
    if (!selected && !ViewWaitsInQueue()) {
        Answer(false);
    }
}

}  // namespace Popup

void WorldMapComponentTypes::RegisterMoveBase() {
    engine::ComponentRegistry::Register<Popup::MoveBasePopupScript>("Popup::MoveBasePopupScript");
}
