/*
 * Presents one province object with the actions open to the player, and turns taps into requests
 * to the scout, war and world buffers. InitItems binds the buttons, shows the group for the
 * object's type, fills it, and then shows and tints the action buttons; the tint comes last
 * because it reads the interactable states set before. A changed protection state and the end of
 * the shield countdown do not edit the popup in place: both request the object's actions again by
 * id. The shield tip is a countdown on the player's own object and a short fading text on others.
 */
#include "world/actions/ProvinceObjectActionsPopupScript.hpp"

#include "framework/stuff/StuffHelper.hpp"
#include "core/bus/Messenger.hpp"
#include "core/records/WorldCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "framework/text/Timer.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "world/actions/ActionsUi.hpp"
#include "framework/widgets/Ui.hpp"
#include "world/world/ScoutBuffer.hpp"
#include "world/world/WarBuffer.hpp"
#include "world/world/WorldBuffer.hpp"

void ProvinceObjectActionsPopupScript::DescribeFields(engine::FieldList<ProvinceObjectActionsPopupScript>& f) {
    using S = ProvinceObjectActionsPopupScript;
    f.Field("enemyBaseGO", &S::enemyBaseGO)
        .Field("farmGroupGO", &S::farmGroupGO)
        .Field("strikeGroupGO", &S::strikeGroupGO)
        .Field("attackBtn", &S::attackBtn)
        .Field("scoutBtn", &S::scoutBtn)
        .Field("sendMsgBtn", &S::sendMsgBtn)
        .Field("shieldBtn", &S::shieldBtn)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("enemyUserNameBtn", &S::enemyUserNameBtn)
        .Field("disabledItemsColor", &S::disabledItemsColor)
        .Field("mainImageGroupScript", &S::mainImageGroupScript)
        .Field("userNameText", &S::userNameText)
        .Field("rankNameText", &S::rankNameText)
        .Field("rankComponent", &S::rankComponent)
        .Field("shieldTipText", &S::shieldTipText)
        .Field("timerText", &S::timerText)
        .Field("animTime", &S::animTime)
        .Field("enabledDelay", &S::enabledDelay)
        .Field("farmOwnerText", &S::farmOwnerText)
        .Field("farmOwningBonusText", &S::farmOwningBonusText)
        .Field("strikeDescriptionText", &S::strikeDescriptionText)
        .Field("rewardsContainer", &S::rewardsContainer);
}

void ProvinceObjectActionsPopupScript::Awake() {
    // The tip is hidden by its alpha, so FadeTip can bring it up without switching its object on.
    SetTipAlpha(0);
    // The listener holds a checked Ref instead of this, so a message that comes after the popup
    // has gone does nothing.
    const engine::Ref<ProvinceObjectActionsPopupScript> self(this);
    Messenger<std::shared_ptr<ProvinceObjectProtectionView>>::AddListener(
        WORLD_COMMAND::PROVINCE_OBJECT_CHANGE_PROTECTION_STATE,
        [self](const std::shared_ptr<ProvinceObjectProtectionView>& view) {
            if (auto* popup = self.Get()) {
                popup->ProtectionStateChanged(view);
            }
        },
        gameObject());
}

std::string ProvinceObjectActionsPopupScript::TimerName() const {
    // Names the timer that OwnerCountdown starts: the object's name, then the type name in
    // brackets.
    return gameObject()->name() + " (" + TypeName() + ")";
}

void ProvinceObjectActionsPopupScript::ProtectionStateChanged(
    const std::shared_ptr<ProvinceObjectProtectionView>& view) {
    // Only a message about the object on show leads to a request. One for another object is
    // dropped, as is one that arrives before InitItems has set currentView.
    if (view && currentView && view->objectId == currentView->objectView.id) {
        WorldBuffer::GetProvinceObjectActions(view->objectId);
    }
}

void ProvinceObjectActionsPopupScript::InitItems(const std::shared_ptr<ProvinceObjectActionsView>& view) {
    currentView = view;
    BindButtons(*view);
    // The return is needed as well as the close: without it, the steps below would go on filling a
    // popup that is already closing. The groups are left as they were in this case.
    if (!ShowGroups(view->objectView.type)) {
        engine::Log::Error("Wrong type! Closed.");
        ClosePopup();
        return;
    }
    switch (view->objectView.type) {
        case PROVINCE_OBJECT_TYPE::CASTLE:
            ShowCastle(*view);
            break;
        case PROVINCE_OBJECT_TYPE::FARM:
            ShowFarm(*view);
            break;
        case PROVINCE_OBJECT_TYPE::STRIKE:
            ShowStrike(*view);
            break;
        // ARMY and SCOUT end up here. ShowGroups accepts them without changing a group, and only
        // the shared steps below apply to them.
        default:
            break;
    }
    Ui::SetInteractable(sendMsgBtn.Get(), view->canMail);
    ShowActions(*view);
    TintActionButtons();
}

