/*
 * Shows a long list with views for just the rows in sight, reusing the views of rows that scroll
 * away. Row heights sit in a flat array and in a binary indexed tree that also counts the spacing,
 * so a row's top, or the row at an offset, is found in logarithmic time. Setters change heights,
 * flags or the offset; the layout hook then steps any smooth scroll, picks the range, binds and
 * places rows, and measures those that ask for it. Adapter and user callbacks may release the list
 * in the middle of a pass, hence the repeated checks of adapter_.
 */
#include "engine/ui/RecyclingList.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Rounds of measuring in one pass: rows that shrink bring more rows into sight, which are measured in turn.
constexpr int kMaxRounds = 8;

}  // namespace

RecyclingListHolder::RecyclingListHolder(RectTransform* root) : root_(root) {}

// May be called again, since the old state is released first. If it fails, adapter_ stays empty
// and LayoutPass does nothing.
void RecyclingList::Initialize(const RecyclingListParams& params, std::shared_ptr<RecyclingListAdapter> adapter) {
    Release();
    scrollRect_ = params.scrollRect;
    viewport_ = params.viewport;
    content_ = params.content ? params.content : (params.scrollRect ? params.scrollRect->content() : nullptr);
    params_ = params;
    // The objects are reached through scrollRect_, viewport_ and content_ from here on; the raw
    // pointers are dropped so that none is used later.
    params_.scrollRect = nullptr;
    params_.viewport = nullptr;
    params_.content = nullptr;
    params_.spacing = std::max(0.0f, params.spacing);
    params_.heldHolders = std::max(0, params.heldHolders);
    RectTransform* content = content_.Get();
    if (!content || !adapter) {
        Log::Error(fmt::format("Recycling list '{}' needs a content rectangle and an adapter", gameObject()->name()));
        return;
    }
    adapter_ = std::move(adapter);
    // Stretched across the parent's width and hung from its top edge, the content's anchored y is
    // the distance scrolled down, which scrollOffset() relies on.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, contentHeight()});
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    // Minus one marks a viewport not yet seen, so the first pass does not count as a resize.
    lastViewportWidth_ = -1;
    lastViewportHeight_ = -1;
}

// Also the signal to a running pass: once adapter_ is empty, its loops stop. The frame hook stays,
// as it belongs to OnEnable and OnDisable.
void RecyclingList::Release() {
    for (auto& h : visible_) {
        DestroyHolder(h);
    }
    visible_.clear();
    ClearHeldHolders();
    adapter_.reset();
    heights_.clear();
    tree_.clear();
    first_ = 0;
    peakVisible_ = 0;
    smooth_ = {};
    rebindAll_ = false;
    twinPass_ = false;
    firstLayoutDone_ = false;
}

// A count above zero needs an adapter, because ReloadHeights asks it for the heights. The scroll
// offset stays as it is.
void RecyclingList::SetItemCount(int count) {
    if (count < 0) {
        Log::Warning(fmt::format("Recycling list '{}' was given {} items; it shows none", gameObject()->name(), count));
        count = 0;
    }
    heights_.assign(size_t(count), 0.0f);
    ReloadHeights();
    // The same index may now stand for other data, so rows that stay in sight must be bound again
    // as well.
    rebindAll_ = true;
}

void RecyclingList::RequestItemSize(int index, float height) {
    if (index < 0 || index >= itemCount()) {
        Log::Warning(fmt::format("Recycling list '{}' has no item {} to resize (it holds {})", gameObject()->name(),
                                 index, itemCount()));
        return;
    }
    // Only the stored height changes here; the next pass resizes the content and moves the rows,
    // without binding them again.
    SetHeight(index, CheckedHeight(index, height));
}

float RecyclingList::ItemSize(int index) const {
    return index >= 0 && index < itemCount() ? heights_[size_t(index)] : -1.0f;
}

// Slot 0 of visible_ is item first_. A row out of sight, or one for which no view was made, gives
// nullptr.
RecyclingListHolder* RecyclingList::HolderOf(int index) const {
    const int slot = index - first_;
    return slot >= 0 && slot < int(visible_.size()) ? visible_[size_t(slot)].get() : nullptr;
}

