#include "base/base/BuildAnimationScript.hpp"

#include "base/base/BuildingBuffer.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"

#include <algorithm>
#include <cmath>

namespace Base {

namespace {
constexpr std::int64_t FINISHED_BELOW_MS = 100;
}

void BuildAnimationScript::InitItems(const BuildingStateView& stateView,
                                     const std::optional<BuildAnimationView>& view,
                                     std::function<void()> waitUpdateAction) {
    stateView_ = stateView;
    view_ = view;
    waitUpdateAction_ = std::move(waitUpdateAction);
    endsAt_ = engine::Time::time() + static_cast<double>(stateView.timeLeft) / 1000.0;
    counting_ = true;
    if (stateView.timeLeft <= FINISHED_BELOW_MS) {
        Finish();
    }
}

std::int64_t BuildAnimationScript::GetTimeLeft() const {
    if (!counting_) {
        return 0;
    }
    const double left = (endsAt_ - engine::Time::time()) * 1000.0;
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::llround(left)));
}

void BuildAnimationScript::Update() {
    if (counting_ && GetTimeLeft() <= 0) {
        Finish();
    }
}

void BuildAnimationScript::Finish() {
    counting_ = false;
    if (waitUpdateAction_) {
        waitUpdateAction_();
    }
    const std::int32_t buildingId = view_ ? view_->buildingId : 0;
    BuildingBuffer::IsBuildersAvailable(stateView_.cellId, buildingId);
    // the site sits under the cell's picture
    if (view_ && !view_->nextUrl.empty()) {
        auto* parent = gameObject()->parent();
        if (auto* picture = parent ? parent->GetComponent<ComponentSpriteScript>() : nullptr) {
            engine::Ref<ComponentSpriteScript> target(picture);
            picture->SetUrl(view_->nextUrl, [target] {
                if (auto* p = target.Get(); p != nullptr && p->GetSprite()) {
                    p->SetNativeSize();
                }
            });
        }
    }
    BuildingBuffer::UpdateBuildingInfo(stateView_.cellId);
    engine::Object::Destroy(gameObject());
}

}  // namespace Base
