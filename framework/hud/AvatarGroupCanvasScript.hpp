#pragma once
// The HUD's player block: avatar (opens the player's own profile), nickname, level with its bar, VIP text
// and the news-and-support badge, from every USER USER_INFO broadcast. The first live group of the
// process is instance; the player's id outlives every HUD (other screens compare records with it).
#include "core/records/UserUIView.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}
class UINotificationsManager;

class AvatarGroupCanvasScript : public engine::Component {
public:
    static inline engine::Ref<AvatarGroupCanvasScript> instance;

    engine::Ref<SingleActionButton> avatarButton;
    engine::Ref<ComponentSpriteScript> avatarComponent;
    engine::Ref<AbstractText> userNameText;
    engine::Ref<AbstractText> levelText;
    engine::Ref<AbstractText> progressText;
    engine::Ref<AbstractText> vipText;
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::SceneObject> indicatorGO;
    std::shared_ptr<engine::AudioClip> levelUpSound;

    std::int32_t currentNewsCount = 0;
    std::int32_t currentSupportCount = 0;
    std::int64_t userId = 0;
    std::int32_t currentAccountLevel = -1;

    // The player's own id from the last USER_INFO of the process (0 before the first); it stays when the
    // HUD that received it is gone.
    static std::int64_t GetUserId() { return playerId_; }

    void OnUserInfo(const std::shared_ptr<UserUIView>& view);
    void OnNewsCountChanged(std::int32_t count);
    void OnSupportCountChanged(std::int32_t count);

    // "a/b" with each value cut to a whole number and shortened (150K/1M).
    static std::string ProgressText(float currentProgress, float maxProgress);
    // The bar's fraction; 0 when the maximum is not above 0 or the quotient is not finite.
    static float ProgressFraction(float currentProgress, float maxProgress);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    std::string TypeName() const override { return "AvatarGroupCanvasScript"; }
    static void DescribeFields(engine::FieldList<AvatarGroupCanvasScript>& f);

private:
    bool TakeOver();
    void SubscribeBadge();
    void UpdateIndicator();

    static inline std::int64_t playerId_ = 0;
    bool live_ = false;
    bool started_ = false;
    engine::Ref<UINotificationsManager> manager_;
};