void RecyclingList::JumpTo(int index, float viewportAnchor, float itemAnchor) {
    if (index < 0 || index >= itemCount()) {
        Log::Warning(fmt::format("Recycling list '{}' cannot jump to item {} (it holds {})", gameObject()->name(),
                                 index, itemCount()));
        return;
    }
    // Otherwise a running smooth scroll would pull the list away again in the next pass.
    smooth_ = {};
    SetOffset(OffsetFor(index, viewportAnchor, itemAnchor));
}

void RecyclingList::SmoothScrollTo(int index, float duration, std::function<bool(float)> onProgress,
                                   float viewportAnchor, float itemAnchor) {
    if (index < 0 || index >= itemCount()) {
        Log::Warning(fmt::format("Recycling list '{}' cannot scroll to item {} (it holds {})", gameObject()->name(),
                                 index, itemCount()));
        return;
    }
    // Written as a negation so that a NaN duration jumps too.
    if (!(duration > 0)) {
        JumpTo(index, viewportAnchor, itemAnchor);
        if (onProgress) {
            onProgress(1.0f);
        }
        return;
    }
    // The starting offset is fixed here, while the target is worked out anew in each step.
    smooth_ = {true, index, duration, 0.0f, scrollOffset(), viewportAnchor, itemAnchor, std::move(onProgress)};
}

void RecyclingList::SetHeldHolders(int count) {
    params_.heldHolders = std::max(0, count);
    TrimHeld(visibleHolderCount());
}

void RecyclingList::ClearHeldHolders() {
    for (auto& h : held_) {
        DestroyHolder(h);
    }
    held_.clear();
}

// The tree counts a spacing after every row, so the last one is taken off. Rows of 100 and 50 with
// spacing 10 and paddings of 5 give 5 + 170 - 10 + 5 = 170.
float RecyclingList::contentHeight() const {
    const int n = itemCount();
    return params_.paddingTop + float(Prefix(n)) - (n > 0 ? params_.spacing : 0.0f) + params_.paddingBottom;
}

float RecyclingList::scrollOffset() const {
    const RectTransform* c = content_.Get();
    return c ? c->anchoredPosition().y : 0.0f;
}

// A negative offset means that the content hangs below its top position: -30 is a pull of 30.
float RecyclingList::pullDistance() const {
    return std::max(0.0f, -scrollOffset());
}

int RecyclingList::visibleHolderCount() const {
    return int(std::count_if(visible_.begin(), visible_.end(), [](const auto& h) { return h != nullptr; }));
}

void RecyclingList::OnEnable() {
    // After the canvases' own layout hook, so rows are measured with this frame's sizes.
    CanvasSystem::EnsureInstalled();
    // Zero means that no hook is installed, which keeps the list from having two.
    if (hookId_ == 0) {
        hookId_ = Runtime::AddFrameHook(FrameStage::LAYOUT, [this] { LayoutPass(); });
    }
}

void RecyclingList::OnDisable() {
    if (hookId_ != 0) {
        Runtime::RemoveFrameHook(hookId_);
        hookId_ = 0;
    }
}

void RecyclingList::OnDestroy() {
    // The hook captures this object, so it goes before the state does.
    OnDisable();
    Release();
}

