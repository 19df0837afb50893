/*
 * Drives the loading screen from connection to the first scene. Awake subscribes to connection,
 * login and bundle messages, and each handler moves the bar, changes the info text or switches the
 * reconnect button. The bar's change event in turn updates the percent label and the light on its
 * edge. When the bundles are loaded, a task fills the bar and loads the default scene; an outdated
 * client gets a blocking notice instead, and skipConnect runs a timed fill that leads to the base
 * scene.
 */
#include "core/startup/LoadScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/LoginCommand.hpp"
#include "core/net/transport/ConnectionError.hpp"
#include "core/startup/SceneExtension.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/assets/AssetBundleEvent.hpp"

#include <fmt/format.h>

#include <cmath>

using AssetBundles::ASSET_BUNDLE_EVENT;

// An empty translation falls back to the key itself, so a missing phrase shows as its key rather
// than as a blank.
std::string LoadScript::Translate(std::string_view key) {
    const std::string& phrase = engine::Localization::Instance().Translate(key);
    return phrase.empty() ? std::string(key) : phrase;
}

std::string LoadScript::PercentText(float barValue) {
    // The small addend keeps float error from losing a percent: 28.99999 becomes 29, not 28. Half
    // of BAR_MAX gives "50%".
    const int percent = static_cast<int>(std::floor(barValue * 100.0f / BAR_MAX + 1e-4f));
    return std::to_string(percent) + "%";
}

void LoadScript::Awake() {
    if (onLoadScreenStarted != nullptr) {
        onLoadScreenStarted();
    }
    engine::Ref<engine::SceneObject> owner(gameObject());
    Messenger<>::AddListener(
        CONNECTION_EVENT::CREATE_CONNECTION, [this] { OnCreateConnection(); }, owner);
    Messenger<ConnectionError>::AddListener(
        CONNECTION_EVENT::CONNECTION_ERROR, [this](ConnectionError) { OnConnectionError(); }, owner);
    Messenger<>::AddListener(
        CONNECTION_EVENT::CONNECTION_CLOSED, [this] { OnConnectionClosed(); }, owner);
    Messenger<>::AddListener(
        LOGIN_COMMAND::CONNECT_SUCCESS, [this] { OnConnectSuccess(); }, owner);
    Messenger<std::string>::AddListener(
        LOGIN_COMMAND::OLD_CLIENT, [this](std::string address) { OnOldClient(address); }, owner);
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [this] { OnLoginSuccess(); }, owner);
    Messenger<>::AddListener(
        USER_COMMAND::BUNDLE_LOADED, [] { engine::Log::Warning("Bundle loaded"); }, owner);
    Messenger<float>::AddListener(
        ASSET_BUNDLE_EVENT::ASSET_BUNDLE_LOAD_PROGRESS, [this](float p) { OnBundleProgress(p); }, owner);
    Messenger<>::AddListener(
        ASSET_BUNDLE_EVENT::ASSET_BUNDLES_LOADED, [this] { OnBundlesLoaded(); }, owner);

    if (versionText) {
        versionText->SetText("Version: " + engine::Application::version());
    }
    SetInfo(Translate(CONNECT_TO_SERVER));
    TranslateLabelOf(reconnectButton.Get(), RECONNECT);
    TranslateLabelOf(blockVersion.Get(), OLD_CLIENT);
    if (reconnectButton) {
        // The click only broadcasts; this screen's own OnCreateConnection, subscribed above, then
        // hides the button and shows the bar again.
        reconnectButton->onClick = [] { Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION); };
    }
    if (progressBar) {
        // The bar's event is not tied to an owner as the Messenger listeners are, so the callback
        // checks a Ref before using the screen.
        engine::Ref<LoadScript> self(this);
        progressBar->onValueChanged.AddListener([self](float value) {
            if (auto* screen = self.Get()) {
                screen->OnBarValueChanged(value);
            }
        });
        // Sets the label and light for the starting value, without waiting for a first change.
        OnBarValueChanged(progressBar->value());
    }
}

void LoadScript::Start() {
    if (skipConnect) {
        StartTask(SkipConnect());
    }
}

// Without a phrase for the key the label keeps the text it already has, so the key is not shown
// here as Translate would do.
void LoadScript::TranslateLabelOf(engine::Component* button, std::string_view key) {
    if (button == nullptr || !engine::Localization::Instance().HasPhrase(key)) {
        return;
    }
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::ui::Label>(true)) {
        label->SetText(Translate(key));
    }
}

void LoadScript::SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject()->SetActive(shown);
    }
}

void LoadScript::SetInfo(const std::string& text) {
    if (infoText) {
        infoText->SetText(text);
    }
}

void LoadScript::SetBar(float value) {
    if (progressBar) {
        progressBar->SetValue(value);
    }
}

