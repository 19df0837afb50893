#pragma once
// A text the player types: focused by a click, fed by the keyboard's text events, ended by Return (one
// line), by Escape (which restores the text it had) or by selecting something else.
#include "engine/runtime/Object.hpp"
#include "engine/ui/Notify.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

#include <string>

namespace engine::ui {

class Label;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { STANDARD = 0, INTEGER_NUMBER = 2, DECIMAL_NUMBER = 3, PASSWORD = 7, PIN = 8 };
    enum class LineType { SINGLE_LINE = 0, MULTI_LINE_SUBMIT = 1, MULTI_LINE_NEWLINE = 2 };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit (and the content type) like typed text.
    void SetText(std::string text, Notify notify = Notify::Yes);
    // Characters (not bytes); 0: no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType type) { lineType_ = type; }
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    Label* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Label* label);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* graphic);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void DescribeFields(FieldList<InputField>& f);

private:
    // text limited and filtered as typing would leave it.
    std::string Accept(std::string_view typed, size_t room) const;
    void Changed(Notify notify);
    void UpdateLabel();
    void SetTextField(std::string t) { text_ = std::move(t); }

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::STANDARD;
    LineType lineType_ = LineType::SINGLE_LINE;
    bool readOnly_ = false;
    Ref<Label> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    std::string original_;
};

}  // namespace engine::ui
