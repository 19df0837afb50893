#pragma once
// The load screen: shows connecting, logging in and loading the bundles on its bar, offers a reconnect
// button when the link fails, shows the outdated-client notice, and enters the server's default scene once
// the bundles are loaded. Lives with the load scene.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"

#include <string>
#include <string_view>

namespace engine {
template <class T>
class FieldList;
}

class LoadScript : public engine::Component {
public:
    static constexpr std::string_view CONNECT_TO_SERVER = "LOADSCENE_SLIDER_CONNECT_TO_SERVER";
    static constexpr std::string_view AUTH = "LOADSCENE_SLIDER_AUTH";
    static constexpr std::string_view LOAD_BUNDLES = "LOADSCENE_SLIDER_LOAD_BUNDLES";
    static constexpr std::string_view CONNECTION_DEAD = "LOADSCENE_SLIDER_CONNECTION_DEAD";
    static constexpr std::string_view LOAD_SHOP = "LOADSCENE_SLIDER_LOAD_SHOP";
    static constexpr std::string_view LOAD_LOBBY = "LOADSCENE_SLIDER_LOAD_LOBBY";
    // The labels of the reconnect button and of the outdated-client notice.
    static constexpr std::string_view RECONNECT = "LOADSCENE_RECONNECT";
    static constexpr std::string_view OLD_CLIENT = "LOADSCENE_OLD_CLIENT";
    // The bar runs from 0 to 1.5: connecting, 0.1 authenticating, 0.4 to 1.4 bundles, 1.5 done.
    static constexpr float BAR_MAX = 1.5f;
    static constexpr float LIGHT_OFFSET_X = 56.5f;

    engine::Ref<engine::ui::Label> versionText;
    engine::Ref<engine::ui::Label> percentsText;
    engine::Ref<engine::ui::Label> infoText;
    engine::Ref<engine::ui::Button> blockVersion;
    engine::Ref<engine::ui::Button> reconnectButton;
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::ui::RectTransform> progressImgRT;
    engine::Ref<engine::ui::RectTransform> progressBarLightRT;
    // Development aid: fill the bar and enter the base without the server.
    bool skipConnect = false;

    // Called by the first-lobby flag of the data store when the screen starts (installed by the client).
    static inline void (*onLoadScreenStarted)() = nullptr;

    void Awake() override;
    void Start() override;

    // What the listeners do; public for the scene's buttons and for tests.
    void OnCreateConnection();
    void OnConnectionError();
    void OnConnectionClosed();
    void OnConnectSuccess();
    void OnOldClient(const std::string& address);
    void OnLoginSuccess();
    void OnBundleProgress(float progress);
    void OnBundlesLoaded();
    // The bar's text and light spot for a bar value.
    void OnBarValueChanged(float value);

    // "50%" for 0.75.
    static std::string PercentText(float barValue);
    // The phrase of a key in the current language.
    static std::string Translate(std::string_view key);

    std::string TypeName() const override { return "LoadScript"; }
    static void DescribeFields(engine::FieldList<LoadScript>& f);

private:
    engine::Task EnterDefaultScene();
    engine::Task SkipConnect();
    void SetInfo(const std::string& text);
    void SetBar(float value);
    static void SetShown(engine::Component* component, bool shown);
    static void TranslateLabelOf(engine::Component* button, std::string_view key);
};
