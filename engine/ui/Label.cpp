/*
 * Turns a string into a texture in stages and keeps the result of each: text to styled runs, runs
 * to a laid-out block, block to a texture that OnDraw places in the rectangle by the alignment. A
 * setter marks stale the stages its value affects, and the work is redone when next asked for.
 * Size queries are const but fill mutable caches. They share the drawn block where the key of
 * pixel scale and wrap width agrees, and other measurements have slots of their own so as not to
 * displace it.
 */
#include "engine/ui/Label.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/GrayscaleCache.hpp"
#include "engine/runtime/SceneObject.hpp"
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

void Label::SetFont(std::string name) {
    if (name != font_) {
        font_ = std::move(name);
        runsValid_ = false;
        Invalidate();
    }
}

void Label::SetFontSize(int size) {
    // Out-of-range sizes are pulled in before the comparison: 0 becomes 1 and 900 becomes 500.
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
    // Bold and italic share one enum, so the italic half is read first and carried over:
    // BOLD_AND_ITALIC with false becomes ITALIC.
    const bool italic = fontStyle_ == FontStyle::ITALIC || fontStyle_ == FontStyle::BOLD_AND_ITALIC;
    SetFontStyle(value ? (italic ? FontStyle::BOLD_AND_ITALIC : FontStyle::BOLD)
                       : (italic ? FontStyle::ITALIC : FontStyle::NORMAL));
}

void Label::SetAlignment(TextAnchor alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        dirty_ = true;
        blockValid_ = false;  // lines sit elsewhere in the block; its size stays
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
        // Wrapping does not affect the runs, so runsValid_ stays and only layout, measurements and
        // texture are redone.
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
    if (color == color_) {
        return;
    }
    const bool alphaOnly = color.r == color_.r && color.g == color_.g && color.b == color_.b;
    color_ = color;
    // alphaAtDraw_ describes the cached runs, so it counts only while they are valid. With plain
    // text, going from alpha 1 to 0.5 ends here; a change of red goes on to a new texture.
    if (alphaOnly && runsValid_ && alphaAtDraw_) {
        return;  // a fade: the texture stays, the alpha is applied when drawing
    }
    runsValid_ = false;
    dirty_ = true;  // colours are baked into the texture (rich text has its own per run)
}

// Keeps runs for one scale at a time. A call with another scale refills the same vector, so a
// reference from an earlier call then shows the new contents.
const std::vector<TextRun>& Label::Runs(float pixelScale) const {
    if (runsValid_ && runsScale_ == pixelScale) {
        return runs_;
    }
    const std::string clean = TextRasterizer::SanitizeUtf8(text_);
    TextRun base{{}, color_, fontSize_, fontStyle_};
    if (!font_.empty()) {
        if (auto face = FontLibrary::FindFont(font_)) {
            // The name is remembered so that an unknown font is logged once, not at each rebuild
            // of the runs.
            base.font = *face;
        } else if (fontReported_ != font_) {
            fontReported_ = font_;
            Log::Warning(fmt::format("Label '{}' names the unknown font asset '{}'; the default font is shown",
                                     gameObject() ? gameObject()->name() : std::string(), font_));
        }
    }
    // Runs refer to links by index, so both lists are rebuilt together.
    links_.clear();
    if (richText_) {
        runs_ = RichText::Parse(clean, base, &links_);
    } else {
        runs_.clear();
        if (!clean.empty()) {
            base.text = clean;
            runs_.push_back(std::move(base));
        }
    }
    // Text all in the label's colour is rendered opaque and faded when drawn, so fading it renders nothing.
    alphaAtDraw_ = std::all_of(runs_.begin(), runs_.end(), [&](const TextRun& r) { return r.color == color_; });
    // Must follow the colour comparison above, which needs the original alpha. Sizes become whole
    // pixels of at least 1: 14 at scale 1.5 gives 21, and 1 at scale 0.3 gives 1 instead of 0.
    for (auto& run : runs_) {
        run.size = std::max(1, int(std::lround(float(run.size) * pixelScale)));
        if (alphaAtDraw_) {
            run.color.a = 1.0f;
        }
    }
    runsScale_ = pixelScale;
    runsValid_ = true;
    return runs_;
}