void ProvinceObjectActionsPopupScript::BindButtons(const ProvinceObjectActionsView& view) {
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    // The id is copied into the callbacks because the view is a reference that need not live until
    // the tap.
    const std::int64_t objectId = view.objectView.id;
    Ui::Bind(scoutBtn.Get(), [objectId] { ScoutBuffer::GetScoutFeatureInfo(objectId); });
    // the set-up comes at a lower priority than this popup and would wait behind it; its back button
    // brings these actions back
    Ui::Bind(attackBtn.Get(), [this, objectId] {
        WarBuffer::GetAttackFeatureInfo(objectId);
        ClosePopup();
    });
    if (view.userView && sendMsgBtn) {
        UIButtonsScript::GetButtonAction(UIButtonsScript::BUTTON_TYPE::MAIL, view.userView->userId,
                                         sendMsgBtn.Get());
    }
    Ui::Bind(enemyUserNameBtn.Get(), [this] { OnUserNameClicked(); });

    // An object without an owner counts as not the player's own, so it takes the branch with the
    // fading tip.
    const bool ownObject = view.userView && view.userView->userId == AvatarGroupCanvasScript::GetUserId();
    Ui::SetActive(timerText.Get(), ownObject);
    if (ownObject) {
        ShowShieldTip(true, view.objectView.shieldTimeLeft);
        // The owner already has the countdown in view, so the shield button gets no action.
        Ui::Bind(shieldBtn.Get(), nullptr);
    } else {
        // The -1 only fills the parameter: ShowShieldTip does not read the time when the player is
        // not the owner.
        Ui::Bind(shieldBtn.Get(), [this] { ShowShieldTip(false, -1); });
    }
}

bool ProvinceObjectActionsPopupScript::ShowGroups(PROVINCE_OBJECT_TYPE type) {
    // Sets all three groups on each call, so showing one also hides whichever was left on by an
    // earlier fill.
    const auto show = [this](bool castle, bool farm, bool strike) {
        Ui::SetActive(enemyBaseGO.Get(), castle);
        Ui::SetActive(farmGroupGO.Get(), farm);
        Ui::SetActive(strikeGroupGO.Get(), strike);
    };
    switch (type) {
        case PROVINCE_OBJECT_TYPE::CASTLE:
            show(true, false, false);
            return true;
        case PROVINCE_OBJECT_TYPE::FARM:
            show(false, true, false);
            return true;
        case PROVINCE_OBJECT_TYPE::STRIKE:
            show(false, false, true);
            return true;
        case PROVINCE_OBJECT_TYPE::ARMY:
        case PROVINCE_OBJECT_TYPE::SCOUT:
            return true;
        default:
            return false;
    }
}

void ProvinceObjectActionsPopupScript::ShowCastle(const ProvinceObjectActionsView& view) {
    const auto& user = view.userView;
    // A missing owner is logged but does not stop the fill: the shield button is disabled and the
    // name and rank texts become empty. Each later use of user tests it first for this reason.
    if (!user) {
        engine::Log::Warning("Castle " + std::to_string(view.objectView.id) + " without an owner");
    }
    Ui::SetInteractable(shieldBtn.Get(), user && user->shieldEnabled);
    Ui::SetInteractable(scoutBtn.Get(), view.canScout);
    Ui::SetInteractable(attackBtn.Get(), view.canAttack);
    if (auto* picture = mainImageGroupScript.Get()) {
        picture->SetUserItems(user);
    }
    Ui::SetText(userNameText.Get(), user ? user->userName : std::string());
    if (user) {
        Ui::LoadSprite(rankComponent.Get(), user->rankUrl);
    }
    Ui::SetText(rankNameText.Get(), user ? user->localizedRankName : std::string());
}