void RecyclingList::LayoutPass() {
    if (!adapter_ || !content_.Get() || !isActiveAndEnabled()) {
        return;
    }
    const auto keep = adapter_;  // a callback may release the list
    if (const RectTransform* v = Viewport()) {
        const Vec2 size = v->size();
        const bool changed =
            lastViewportWidth_ >= 0 && (size.x != lastViewportWidth_ || size.y != lastViewportHeight_);
        lastViewportWidth_ = size.x;
        lastViewportHeight_ = size.y;
        // A row's height may depend on the viewport's size, so heights are asked for again and the
        // rows in sight are bound anew.
        if (changed) {
            if (onViewportResized) {
                onViewportResized();
            }
            if (!adapter_) {
                return;
            }
            ReloadHeights();
            rebindAll_ = true;
        }
    }
    StepSmoothScroll();
    // Rows assumed 100 high in a viewport of 300 show 3; if each measures 50, the next rounds show
    // 5 and then 6. Without a request to measure, one round is enough. Heights measured in the
    // last permitted round take effect in the next pass.
    for (int round = 0; round < kMaxRounds && adapter_; ++round) {
        ShowRange();
        if (!twinPass_ || !MeasurePending()) {
            break;
        }
    }
    if (!adapter_) {
        return;
    }
    content_->SyncLocalPosition();
    if (!firstLayoutDone_) {
        // Set before the callback: if that initializes the list again, Release clears the flag and
        // the new contents get their own first layout.
        firstLayoutDone_ = true;
        if (onFirstLayout) {
            onFirstLayout();
        }
    }
}

// The viewport given explicitly comes first, then the scroll rectangle's, then the content's
// parent.
RectTransform* RecyclingList::Viewport() const {
    if (RectTransform* v = viewport_.Get()) {
        return v;
    }
    if (const ScrollRect* s = scrollRect_.Get()) {
        return s->viewport();
    }
    const RectTransform* c = content_.Get();
    return c ? c->parentRect() : nullptr;
}

float RecyclingList::ViewportHeight() const {
    const RectTransform* v = Viewport();
    return v ? v->size().y : 0.0f;
}

float RecyclingList::RowWidth(int index) const {
    const float w = adapter_->ItemWidth(index);
    // A negative, infinite or NaN width from the adapter means the content's width less the side
    // paddings.
    if (w >= 0 && std::isfinite(w)) {
        return w;
    }
    const RectTransform* c = content_.Get();
    return std::max(0.0f, (c ? c->size().x : 0.0f) - params_.paddingLeft - params_.paddingRight);
}

// Sums the heights and spacings of the first count rows. Each step drops the lowest set bit: 6
// reads node 6 (items 4 and 5) and node 4 (items 0 to 3).
double RecyclingList::Prefix(int count) const {
    double sum = 0;
    for (int i = std::min(count, int(heights_.size())); i > 0; i -= i & -i) {
        sum += tree_[size_t(i)];
    }
    return sum;
}

int RecyclingList::LastWithPrefixAtMost(double value, bool strict) const {
    // Descends the tree: the largest k whose prefix is at most (or below) the value; heights are never negative.
    const int n = itemCount();
    int pos = 0;
    int step = 1;
    while (step * 2 <= n) {
        step *= 2;
    }
    // With rows of 100, 50 and 80 and no spacing, 120 rejects node 2 (150), takes node 1 (100) and
    // ends at 1, the item that covers offset 120.
    for (; step > 0; step /= 2) {
        const int next = pos + step;
        if (next <= n && (strict ? tree_[size_t(next)] < value : tree_[size_t(next)] <= value)) {
            pos = next;
            value -= tree_[size_t(next)];
        }
    }
    return pos;
}

void RecyclingList::SetHeight(int index, float height) {
    // The spacing is already in the tree and does not change, so the difference in height is all
    // that is added.
    const double delta = double(height) - double(heights_[size_t(index)]);
    if (delta == 0) {
        return;
    }
    heights_[size_t(index)] = height;
    // Visits the nodes whose sums contain this row: item 2 updates nodes 3, 4, 8 and so on.
    for (int i = index + 1; i <= itemCount(); i += i & -i) {
        tree_[size_t(i)] += delta;
    }
}

float RecyclingList::CheckedHeight(int index, float height) {
    if (std::isfinite(height) && height >= 0) {
        return height;
    }
    Log::Warning(fmt::format("Recycling list '{}' was given the height {} for item {}; it takes 0",
                             gameObject()->name(), height, index));
    return 0.0f;
}

