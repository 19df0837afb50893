#pragma once
// A text in the rectangle, with optional rich-text tags (see RichText), in DejaVu Sans (Latin and Cyrillic)
// or a registered font asset. The laid-out text and its texture are kept and made again only when the text,
// its look, its wrap width or the canvas resolution changes.
#include "engine/render/TextRasterizer.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/TextAnchor.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

class Label : public Graphic, public ILayoutElement {
public:
    enum class WrapMode { WRAP = 0, OVERFLOW = 1 };

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    // A font asset registered with FontLibrary; empty: the default family. An unknown name is logged and
    // the default family shown.
    const std::string& font() const { return font_; }
    void SetFont(std::string name);
    bool bold() const { return fontStyle_ == FontStyle::BOLD || fontStyle_ == FontStyle::BOLD_AND_ITALIC; }
    void SetBold(bool bold);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool richText() const { return richText_; }
    void SetRichText(bool value);
    WrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(WrapMode mode);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    void SetColor(Color color) override;

    // Size the text needs: unwrapped width, and height when wrapped at the current width (canvas units).
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    // Height the text needs when wrapped at a width (canvas units), whatever the rectangle's width.
    float PreferredHeightAt(float width) const;

    // Characters the label shows (code points, tags not counted).
    size_t characterCount() const;

    // The address of the link under a point of the rectangle (local space, as RectTransform::rect) or under
    // a screen point; none over plain text or outside the text.
    std::optional<std::string> LinkAt(Vec2 local) const;
    std::optional<std::string> LinkAtScreenPoint(Vec2 screen) const;

    // What the last draw showed (tests and benchmarks).
    const std::shared_ptr<Texture>& renderedTexture() const { return texture_; }
    int renderCount() const { return renderCount_; }
    int layoutCount() const { return layoutCount_; }

    void OnDraw(const DrawContext& context, const GraphicDrawArgs& args) override;
    void CollectParts(UiParts& parts) override;

    static void DescribeFields(FieldList<Label>& f);

private:
    struct Key {
        float pixelScale = 0;
        float wrapWidth = 0;
        bool operator==(const Key&) const = default;
    };
    void Invalidate() {
        dirty_ = true;
        blockValid_ = false;
        measured_ = false;
        unwrappedMeasured_ = false;
    }
    // Runs at the given pixel scale (sizes in pixels).
    const std::vector<TextRun>& Runs(float pixelScale) const;
    TextLayout LayoutFor(float wrapWidthPixels) const;
    float CurrentScale() const;
    Key KeyFor(float width, float scale) const;
    // The text laid out for the key, kept until it changes.
    const TextBlock& Block(const Key& key) const;
    TextBlock Lay(const Key& key) const;
    // Where the texture of a block of this size sits in the rectangle (local space).
    Rect Placement(Rect rect, Vec2 blockPixels, float scale) const;

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::NORMAL;
    TextAnchor alignment_ = TextAnchor::UPPER_LEFT;
    bool richText_ = true;
    WrapMode horizontalOverflow_ = WrapMode::WRAP;
    float lineSpacing_ = 1.0f;

    bool dirty_ = true;
    Key key_;
    std::shared_ptr<Texture> texture_;
    int renderCount_ = 0;

    mutable int layoutCount_ = 0;
    mutable std::string fontReported_;
    mutable TextBlock block_;
    mutable Key blockKey_;
    mutable bool blockValid_ = false;
    mutable std::vector<std::string> links_;
    mutable std::vector<TextRun> runs_;
    mutable float runsScale_ = -1;
    mutable bool runsValid_ = false;
    mutable bool alphaAtDraw_ = false;  // every run is in color_: rendered opaque, color_.a applied when drawn
    mutable bool measured_ = false;
    mutable Key measureKey_;
    mutable bool unwrappedMeasured_ = false;
    mutable float unwrappedScale_ = 0;
    mutable Vec2 measuredUnwrapped_;
    mutable Vec2 measuredWrapped_;
    mutable float measuredAtWidth_ = -1;
};

}  // namespace engine::ui
