#pragma once
// The HUD's ranking button: the player's place and the season countdown while a season runs (USER USER_INFO).
#include "core/records/UserUIView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/text/AbstractText.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class RankButtonContainerScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> buttonGroup;
    engine::Ref<AbstractText> rankPlaceText;
    engine::Ref<AbstractText> rankTimerText;

    void Awake() override;
    void OnDestroy() override;
    void OnUserInfo(const std::shared_ptr<UserUIView>& view);

    std::string TypeName() const override { return "RankButtonContainerScript"; }
    static void DescribeFields(engine::FieldList<RankButtonContainerScript>& f);

private:
    void Hide();
};