void ProvinceObjectActionsPopupScript::ShowFarm(const ProvinceObjectActionsView& view) {
    Ui::SetInteractable(scoutBtn.Get(), view.canScout);
    Ui::SetInteractable(attackBtn.Get(), view.canAttack);
    if (auto* picture = mainImageGroupScript.Get()) {
        picture->SetFarmItems(view.objectView, view.userView);
    }
    const auto& user = view.userView;
    // An unowned farm shows the localized "no" in place of a name.
    Ui::SetText(farmOwnerText.Get(),
                       user ? user->userName : LocalizationHelper::GetLocalizedText("GENERAL_NO"));
    if (auto* owner = farmOwnerText.Get()) {
        if (auto* link = owner->gameObject()->GetComponent<SingleActionButton>()) {
            // Id 0 counts as a real owner. An owner with a negative id still has the name shown,
            // but no link behind it.
            if (user && user->userId >= 0) {
                // The name has no profile link of its own: the tap goes through OnUserNameClicked
                // to the action that SetFarmItems bound to the picture's button.
                link->SetOnClick([this] { OnUserNameClicked(); });
                link->SetInteractable(true);
            } else {
                link->SetOnClick(nullptr);
                link->SetInteractable(false);
            }
        }
    }
    Ui::SetText(farmOwningBonusText.Get(), view.farmView ? view.farmView->localizedBonus : std::string());
}

void ProvinceObjectActionsPopupScript::ShowStrike(const ProvinceObjectActionsView& view) {
    // AddReward only appends, so without this a second fill would list the new rewards after the
    // old ones.
    TransformUtils::ClearContainer(rewardsContainer.Get());
    if (auto* picture = mainImageGroupScript.Get()) {
        picture->SetStrikeItems(view.objectView);
    }
    Ui::SetInteractable(scoutBtn.Get(), view.canScout);
    Ui::SetInteractable(attackBtn.Get(), view.canAttack);
    // The text follows the same flag that enables the attack button, so the two agree.
    Ui::SetText(strikeDescriptionText.Get(),
                       LocalizationHelper::GetLocalizedText(view.canAttack
                                                                ? "POPUP_PROVINCE_OBJECT_ACTIONS_CAN_ATTACK"
                                                                : "POPUP_PROVINCE_OBJECT_ACTIONS_CANT_ATTACK"));
    if (view.strikeView) {
        for (const auto& reward : view.strikeView->stuff.stuffs) {
            AddReward(reward);
        }
    }
}

void ProvinceObjectActionsPopupScript::AddReward(const StuffView& reward) {
    if (!rewardsContainer) {
        return;
    }
    auto* object = engine::SceneObject::Create("Reward", rewardsContainer.Get());
    engine::ui::RectTransform::Of(object);
    auto* image = object->AddComponent<engine::ui::Image>();
    // The icon is only for show, so it does not take part in hit tests and taps go to what lies
    // behind it.
    image->SetRaycastTarget(false);
    auto* sprite = object->AddComponent<ComponentSpriteScript>();
    // A reward without a url gets its sprite at once and can be sized right away. With a url the
    // size is known only after loading, so the sizing waits in the callback, which checks that the
    // icon still exists, as ClearContainer may have removed it meanwhile.
    if (reward.url.empty()) {
        sprite->SetSprite(StuffHelper::GetStuffSprite(reward));
        sprite->SetNativeSize();
    } else {
        const engine::Ref<ComponentSpriteScript> loaded(sprite);
        sprite->SetUrl(reward.url, [loaded] {
            if (auto* s = loaded.Get()) {
                s->SetNativeSize();
            }
        });
    }
}

void ProvinceObjectActionsPopupScript::ShowActions(const ProvinceObjectActionsView& view) {
    // The three buttons start hidden and the list turns on those it names, so an empty list shows
    // none and a duplicate changes nothing. Being shown is separate from being usable: with ATTACK
    // listed but canAttack false, the attack button is visible and disabled.
    Ui::SetActive(attackBtn.Get(), false);
    Ui::SetActive(scoutBtn.Get(), false);
    Ui::SetActive(sendMsgBtn.Get(), false);
    for (const auto action : view.actions) {
        switch (action) {
            case PROVINCE_OBJECT_ACTIONS::ATTACK:
                Ui::SetActive(attackBtn.Get(), true);
                break;
            case PROVINCE_OBJECT_ACTIONS::SCOUT:
                Ui::SetActive(scoutBtn.Get(), true);
                break;
            case PROVINCE_OBJECT_ACTIONS::SEND_MESSAGE:
                Ui::SetActive(sendMsgBtn.Get(), true);
                break;
            default:
                // An unknown action is logged and skipped, and the ones after it in the list are
                // still handled.
                engine::Log::Error("ERROR ACTION!");
                break;
        }
    }
}

