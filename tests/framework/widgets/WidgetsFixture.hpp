#pragma once
// An 800 x 600 screen with an overlay canvas, a null renderer, the silent sound backend and the sound
// player with its click clip, so a test can click controls and count the click sounds.
#include "engine/audio/AudioSource.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/sound/AudioScript.hpp"
#include "tests/engine/audio/AudioFixture.hpp"

#include <algorithm>
#include <memory>

class WidgetsFixture : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::Graphics::SetRenderer(std::make_unique<engine::NullRenderer>(800, 600));
        engine::Input::Reset();
        engine::ui::EventSystem::Reset();
        canvasObject = engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<engine::ui::Canvas>();
        auto* player = engine::SceneObject::Create("Audio");
        player->AddComponent<engine::AudioSource>();
        audio = player->AddComponent<AudioScript>();
        audio->ButtonClick = MakeClip("ButtonClick", 0.1);
        Frame();
    }
    void TearDown() override {
        AudioFixture::TearDown();
        engine::Input::Reset();
        engine::ui::EventSystem::Reset();
        engine::Graphics::SetRenderer(nullptr);
    }

    // A rectangle under parent, its bottom-left corner at (x, y) of the parent's bottom-left.
    static engine::ui::RectTransform* Rect(engine::SceneObject* parent, const char* name, engine::Rect r) {
        auto* o = engine::SceneObject::Create(name, parent);
        auto* rt = engine::ui::RectTransform::Of(o);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        return rt;
    }
    // A control at r with an image that takes the pointer.
    template <class T>
    T* Control(const char* name, engine::Rect r) {
        auto* o = Rect(canvasObject, name, r)->gameObject();
        o->AddComponent<engine::ui::Image>();
        return o->AddComponent<T>();
    }
    // Press and release at a point (the release lands a frame after the press).
    void Click(engine::Vec2 p) {
        engine::Input::InjectClick(p);
        Frame();
        Frame();
        Frame();
    }
    // A finger from one point to another, lifted there.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        engine::Input::InjectTouch(0, engine::TouchPhase::BEGAN, from);
        Frame();
        engine::Input::InjectTouch(0, engine::TouchPhase::MOVED, to);
        Frame();
        engine::Input::InjectTouch(0, engine::TouchPhase::ENDED, to);
        Frame();
        Frame();
    }
    size_t ClickSounds() const {
        return size_t(std::count_if(silent->played().begin(), silent->played().end(),
                                    [](const engine::PlayedSound& s) { return s.clip == "ButtonClick"; }));
    }

    engine::SceneObject* canvasObject = nullptr;
    AudioScript* audio = nullptr;
};
