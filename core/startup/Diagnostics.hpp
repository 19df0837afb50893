#pragma once
// Small development aids the scenes can carry: a fixed log line at chosen points of an object's life, a
// frame-rate label in debug builds, an unused test component and the install-referrer query.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/Label.hpp"

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class DebugLogScript : public engine::Component {
public:
    std::string logValue;
    bool onAwake = false;
    bool onStart = false;
    bool onEnable = false;
    bool onDisable = false;
    bool onDestroy = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // value at error level, after the object's name and ": " with addGO.
    void PrintErrorLog(const std::string& value, bool addGO);

    std::string TypeName() const override { return "DebugLogScript"; }
    static void DescribeFields(engine::FieldList<DebugLogScript>& f);
};

class FpsTracker : public engine::Component {
public:
    engine::Ref<engine::ui::Label> text;
    std::int32_t frameRate = 35;

    void Awake() override;

    std::string TypeName() const override { return "FpsTracker"; }
    static void DescribeFields(engine::FieldList<FpsTracker>& f);

private:
    engine::Task Count();
};

// Kept for scenes that carry it; it does nothing.
class TestUIAttackScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> cameraGo;
    float deltaX = -1.0f;

    std::string TypeName() const override { return "TestUIAttackScript"; }
    static void DescribeFields(engine::FieldList<TestUIAttackScript>& f);
};

class InstallReferrer {
public:
    // The platform's install referrer; this client has no native listener for it, so the text is empty.
    static std::string GetInstallReferrer();
};