void LoadScript::OnBarValueChanged(float value) {
    if (percentsText) {
        percentsText->SetText(PercentText(value));
    }
    if (!progressBar || !progressBarLightRT) {
        return;
    }
    const float normalized = progressBar->normalizedValue();
    // The light is hidden near both ends of the bar: at 0.02 or less and at 0.95 or more of its
    // range.
    progressBarLightRT->gameObject()->SetActive(normalized > 0.02f && normalized < 0.95f);
    if (progressImgRT) {
        progressImgRT->SyncLocalPosition();
        engine::Vec3 light = progressBarLightRT->localPosition();
        // Only x follows the fill image; the light keeps its own y and z.
        light.x = progressImgRT->localPosition().x + LIGHT_OFFSET_X;
        progressBarLightRT->SetLocalPosition(light);
    }
}

void LoadScript::OnCreateConnection() {
    SetShown(reconnectButton.Get(), false);
    SetShown(progressBar.Get(), true);
}

// Changes the text only; the reconnect button appears with OnConnectionClosed.
void LoadScript::OnConnectionError() {
    SetInfo(Translate(CONNECTION_DEAD));
}

void LoadScript::OnConnectionClosed() {
    SetShown(reconnectButton.Get(), true);
    SetShown(progressBar.Get(), false);
    SetInfo(Translate(CONNECTION_DEAD));
}

void LoadScript::OnConnectSuccess() {
    SetBar(0.1f);
    SetShown(reconnectButton.Get(), false);
    SetInfo(Translate(AUTH));
}

void LoadScript::OnLoginSuccess() {
    SetBar(0.4f);
    SetInfo(Translate(LOAD_BUNDLES) + " ...");
    SetShown(reconnectButton.Get(), false);
}

void LoadScript::OnBundleProgress(float progress) {
    // Bundle progress continues from the 0.4 set at login. A progress of 0.25 puts the bar at 0.65
    // while the info text says 25%, so the text counts the bundles alone and the percent label the
    // whole bar.
    SetBar(0.4f + progress);
    SetInfo(fmt::format("{} {}%", Translate(LOAD_BUNDLES), static_cast<int>(std::lround(progress * 100.0f))));
}

void LoadScript::OnBundlesLoaded() {
    StartTask(EnterDefaultScene());
}

engine::Task LoadScript::EnterDefaultScene() {
    SetInfo(Translate(LOAD_SHOP));
    SetBar(BAR_MAX);
    if (progressBar) {
        // The bar's own maximum has the last word, so it ends full even where that differs from
        // BAR_MAX.
        SetBar(progressBar->maxValue());
    }
    // Lets the full bar and the shop text have a frame before the scene load begins.
    co_await engine::EndOfFrame{};
    SetInfo(Translate(LOAD_LOBBY));
    SceneExtension::Load(SCENE::DEFAULT_SCENE());
}

void LoadScript::OnOldClient(const std::string& address) {
    SetShown(progressBar.Get(), false);
    SetShown(infoText.Get(), false);
    // The bar and info text are already hidden here, so without the notice the log line is the
    // only sign of the outdated client.
    if (!blockVersion) {
        engine::Log::Error("Outdated client, and no notice to show it");
        return;
    }
    SetShown(blockVersion.Get(), true);
    // The address is copied into the callback, because the click comes long after the parameter's
    // reference has ended.
    blockVersion->onClick = [address] {
        // only an absolute http(s) address goes to the browser; the client quits either way
        engine::Application::OpenURL(address);
        engine::Application::Quit();
    };
}

engine::Task LoadScript::SkipConnect() {
    engine::Log::Warning("TODO: Make default load, Remove TempLoad");
    SetInfo("OLOLO!");
    // Adds a hundredth of the range per frame, about 100 frames from empty, with min capping the
    // last step at 1. Without a bar the loop is skipped and the base scene loads at once.
    while (progressBar && progressBar->normalizedValue() < 1.0f) {
        co_await engine::EndOfFrame{};
        progressBar->SetNormalizedValue(std::min(1.0f, progressBar->normalizedValue() + 0.01f));
    }
    SceneExtension::Load(SCENE::BASE());
}

void LoadScript::DescribeFields(engine::FieldList<LoadScript>& f) {
    f.Field("versionText", &LoadScript::versionText)
        .Field("percentsText", &LoadScript::percentsText)
        .Field("infoText", &LoadScript::infoText)
        .Field("blockVersion", &LoadScript::blockVersion)
        .Field("reconnectButton", &LoadScript::reconnectButton)
        .Field("progressBar", &LoadScript::progressBar)
        .Field("progressImgRT", &LoadScript::progressImgRT)
        .Field("progressBarLightRT", &LoadScript::progressBarLightRT)
        .Field("skipConnect", &LoadScript::skipConnect);
}

ENGINE_REGISTER_COMPONENT(LoadScript);