void RecyclingList::ReloadHeights() {
    const int n = itemCount();
    int bad = 0;
    int firstBad = -1;
    float firstBadHeight = 0;
    for (int i = 0; i < n; ++i) {
        float h = adapter_->ItemHeight(i);
        if (!std::isfinite(h) || h < 0) {
            if (bad++ == 0) {
                firstBad = i;
                firstBadHeight = h;
            }
            h = 0;
        }
        heights_[size_t(i)] = h;
    }
    if (bad > 0) {
        // One line for the whole list: a broken adapter must not flood the log.
        Log::Warning(fmt::format("Recycling list '{}' was given {} heights that are negative or not numbers "
                                 "(the first: {} for item {}); they take 0",
                                 gameObject()->name(), bad, firstBadHeight, firstBad));
    }
    tree_.assign(size_t(n) + 1, 0.0);
    // Builds the tree in linear time. A parent's index is higher than its child's, so each node is
    // complete before it is passed on.
    for (int i = 1; i <= n; ++i) {
        tree_[size_t(i)] += double(heights_[size_t(i - 1)]) + double(params_.spacing);
        if (const int parent = i + (i & -i); parent <= n) {
            tree_[size_t(parent)] += tree_[size_t(i)];
        }
    }
}

// Puts the item's anchor point on the viewport's, both as fractions from the top. A row at 500,
// 100 high, in a view of 300 with anchors of 0.5 gives 500 + 50 - 150 = 400. The result is held to
// the scrollable range, which is just 0 when the content fits.
float RecyclingList::OffsetFor(int index, float viewportAnchor, float itemAnchor) const {
    const float viewHeight = ViewportHeight();
    const float top = params_.paddingTop + float(Prefix(index));
    const float target = top + itemAnchor * heights_[size_t(index)] - viewportAnchor * viewHeight;
    return std::clamp(target, 0.0f, std::max(0.0f, contentHeight() - viewHeight));
}

void RecyclingList::SetOffset(float offset) {
    RectTransform* c = content_.Get();
    if (!c) {
        return;
    }
    // The scroll rectangle's own motion would otherwise carry the content away from the new
    // offset.
    if (ScrollRect* s = scrollRect_.Get()) {
        s->StopMovement();
    }
    c->SetAnchoredPosition({c->anchoredPosition().x, offset});
    c->SyncLocalPosition();
}

void RecyclingList::StepSmoothScroll() {
    if (!smooth_.active) {
        return;
    }
    const ScrollRect* s = scrollRect_.Get();
    if ((s && s->dragging()) || smooth_.index >= itemCount()) {
        smooth_ = {};  // the player took over, or the item went away
        return;
    }
    smooth_.elapsed += Time::deltaTime();
    const float t = std::min(1.0f, smooth_.elapsed / smooth_.duration);
    // Eases in and out: a quarter of the time covers about 0.16 of the way.
    const float eased = t * t * (3 - 2 * t);
    // Worked out in each step, because rows measured on the way shift the item's place.
    const float target = OffsetFor(smooth_.index, smooth_.viewportAnchor, smooth_.itemAnchor);
    SetOffset(smooth_.from + (target - smooth_.from) * eased);
    auto onProgress = smooth_.onProgress;  // the callback may start another scroll
    const float duration = smooth_.duration;
    // Cleared before the callback, so that a scroll started there is not wiped.
    if (t >= 1) {
        smooth_ = {};
    }
    // A callback that returns false ends the scroll where it stands.
    const bool goOn = !onProgress || onProgress(t);
    if (!goOn && t < 1 && smooth_.active && smooth_.duration == duration) {
        smooth_ = {};
    }
}

