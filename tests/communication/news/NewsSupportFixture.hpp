/*
 * Sets up a scene where news and support windows can be driven from both ends. SetUp puts a
 * renderer and canvas under the popup scene of the base fixture, then registers the components,
 * sprites and phrases that the templates need. A test plays the server through Receive, which runs
 * a command on the buffer, lets time pass with Frames, and reads what the client sent back with
 * TakeRequests.
 */
#pragma once
// The popup scene of the building popups' fixture (popup host, queue, the popup bundle's real templates,
// sprites answered at once, the envelopes sent) with the news and support components, their phrases and
// the SUPPORT buffer.
#include "communication/news/NewsComponentTypes.hpp"
#include "communication/support/SupportBuffer.hpp"
#include "communication/support/SupportComponentTypes.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "tests/base/popups/BuildingPopupsFixture.hpp"

#include <string>
#include <vector>

namespace NewsSupportTest {

using BuildingPopupsTest::Sent;

class NewsSupportFixture : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    void SetUp() override {
        // Screen and renderer get the same 1280 x 720 and are in place before the base fixture
        // builds its scene.
        engine::Screen::SetSize(1280, 720);
        engine::Graphics::SetRenderer(std::make_unique<engine::NullRenderer>(1280, 720));
        BuildingPopupsFixture::SetUp();
        // The lists lay their rows out on a real canvas.
        if (auto* root = engine::SceneManager::GetActiveScene()->Find("Canvas")) {
            root->AddComponent<engine::ui::Canvas>();
            if (auto* popups = root->Find("Popups")) {
                auto* rect = engine::ui::RectTransform::Of(popups);
                // Anchors from corner to corner with no size of its own make Popups as large as
                // its parent, so widths and heights in the windows have a real basis.
                rect->SetAnchors({0, 0}, {1, 1});
                rect->SetSizeDelta({0, 0});
            }
        }
        NewsComponentTypes::Register();
        SupportComponentTypes::Register();
        engine::ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
        engine::ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
        // The order fixes the indexes in statusSprites: the avatar and spinner take 0 and 1, the
        // status icons 2 and 3.
        for (const char* name : {"news_avatar", "news_spinner", "support_status_open", "support_status_other"}) {
            auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, name));
            library->AddSprite(name, sprite);
            statusSprites.push_back(sprite);
        }
        engine::Localization::Instance().MergeFromText(BuildingPopupsTest::ReadFile(
            std::filesystem::path(CLIENT_SOURCE_DIR) / "assets/startup/texts/LocalizationNewsSupport.json"));
    }
    void TearDown() override {
        BuildingPopupsFixture::TearDown();
        // Released only after the base fixture has taken its scene down.
        engine::Graphics::SetRenderer(nullptr);
    }
    void Receive(SUPPORT_COMMAND command, const std::string& data) {
        buffer.ExecuteCommand(static_cast<int>(command), data);
    }
    // The SUPPORT requests sent since the last call.
    std::vector<Sent> TakeRequests() {
        // Taking the sent list empties it, so requests of other families are dropped here too and
        // a later call does not see them.
        std::vector<Sent> requests;
        for (auto& s : TakeSent()) {
            if (s.family == static_cast<int>(COMMAND_FAMILY::SUPPORT)) {
                requests.push_back(std::move(s));
            }
        }
        return requests;
    }
    // Each frame lasts 1/60 s, so 30 frames advance the clock by half a second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame(1.0 / 60);
        }
    }
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& ref) {
        // A scene object is asked directly, while a component is asked through its object. An
        // empty reference counts as not shown in both cases.
        if constexpr (std::is_same_v<C, engine::SceneObject>) {
            return Shown(ref.Get());
        } else {
            return ref && Shown(ref->gameObject());
        }
    }
    static std::string TextOf(const AbstractText* text) { return text ? text->Text() : "<none>"; }
    static std::string TextOf(const engine::Ref<AbstractText>& text) { return TextOf(text.Get()); }

    SupportBuffer buffer;
    // Index 2 and 3: the open and other status icons.
    std::vector<std::shared_ptr<engine::Sprite>> statusSprites;
};

}  // namespace NewsSupportTest
