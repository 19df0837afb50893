#pragma once
// A text component without a label: keeps the shown string and counts how often it was set.
#include <string>
#include <string_view>

#include "framework/text/AbstractText.hpp"

class TestText : public AbstractText {
public:
    std::string text() const override { return shown; }
    void SetText(std::string_view value) override {
        shown = FormatText(value);
        ++setCount;
    }
    engine::Color color() const override { return shownColor; }
    void SetColor(const engine::Color& color) override { shownColor = color; }

    std::string shown;
    int setCount = 0;
    engine::Color shownColor;
};
