#include "engine/ui/Label.hpp"

#include "engine/render/GrayscaleCache.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Label::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        runsValid_ = false;
        Invalidate();
    }
}

void Label::SetFontSize(int size) {
    size = std::clamp(size, 1, 500);
    if (size != fontSize_) {
        fontSize_ = size;
        runsValid_ = false;
        Invalidate();
    }
}

void Label::SetFontStyle(FontStyle style) {
    if (style != fontStyle_) {
        fontStyle_ = style;
        runsValid_ = false;
        Invalidate();
    }
}

void Label::SetBold(bool value) {
    const bool italic = fontStyle_ == FontStyle::ITALIC || fontStyle_ == FontStyle::BOLD_AND_ITALIC;
    SetFontStyle(value ? (italic ? FontStyle::BOLD_AND_ITALIC : FontStyle::BOLD)
                       : (italic ? FontStyle::ITALIC : FontStyle::NORMAL));
}

void Label::SetAlignment(TextAnchor alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        dirty_ = true;
    }
}

void Label::SetRichText(bool value) {
    if (value != richText_) {
        richText_ = value;
        runsValid_ = false;
        Invalidate();
    }
}

void Label::SetHorizontalOverflow(WrapMode mode) {
    if (mode != horizontalOverflow_) {
        horizontalOverflow_ = mode;
        Invalidate();
    }
}

void Label::SetLineSpacing(float spacing) {
    if (spacing != lineSpacing_) {
        lineSpacing_ = spacing;
        Invalidate();
    }
}

void Label::SetColor(Color color) {
    if (!(color == color_)) {
        color_ = color;
        runsValid_ = false;
        dirty_ = true;  // colours are baked into the texture (rich text has its own per run)
    }
}

const std::vector<TextRun>& Label::Runs(float pixelScale) const {
    if (runsValid_ && runsScale_ == pixelScale) {
        return runs_;
    }
    const std::string clean = TextRasterizer::SanitizeUtf8(text_);
    const TextRun base{{}, color_, fontSize_, fontStyle_};
    if (richText_) {
        runs_ = RichText::Parse(clean, base);
    } else {
        runs_.clear();
        if (!clean.empty()) {
            runs_.push_back({clean, color_, fontSize_, fontStyle_});
        }
    }
    for (auto& run : runs_) {
        run.size = std::max(1, int(std::lround(float(run.size) * pixelScale)));
    }
    runsScale_ = pixelScale;
    runsValid_ = true;
    return runs_;
}

TextLayout Label::LayoutFor(float wrapWidthPixels) const {
    TextLayout layout;
    layout.wrapWidth = horizontalOverflow_ == WrapMode::WRAP ? wrapWidthPixels : 0.0f;
    const float x = AnchorX(alignment_);
    layout.align = x < 0.25f ? TextAlign::LEFT : (x > 0.75f ? TextAlign::RIGHT : TextAlign::CENTER);
    layout.lineSpacing = lineSpacing_;
    return layout;
}

float Label::CurrentScale() const {
    const Canvas* c = canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

float Label::preferredWidth() const {
    const float scale = CurrentScale();
    if (!unwrappedMeasured_ || unwrappedScale_ != scale) {
        measuredUnwrapped_ = TextRasterizer::Measure(Runs(scale), LayoutFor(0));
        unwrappedScale_ = scale;
        unwrappedMeasured_ = true;
    }
    return measuredUnwrapped_.x / scale;
}

float Label::preferredHeight() const {
    const float scale = CurrentScale();
    const RectTransform* rt = RectTransform::Find(gameObject());
    const float width = rt ? rt->size().x * scale : 0.0f;
    const Key key{scale, horizontalOverflow_ == WrapMode::WRAP ? width : 0.0f};
    if (!measured_ || !(measureKey_ == key)) {
        measuredWrapped_ = TextRasterizer::Measure(Runs(scale), LayoutFor(key.wrapWidth));
        measureKey_ = key;
        measured_ = true;
    }
    return measuredWrapped_.y / scale;
}

void Label::OnDraw(const DrawContext& context, const GraphicDrawArgs& args) {
    const float scale = args.pixelScale > 0 ? args.pixelScale : 1.0f;
    const Key key{scale, horizontalOverflow_ == WrapMode::WRAP ? std::round(args.rect.width * scale) : 0.0f};
    if (dirty_ || !(key == key_)) {
        texture_ = TextRasterizer::Render(Runs(scale), LayoutFor(key.wrapWidth));
        key_ = key;
        dirty_ = false;
        ++renderCount_;
    }
    if (!texture_) {
        return;
    }
    const float w = float(texture_->width()) / scale;
    const float h = float(texture_->height()) / scale;
    const Rect r = args.rect;
    Rect dst{r.x + (r.width - w) * AnchorX(alignment_), r.y + (r.height - h) * AnchorY(alignment_), w, h};
    // Whole pixels keep glyphs sharp when the text is not rotated or scaled.
    const Affine2D& m = context.matrix();
    if (m.AxisAligned() && std::fabs(m.a - scale) < 1e-4f && std::fabs(m.d - scale) < 1e-4f) {
        const Vec2 screen = m.Apply({dst.x, dst.y});
        dst.x += (std::round(screen.x) - screen.x) / scale;
        dst.y += (std::round(screen.y) - screen.y) / scale;
    }
    const Color tint{transitionTint_.r, transitionTint_.g, transitionTint_.b, transitionTint_.a * fadeAlpha_};
    if (grayscaleAmount_ < 1.0f) {
        context.DrawRect(texture_.get(), dst, {0, 0, 1, 1}, tint);
    }
    if (grayscaleAmount_ > 0.0f) {
        // the text's grey copy over it at the grey-out's share
        Color grey = GrayscaleCache::Desaturate(tint);
        grey.a *= grayscaleAmount_ < 1.0f ? grayscaleAmount_ : 1.0f;
        context.DrawRect(GrayscaleCache::Get(texture_).get(), dst, {0, 0, 1, 1}, grey);
    }
}

void Label::CollectParts(UiParts& parts) {
    Graphic::CollectParts(parts);
    parts.layoutElements.push_back(this);
}

void Label::DescribeFields(FieldList<Label>& f) {
    f.Inherit<Graphic>()
        .Field("text", &Label::text_)
        .Field("fontSize", &Label::fontSize_)
        .Field("fontStyle", &Label::fontStyle_)
        .Field("alignment", &Label::alignment_)
        .Field("richText", &Label::richText_)
        .Field("horizontalOverflow", &Label::horizontalOverflow_)
        .Field("lineSpacing", &Label::lineSpacing_);
}

}  // namespace engine::ui
