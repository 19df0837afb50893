/*
 * Connects two input fields to the camera script's size limits and writes the camera's current
 * orthographic size into a label. Start subscribes to both end-of-edit events, and each handler
 * turns the text into a number before touching the script, so text that does not parse leaves the
 * limits as they were. The maximum goes through the script's setter, while the minimum is checked
 * here and stored straight into the field.
 */
#include "framework/camera/ProvinceInfoText.hpp"

#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/Camera.hpp"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

void ProvinceInfoText::DescribeFields(engine::FieldList<ProvinceInfoText>& f) {
    f.Field("text", &ProvinceInfoText::text)
        .Field("cameraScript", &ProvinceInfoText::cameraScript)
        .Field("maxSizeInputField", &ProvinceInfoText::maxSizeInputField)
        .Field("minSizeInputField", &ProvinceInfoText::minSizeInputField);
}

void ProvinceInfoText::Start() {
    // The listeners capture a Ref rather than a raw this and look the panel up on each edit, so an
    // edit that finds no panel does nothing.
    const engine::Ref<ProvinceInfoText> self(this);
    if (auto* field = maxSizeInputField.Get()) {
        field->onEndEdit.AddListener([self](const std::string& v) {
            if (auto* panel = self.Get()) {
                panel->OnMaxSizeEdited(v);
            }
        });
    }
    if (auto* field = minSizeInputField.Get()) {
        field->onEndEdit.AddListener([self](const std::string& v) {
            if (auto* panel = self.Get()) {
                panel->OnMinSizeEdited(v);
            }
        });
    }
}

void ProvinceInfoText::Update() {
    auto* label = text.Get();
    const auto* script = cameraScript.Get();
    const auto* camera = script != nullptr ? script->GetMainCamera() : nullptr;
    if (label != nullptr && camera != nullptr) {
        label->SetText(fmt::format("CameraSize: {}", camera->orthographicSize()));
    }
}

std::optional<float> ProvinceInfoText::ParseSize(const std::string& value) {
    float size = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), size);
    // from_chars stops at the first character it can't use, so the end pointer has to be checked
    // too: "12abc" yields 12 but is refused. Empty text and a leading space fail outright, and
    // "inf" parses but is not finite.
    if (result.ec != std::errc() || result.ptr != value.data() + value.size() || !std::isfinite(size)) {
        return std::nullopt;
    }
    return size;
}

void ProvinceInfoText::OnMaxSizeEdited(const std::string& value) {
    auto* script = cameraScript.Get();
    if (const auto size = ParseSize(value); size && script != nullptr) {
        script->SetMaxSize(*size);
    }
}

void ProvinceInfoText::OnMinSizeEdited(const std::string& value) {
    auto* script = cameraScript.Get();
    const auto size = ParseSize(value);
    if (!size || script == nullptr) {
        return;
    }
    // Equal limits pass: with a maximum of 670, 670 is stored and 700 is refused.
    if (*size > script->maxSize) {
        engine::Log::Warning(
            fmt::format("Camera min size {} is above the max size {}: ignored", *size, script->maxSize));
        return;
    }
    script->minSize = *size;
}