bool RecyclingList::ShowRange() {
    const int n = itemCount();
    RectTransform* content = content_.Get();
    // The content takes its new height before the range is picked, since measured or resized rows
    // may have changed it.
    if (const float total = contentHeight(); content->size().y != total) {
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::VERTICAL, total);
    }
    // These values make an empty range: the count below comes to 0.
    int lo = 0;
    int hi = -1;
    // Row positions start below the top padding: an offset of 120 with a padding of 20 is 100
    // among the rows.
    const double top = double(scrollOffset()) - double(params_.paddingTop);
    const double bottom = top + double(ViewportHeight());
    if (n > 0 && bottom > 0 && top < Prefix(n)) {
        // A row that starts exactly at the view's top is in sight, one that starts exactly at its
        // bottom is not. A view reaching past the end yields n, hence the limit of n - 1.
        lo = std::min(LastWithPrefixAtMost(top, false), n - 1);
        hi = std::min(LastWithPrefixAtMost(bottom, true), n - 1);
        hi = std::max(hi, lo);
    }
    const int count = hi - lo + 1;
    // The usual case while scrolling within the same rows. An empty slot rules it out, so a view
    // that could not be made is tried again in the next pass.
    if (!rebindAll_ && lo == first_ && count == int(visible_.size()) &&
        std::all_of(visible_.begin(), visible_.end(), [](const auto& h) { return h != nullptr; })) {
        for (auto& h : visible_) {
            Place(*h);
        }
        return false;
    }
    // Rows that stay keep their holder; the ones that leave may show the rows that come into sight.
    auto& next = scratch_;  // kept between passes: a scrolled frame allocates nothing
    next.clear();
    next.resize(size_t(std::max(0, count)));
    for (size_t j = 0; j < visible_.size(); ++j) {
        auto& h = visible_[j];
        const int index = first_ + int(j);
        // Going from items 3 to 6 to items 5 to 8, holders 5 and 6 move to slots 0 and 1, while 3
        // and 4 become free for 7 and 8.
        if (h && index >= lo && index <= hi) {
            next[size_t(index - lo)] = std::move(h);
        } else if (h) {
            leaving_.push_back(std::move(h));
        }
    }
    // Emptied before the adapter is called: a Release from a callback then finds no half-moved
    // rows here.
    visible_.clear();
    // Taken before the callbacks, so that a SetItemCount made by one of them still causes a rebind
    // in the next pass.
    const bool rebind = std::exchange(rebindAll_, false);
    for (int k = 0; k < count && adapter_; ++k) {
        auto& h = next[size_t(k)];
        if (!h) {
            h = Obtain(lo + k);
        } else if (rebind) {
            adapter_->UpdateHolder(*h);
            // Makes Place lay out the row even if its rectangle is unchanged, because its contents
            // may be different.
            h->placedTop_ = -1;
            Place(*h);
        } else {
            Place(*h);
        }
    }
    peakVisible_ = std::max(peakVisible_, count);
    const int inSight = int(std::count_if(next.begin(), next.end(), [](const auto& h) { return h != nullptr; }));
    for (auto& h : leaving_) {
        if (h) {
            Retire(std::move(h));
        }
    }
    leaving_.clear();
    TrimHeld(inSight);
    // The list was released during the calls above. Rows gathered so far are in no member that
    // Release clears, so they are destroyed here.
    if (!adapter_) {
        for (auto& h : next) {
            DestroyHolder(h);
        }
        next.clear();
        return true;
    }
    first_ = lo;
    // The swap leaves the old vector's storage for the next pass.
    std::swap(visible_, next);
    next.clear();
    return true;
}

// The view is hidden but kept. It joins the back of held_, and TrimHeld drops from the front, so
// the longest held goes first.
void RecyclingList::Retire(std::unique_ptr<RecyclingListHolder> holder) {
    if (!holder->root()) {
        DestroyHolder(holder);
        return;
    }
    holder->root()->gameObject()->SetActive(false);
    held_.push_back(std::move(holder));
}

void RecyclingList::TrimHeld(int inSight) {
    // Views are kept up to the most rows ever in sight plus the held ones: a list that shows fewer rows for
    // a while keeps the rest for when it shows more again, so scrolling never makes views beyond that.
    const int room = std::max(params_.heldHolders, peakVisible_ + params_.heldHolders - inSight);
    while (int(held_.size()) > room) {
        DestroyHolder(held_.front());
        held_.erase(held_.begin());
    }
}

