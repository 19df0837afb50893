/*
 * Edits a UTF-8 string from keyboard input while the field has focus. Typed text and strings given
 * to SetText both pass through Accept, which filters by content and line type and counts room in
 * characters; Changed then refreshes the label and, if asked, tells listeners. ActivateInputField
 * stores the text that Escape brings back, and DeactivateInputField ends the edit by firing
 * onEndEdit. Update does its work just between those two calls.
 */
#include "engine/ui/InputField.hpp"

#include "engine/input/Input.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"

namespace engine::ui {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9 the second byte
// gives A9 & C0 = 80, the first gives C0.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CountChars(std::string_view s) {
    size_t n = 0;
    for (char c : s) {
        n += IsContinuation(c) ? 0 : 1;
    }
    return n;
}

// Drops the trailing continuation bytes, then the lead byte, so 61 C3 A9 becomes 61 and no half
// character is left behind.
void PopChar(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) {
        s.pop_back();
    }
    if (!s.empty()) {
        s.pop_back();
    }
}

}  // namespace

// Returns the part of typed that may be appended to text_. The sign and point rules look at text_
// as well as out, so text_ must hold what will stand before the result. Rejected characters use no
// room: "1a2" with room 2 gives "12" in an integer field.
std::string InputField::Accept(std::string_view typed, size_t room) const {
    std::string out;
    size_t chars = 0;
    size_t i = 0;
    while (i < typed.size() && chars < room) {
        size_t len = 1;
        while (i + len < typed.size() && IsContinuation(typed[i + len])) {
            ++len;
        }
        const std::string_view ch = typed.substr(i, len);
        i += len;
        const char c = ch[0];
        bool ok = true;
        if (c == '\n' || c == '\r') {
            ok = lineType_ == LineType::MULTI_LINE_NEWLINE && c == '\n';
        } else if (static_cast<unsigned char>(c) < 0x20) {
            ok = false;
        } else if (contentType_ == ContentType::INTEGER_NUMBER || contentType_ == ContentType::PIN) {
            const bool sign =
                c == '-' && contentType_ == ContentType::INTEGER_NUMBER && text_.empty() && out.empty();
            ok = (c >= '0' && c <= '9') || sign;
        } else if (contentType_ == ContentType::DECIMAL_NUMBER) {
            // An accepted comma is stored as '.', so searching for '.' finds either kind: "1,5,2"
            // becomes "1.52".
            const bool point = (c == '.' || c == ',') && text_.find('.') == std::string::npos &&
                               out.find('.') == std::string::npos;
            ok = (c >= '0' && c <= '9') || point || (c == '-' && text_.empty() && out.empty());
        }
        if (ok) {
            out += (contentType_ == ContentType::DECIMAL_NUMBER && c == ',') ? std::string(".")
                                                                             : std::string(ch);
            ++chars;
        }
    }
    return out;
}

void InputField::SetText(std::string text, Notify notify) {
    const std::string saved = std::move(text_);
    // Accept must see an empty text_, or the old text's sign or point would make it reject those
    // of the new one.
    text_.clear();
    const size_t room = characterLimit_ > 0 ? size_t(characterLimit_) : SIZE_MAX;
    text_ = Accept(text, room);
    if (text_ != saved) {
        Changed(notify);
    } else {
        UpdateLabel();
    }
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    if (characterLimit_ > 0 && CountChars(text_) > size_t(characterLimit_)) {
        // SetText takes a copy, so passing text_ is fine although it clears the member. Listeners
        // are notified of the cut.
        SetText(text_);
    }
}

void InputField::SetTextComponent(Label* label) {
    textComponent_ = label;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    UpdateLabel();
}

void InputField::Changed(Notify notify) {
    UpdateLabel();
    if (notify == Notify::Yes) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::UpdateLabel() {
    if (Label* label = textComponent_.Get()) {
        // What the player typed is shown as typed, never read as markup.
        label->SetRichText(false);
        if (contentType_ == ContentType::PASSWORD || contentType_ == ContentType::PIN) {
            // One star for each character, not byte: C3 A9 shows a single star.
            label->SetText(std::string(CountChars(text_), '*'));
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* p = placeholder_.Get()) {
        p->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    // A click on a field already in focus stops here, so original_ keeps the text from when the
    // edit began.
    if (focused_ || readOnly_ || !IsInteractable()) {
        return;
    }
    focused_ = true;
    original_ = text_;
    Input::StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a listener that deactivates the field again does not fire
    // onEndEdit twice.
    focused_ = false;
    Input::StopTextInput();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::LEFT) {
        ActivateInputField();
    }
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::ESCAPE)) {
        // The stored text goes back without another pass through Accept. Listeners hear of it only
        // if it differs, and before onEndEdit.
        if (text_ != original_) {
            text_ = original_;
            Changed(Notify::Yes);
        }
        DeactivateInputField();
        return;
    }
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::BACKSPACE) && !text_.empty()) {
        PopChar(text_);
        changed = true;
    }
    std::string typed = Input::inputString();
    const bool enter = Input::GetKeyDown(KeyCode::RETURN) || Input::GetKeyDown(KeyCode::KEYPAD_ENTER);
    if (enter && lineType_ == LineType::MULTI_LINE_NEWLINE) {
        typed += '\n';
    }
    if (!typed.empty()) {
        const size_t used = CountChars(text_);
        // The comparison keeps the unsigned subtraction from wrapping: limit 5 with 7 characters
        // used gives room 0, not a huge number.
        const size_t room =
            characterLimit_ > 0 ? (used < size_t(characterLimit_) ? characterLimit_ - used : 0) : SIZE_MAX;
        const std::string accepted = Accept(typed, room);
        if (!accepted.empty()) {
            text_ += accepted;
            changed = true;
        }
    }
    if (changed) {
        Changed(Notify::Yes);
    }
    // Comes after Changed, so listeners get the last edit before onEndEdit. With focused_ already
    // false, a deselection caused here does not end the edit a second time.
    if (enter && lineType_ != LineType::MULTI_LINE_NEWLINE) {
        DeactivateInputField();
        if (EventSystem::currentSelectedGameObject() == gameObject()) {
            EventSystem::SetSelectedGameObject(nullptr);
        }
    }
}

void InputField::DescribeFields(FieldList<InputField>& f) {
    f.Inherit<Selectable>()
        .Field("text", &InputField::SetTextField)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("contentType", &InputField::contentType_)
        .Field("lineType", &InputField::lineType_)
        .Field("readOnly", &InputField::readOnly_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_);
}

}  // namespace engine::ui