TextLayout Label::LayoutFor(float wrapWidthPixels) const {
    TextLayout layout;
    // A width of 0 stands for no wrapping, the same value KeyFor uses in overflow mode.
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

// A width of 100.3 at scale 1.5 gives a wrap width of 150. In overflow mode the width drops out of
// the key, so resizing the rectangle causes no new layout.
Label::Key Label::KeyFor(float width, float scale) const {
    // Whole pixels, so that layout's measure and the draw agree on one laid-out block.
    return {scale, horizontalOverflow_ == WrapMode::WRAP ? std::round(width * scale) : 0.0f};
}

TextBlock Label::Lay(const Key& key) const {
    ++layoutCount_;
    return TextRasterizer::Lay(Runs(key.pixelScale), LayoutFor(key.wrapWidth));
}

// Holds a single block; the returned reference shows other contents once a call with a different
// key replaces it.
const TextBlock& Label::Block(const Key& key) const {
    if (!blockValid_ || !(blockKey_ == key)) {
        block_ = Lay(key);
        blockKey_ = key;
        blockValid_ = true;
    }
    return block_;
}

float Label::preferredWidth() const {
    const float scale = CurrentScale();
    if (!unwrappedMeasured_ || unwrappedScale_ != scale) {
        // Wrap width 0 makes the result independent of the rectangle, so only the scale has to
        // match for reuse. Pixels are divided by the scale on return: 300 at scale 2 is 150 canvas
        // units.
        measuredUnwrapped_ = Lay({scale, 0.0f}).size;
        unwrappedScale_ = scale;
        unwrappedMeasured_ = true;
    }
    return measuredUnwrapped_.x / scale;
}

float Label::preferredHeight() const {
    const float scale = CurrentScale();
    const RectTransform* rt = RectTransform::Find(gameObject());
    return Block(KeyFor(rt ? rt->size().x : 0.0f, scale)).size.y / scale;
}

float Label::PreferredHeightAt(float width) const {
    const float scale = CurrentScale();
    const Key key = KeyFor(std::max(0.0f, width), scale);
    // A block already laid out for this key answers without work. Otherwise the size goes to its
    // own slot, so trying out widths does not throw away the block that drawing uses.
    if (blockValid_ && blockKey_ == key) {
        return block_.size.y / scale;
    }
    if (!measured_ || !(measureKey_ == key)) {
        measuredWrapped_ = Lay(key).size;
        measureKey_ = key;
        measured_ = true;
    }
    return measuredWrapped_.y / scale;
}

size_t Label::characterCount() const {
    size_t count = 0;
    // The scale changes sizes, not characters, so valid runs of whatever scale are counted as they
    // are instead of being rebuilt.
    for (const auto& run : Runs(runsValid_ ? runsScale_ : CurrentScale())) {
        count += TextRasterizer::CountCharacters(run.text);
    }
    return count;
}

// Shares out the free space by the anchor: a block 100 pixels wide at scale 2 takes 50 units, and
// in a width of 200 with anchor 0.5 it starts 75 in. A block larger than the rectangle gets a
// negative offset and sticks out.
Rect Label::Placement(Rect r, Vec2 blockPixels, float scale) const {
    const float w = blockPixels.x / scale;
    const float h = blockPixels.y / scale;
    return {r.x + (r.width - w) * AnchorX(alignment_), r.y + (r.height - h) * AnchorY(alignment_), w, h};
}

std::optional<std::string> Label::LinkAt(Vec2 local) const {
    const RectTransform* rt = RectTransform::Find(gameObject());
    if (!rt || !richText_) {
        return std::nullopt;
    }
    // Prefers the key of the block already laid out, so a hit test matches that block and needs no
    // new layout.
    const float scale = blockValid_ ? blockKey_.pixelScale : CurrentScale();
    const TextBlock& block = Block(blockValid_ ? blockKey_ : KeyFor(rt->size().x, scale));
    const Rect placed = Placement(rt->rect(), block.size, scale);
    // The block's pixels run from its top-left corner downwards.
    const Vec2 point{(local.x - placed.x) * scale, (placed.y + placed.height - local.y) * scale};
    const int run = block.RunAt(point);
    // Both the run and its link may be absent, so each index is checked before use; a run without
    // a link ends at the second check.
    if (run < 0 || size_t(run) >= runs_.size()) {
        return std::nullopt;
    }
    const int link = runs_[size_t(run)].link;
    if (link < 0 || size_t(link) >= links_.size()) {
        return std::nullopt;
    }
    return links_[size_t(link)];
}

std::optional<std::string> Label::LinkAtScreenPoint(Vec2 screen) const {
    const RectTransform* rt = RectTransform::Find(gameObject());
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(screen, local)) {
        return std::nullopt;
    }
    return LinkAt(local);
}