// Takes the first holder that still has its view and that the adapter accepts for this item, and
// hands over ownership; nullptr when none fits.
std::unique_ptr<RecyclingListHolder> RecyclingList::TakeReusable(
    std::vector<std::unique_ptr<RecyclingListHolder>>& pool, int index) {
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        if (*it && (*it)->root() && adapter_->IsRecyclable(**it, index)) {
            auto holder = std::move(*it);
            pool.erase(it);
            return holder;
        }
    }
    return nullptr;
}

std::unique_ptr<RecyclingListHolder> RecyclingList::Obtain(int index) {
    // Rows leaving in this pass first (still active), then the held ones.
    std::unique_ptr<RecyclingListHolder> holder = TakeReusable(leaving_, index);
    if (!holder) {
        holder = TakeReusable(held_, index);
        if (holder) {
            holder->root()->gameObject()->SetActive(true);
        }
    }
    if (!holder) {
        holder = adapter_->CreateHolder(index);
        if (!holder || !holder->root()) {
            Log::Error(fmt::format("Recycling list '{}' got no row view for item {}", gameObject()->name(), index));
            // The slot stays empty, and the pass goes on with the other rows.
            return nullptr;
        }
        ++created_;
        // Parented before it is placed, because Place sets anchors that refer to the content. A
        // reused view is under the content already.
        holder->root()->gameObject()->SetParent(content_->gameObject());
        holder->CollectViews();
    }
    // The index is set first, so that the adapter can read from the holder which item to show.
    holder->itemIndex_ = index;
    holder->placedTop_ = -1;
    adapter_->UpdateHolder(*holder);
    Place(*holder);
    return holder;
}

void RecyclingList::Place(RecyclingListHolder& holder) {
    RectTransform* root = holder.root();
    const int index = holder.itemIndex_;
    if (!root || index < 0 || index >= itemCount()) {
        return;
    }
    const float top = params_.paddingTop + float(Prefix(index));
    const float height = heights_[size_t(index)];
    const float width = RowWidth(index);
    // Most rows do not change from frame to frame, and this spares them a full layout.
    if (top == holder.placedTop_ && height == holder.placedHeight_ && width == holder.placedWidth_) {
        return;
    }
    holder.placedTop_ = top;
    holder.placedHeight_ = height;
    holder.placedWidth_ = width;
    root->SetAnchors({0, 1}, {0, 1});
    root->SetPivot({0, 1});
    root->SetSizeDelta({width, height});
    // The anchor is the content's top-left corner and y points up, so a row 210 down sits at -210.
    root->SetAnchoredPosition({params_.paddingLeft, -top});
    // The canvases' layout ran already this frame: the row is laid out (and its fitter sized) now.
    CanvasSystem::LayoutNow(root->gameObject());
}

bool RecyclingList::MeasurePending() {
    // Cleared before the loop, so that a value set during the callbacks below lasts into the next
    // round.
    twinPass_ = false;
    bool measured = false;
    for (size_t j = 0; j < visible_.size() && adapter_; ++j) {
        RecyclingListHolder* h = visible_[j].get();
        if (!h || !h->sizePending || !h->root()) {
            continue;
        }
        // Lays out the bound contents, so that the size read next is the one that layout gave the
        // row.
        CanvasSystem::LayoutNow(h->root()->gameObject());
        const float height = h->root()->size().y;
        h->sizePending = false;
        if (onItemMeasured) {
            onItemMeasured(*h);
        }
        // The callback may have released the list, and h with it, so adapter_ is tested before h
        // is used. It may also have shortened the list.
        if (adapter_ && h->itemIndex_ < itemCount()) {
            SetHeight(h->itemIndex_, CheckedHeight(h->itemIndex_, height));
            measured = true;
        }
    }
    return measured;
}

// Leaves the caller's pointer null. If the view is already gone, only the holder is freed.
void RecyclingList::DestroyHolder(std::unique_ptr<RecyclingListHolder>& holder) {
    if (!holder) {
        return;
    }
    if (RectTransform* root = holder->root()) {
        Object::Destroy(root->gameObject());
    }
    holder.reset();
}

}  // namespace engine::ui
