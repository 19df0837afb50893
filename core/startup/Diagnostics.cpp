/*
 * Development helpers attached to scene objects. One logs a fixed text at error level at each
 * life-cycle point whose flag is set, with the flags filled in through the described fields.
 * Another counts frames in a task started from Awake and writes the count to a label, in builds
 * without NDEBUG.
 */
#include "core/startup/Diagnostics.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"

void DebugLogScript::DescribeFields(engine::FieldList<DebugLogScript>& f) {
    f.Field("logValue", &DebugLogScript::logValue)
        .Field("onAwake", &DebugLogScript::onAwake)
        .Field("onStart", &DebugLogScript::onStart)
        .Field("onEnable", &DebugLogScript::onEnable)
        .Field("onDisable", &DebugLogScript::onDisable)
        .Field("onDestroy", &DebugLogScript::onDestroy);
}

void DebugLogScript::Awake() {
    if (onAwake) {
        PrintErrorLog(logValue, true);
    }
}

void DebugLogScript::Start() {
    if (onStart) {
        PrintErrorLog(logValue, true);
    }
}

void DebugLogScript::OnEnable() {
    if (onEnable) {
        PrintErrorLog(logValue, true);
    }
}

void DebugLogScript::OnDisable() {
    if (onDisable) {
        PrintErrorLog(logValue, true);
    }
}

void DebugLogScript::OnDestroy() {
    if (onDestroy) {
        PrintErrorLog(logValue, true);
    }
}

// The prefix needs both addGO and an owning object; otherwise the value is logged alone. An object
// "Door" with the value "opened" logs "Door: opened".
void DebugLogScript::PrintErrorLog(const std::string& value, bool addGO) {
    engine::Log::Error(addGO && gameObject() != nullptr ? gameObject()->name() + ": " + value : value);
}

void FpsTracker::DescribeFields(engine::FieldList<FpsTracker>& f) {
    f.Field("text", &FpsTracker::text).Field("frameRate", &FpsTracker::frameRate);
}

// The label is cleared and hidden first, so with NDEBUG defined it stays hidden and no counting
// task starts.
void FpsTracker::Awake() {
    auto* label = text.Get();
    if (label == nullptr) {
        return;
    }
    label->SetText("");
    label->gameObject()->SetActive(false);
#ifndef NDEBUG
    label->gameObject()->SetActive(true);
    StartTask(Count());
#endif
}

engine::Task FpsTracker::Count() {
    double notedAt = engine::Time::realtimeSinceStartup();
    int frames = 0;
    while (true) {
        const double now = engine::Time::realtimeSinceStartup();
        // With 60 even frames a second, the frame that reaches 1.0 s finds 60 counted, shows "FPS:
        // 60", resets, and then counts itself as the first of the next span.
        if (now - notedAt >= 1.0) {
            if (auto* label = text.Get()) {
                label->SetText("FPS: " + std::to_string(frames));
            }
            notedAt = now;
            frames = 0;
        }
        ++frames;
        co_await engine::NextFrame{};
    }
}

void TestUIAttackScript::DescribeFields(engine::FieldList<TestUIAttackScript>& f) {
    f.Field("cameraGo", &TestUIAttackScript::cameraGo).Field("deltaX", &TestUIAttackScript::deltaX);
}

std::string InstallReferrer::GetInstallReferrer() {
    return "";
}