void Label::OnDraw(const DrawContext& context, const GraphicDrawArgs& args) {
    // The scale is divided by further down, so zero or less is replaced by 1.
    const float scale = args.pixelScale > 0 ? args.pixelScale : 1.0f;
    const Key key = KeyFor(args.rect.width, scale);
    if (dirty_ || !(key == key_)) {
        // Both calls use the same scale, so the runs are built at most once whichever argument is
        // evaluated first.
        texture_ = TextRasterizer::Render(Block(key), Runs(scale));
        key_ = key;
        dirty_ = false;
        ++renderCount_;
    }
    if (!texture_) {
        return;
    }
    Rect dst = Placement(args.rect, {float(texture_->width()), float(texture_->height())}, scale);
    // Whole pixels keep glyphs sharp when the text is not rotated or scaled.
    const Affine2D& m = context.matrix();
    // When the matrix scales by exactly the texture's pixel scale, a texel covers one screen pixel
    // and only the origin needs rounding. A screen x of 10.3 at scale 2 moves dst.x by -0.15.
    if (m.AxisAligned() && std::fabs(m.a - scale) < 1e-4f && std::fabs(m.d - scale) < 1e-4f) {
        const Vec2 screen = m.Apply({dst.x, dst.y});
        dst.x += (std::round(screen.x) - screen.x) / scale;
        dst.y += (std::round(screen.y) - screen.y) / scale;
    }
    // Runs not rendered opaque already carry their alpha in the texture, so 1 is used to avoid
    // applying it twice.
    const float alpha = alphaAtDraw_ ? color_.a : 1.0f;
    const Color tint = Material::Tint(
        {transitionTint_.r, transitionTint_.g, transitionTint_.b, transitionTint_.a * fadeAlpha_ * alpha},
        material_.get());
    const float grayscale = drawGrayscale();
    // At 0 only the coloured text is drawn and at 1 only the grey copy; in between, both are
    // drawn, colour first.
    if (grayscale < 1.0f) {
        context.DrawRect(texture_.get(), dst, {0, 0, 1, 1}, tint);
    }
    if (grayscale > 0.0f) {
        // the text's grey copy over it at the grey-out's share
        Color grey = GrayscaleCache::Desaturate(tint);
        grey.a *= grayscale;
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
        .Field("font", &Label::font_)
        .Field("fontSize", &Label::fontSize_)
        .Field("fontStyle", &Label::fontStyle_)
        .Field("alignment", &Label::alignment_)
        .Field("richText", &Label::richText_)
        .Field("horizontalOverflow", &Label::horizontalOverflow_)
        .Field("lineSpacing", &Label::lineSpacing_);
}

}  // namespace engine::ui