void ProvinceObjectActionsPopupScript::TintActionButtons() {
    for (auto* button : {scoutBtn.Get(), attackBtn.Get(), sendMsgBtn.Get()}) {
        if (button != nullptr) {
            // The colour is derived from interactable(), so this must run after the last
            // SetInteractable call. White is set explicitly, which undoes the disabled colour of
            // an earlier fill.
            ActionsUi::TintChildren(button->gameObject(),
                                    button->interactable() ? engine::Color::White() : disabledItemsColor);
        }
    }
}

void ProvinceObjectActionsPopupScript::OnUserNameClicked() {
    if (auto* picture = mainImageGroupScript.Get()) {
        picture->OnImageClicked();
    }
}

void ProvinceObjectActionsPopupScript::ShowShieldTip(bool isUserOwner, std::int64_t timeLeft) {
    Ui::SetActive(timerText.Get(), isUserOwner);
    if (isUserOwner) {
        // With no time left the text is emptied and no timer starts, so an unshielded object does
        // not request its own actions again through OnTimerEnded.
        if (timeLeft <= 0) {
            Ui::SetText(timerText.Get(), "");
            return;
        }
        StartTask(OwnerCountdown(timeLeft));
        return;
    }
    // A tap while the tip is showing is ignored; a second FadeTip would write its own alpha
    // against the first one's.
    if (!tipCoroutine.IsRunning()) {
        tipCoroutine = StartTask(FadeTip());
    }
}

engine::Task ProvinceObjectActionsPopupScript::OwnerCountdown(std::int64_t timeLeft) {
    co_await engine::EndOfFrame{};
    // Set before the queue is looked up, so the owner's tip is visible even if no countdown can
    // run. Nothing in this task fades it out again.
    SetTipAlpha(1);
    auto* queue = QueueCoroutineManager::Instance;
    if (queue == nullptr) {
        engine::Log::Warning("No queue manager: the shield shows no countdown");
        co_return;
    }
    // The queue manager runs the timer, not this popup, so the end callback has to check that the
    // popup still exists.
    const engine::Ref<ProvinceObjectActionsPopupScript> self(this);
    queue->RunTimer(
        TimerName(), timeLeft, timerText.Get(),
        [self] {
            if (auto* popup = self.Get()) {
                popup->OnTimerEnded();
            }
        },
        nullptr, Timer::TIMER_FORMAT::TOTAL_HOURS);
}

void ProvinceObjectActionsPopupScript::OnTimerEnded() {
    if (currentView) {
        WorldBuffer::GetProvinceObjectActions(currentView->objectView.id);
    }
}

engine::Task ProvinceObjectActionsPopupScript::FadeTip() {
    // the real clock: the tip fades at its pace whatever the game's time scale
    const auto now = [] { return engine::Time::realtimeSinceStartup(); };
    // Zero or a negative animTime becomes 0, which skips both loops: the tip then appears and
    // vanishes without a fade, and nothing is divided by zero.
    const double fade = animTime > 0 ? animTime : 0;
    double start = now();
    while (fade > 0) {
        // With animTime 0.5, a frame 0.1 s after the start gets an alpha of 0.2.
        const double alpha = (now() - start) / fade;
        if (alpha >= 1) {
            break;
        }
        SetTipAlpha(static_cast<float>(alpha));
        co_await engine::NextFrame{};
    }
    // The loop ends before it writes a value of 1 or more, so the full alpha is set here;
    // otherwise the tip could rest at the last frame's value, such as 0.97.
    SetTipAlpha(1);
    co_await engine::WaitSecondsRealtime{enabledDelay};
    // The clock must restart after the wait. Measured from the old start, at least the whole fade
    // time would have passed, and the fade-out would end on its first check.
    start = now();
    while (fade > 0) {
        const double alpha = 1 - (now() - start) / fade;
        if (alpha <= 0) {
            break;
        }
        SetTipAlpha(static_cast<float>(alpha));
        co_await engine::NextFrame{};
    }
    SetTipAlpha(0);
    // Keeps the task running for one more frame after the tip is gone, so a tap before then does
    // not start a new fade.
    co_await engine::NextFrame{};
}

void ProvinceObjectActionsPopupScript::SetTipAlpha(float alpha) {
    if (auto* tip = shieldTipText.Get()) {
        // Reads the colour and changes only its alpha, so the text keeps its own red, green and
        // blue.
        auto color = tip->color();
        color.a = alpha;
        tip->SetColor(color);
    }
}

void ProvinceObjectActionsPopupScript::ClosePopup() {
    // The close, parent and attack buttons and the wrong-type branch all lead here; the flag lets
    // only the first call through to the base class.
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
}
