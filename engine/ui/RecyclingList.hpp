#pragma once
// A vertical list of rows of varying height on a scroll view. Only the rows in sight have views (holders),
// plus a few held out of sight for reuse; the adapter gives every row's height before it is placed, makes
// the holders and shows an item in one. A row whose height is not known yet is measured in a twin pass:
// laid out by its own layout (a content size fitter) and placed again with that height, in the same frame.
// Heights are kept in a Fenwick tree, so scrolling costs what is visible, not what exists.
//
// The content is anchored to the top of the viewport; its anchored y is the scroll offset (0 at the first
// row, more further down, negative while the list is pulled down past its first row).
#include "engine/runtime/Object.hpp"
#include "engine/ui/UIBehaviour.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

class RectTransform;
class ScrollRect;

// One row view: its root rectangle (made from a template by the adapter) and the item it shows.
class RecyclingListHolder {
public:
    explicit RecyclingListHolder(RectTransform* root);
    virtual ~RecyclingListHolder() = default;
    RecyclingListHolder(const RecyclingListHolder&) = delete;
    RecyclingListHolder& operator=(const RecyclingListHolder&) = delete;

    RectTransform* root() const { return root_.Get(); }
    int itemIndex() const { return itemIndex_; }
    // Finds the row's components; runs once, when the list takes the holder.
    virtual void CollectViews() {}

    // While set, the row's height is not known: the next twin pass lays the row out and measures it.
    bool sizePending = false;

private:
    friend class RecyclingList;
    Ref<RectTransform> root_;
    int itemIndex_ = -1;
    float placedTop_ = -1;
    float placedHeight_ = -1;
    float placedWidth_ = -1;
};

// What the list asks of the program.
class RecyclingListAdapter {
public:
    virtual ~RecyclingListAdapter() = default;
    virtual float ItemHeight(int index) = 0;
    // Negative: the list's width less its side padding.
    virtual float ItemWidth(int /*index*/) { return -1; }
    // A holder for the item (its root is put under the list's content); none when it cannot be made.
    virtual std::unique_ptr<RecyclingListHolder> CreateHolder(int index) = 0;
    // Shows the item of holder.itemIndex() in the holder.
    virtual void UpdateHolder(RecyclingListHolder& holder) = 0;
    // Whether a holder held out of sight may show another item.
    virtual bool IsRecyclable(const RecyclingListHolder& /*holder*/, int /*newIndex*/) { return true; }
};

struct RecyclingListParams {
    ScrollRect* scrollRect = nullptr;
    RectTransform* viewport = nullptr;  // the scroll view's viewport when none
    RectTransform* content = nullptr;   // the scroll view's content when none
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float paddingLeft = 0;
    float paddingRight = 0;
    // Views kept out of sight for reuse, beyond the most rows that were in sight at once.
    int heldHolders = 2;
};

class RecyclingList : public UIBehaviour {
public:
    // A row whose size was pending was measured (its root has the height), before its second pass.
    std::function<void(RecyclingListHolder&)> onItemMeasured;
    // The viewport changed size; the list asks every height again and shows the rows in sight again after.
    std::function<void()> onViewportResized;
    // The first layout pass after Initialize is finished.
    std::function<void()> onFirstLayout;

    void Initialize(const RecyclingListParams& params, std::shared_ptr<RecyclingListAdapter> adapter);
    bool initialized() const { return adapter_ != nullptr; }
    const std::shared_ptr<RecyclingListAdapter>& adapter() const { return adapter_; }
    // Destroys every holder and lets the adapter go.
    void Release();

    int itemCount() const { return int(heights_.size()); }
    // Asks every height again and shows the rows in sight again (their items may have moved).
    void SetItemCount(int count);
    // Changes one row's height; the rows below move in the next pass.
    void RequestItemSize(int index, float height);
    // The height the list gives the item (-1 for an index out of range).
    float ItemSize(int index) const;
    // Measure the rows whose size is pending after this pass (or in the next one).
    void ScheduleTwinPass() { twinPass_ = true; }
    // The holder of an item in sight, or none.
    RecyclingListHolder* HolderOf(int index) const;

    // Puts the point at itemAnchor of the item (0 its top, 1 its bottom) at viewportAnchor of the viewport
    // (0 its top, 1 its bottom), as far as the content allows.
    void JumpTo(int index, float viewportAnchor = 0, float itemAnchor = 0);
    // The same, over a duration (0: at once); onProgress hears 0..1 each frame and answers whether to go on.
    void SmoothScrollTo(int index, float duration, std::function<bool(float progress)> onProgress = {},
                        float viewportAnchor = 0, float itemAnchor = 0);
    bool smoothScrolling() const { return smooth_.active; }

    // Views kept out of sight for reuse, beyond the most rows that were in sight at once.
    int heldHolders() const { return params_.heldHolders; }
    void SetHeldHolders(int count);
    // Destroys the holders held out of sight.
    void ClearHeldHolders();

    float contentHeight() const;
    float scrollOffset() const;
    // How far the list is pulled down past its first row (0 when it is not).
    float pullDistance() const;
    // The first pass after Initialize is done.
    bool firstLayoutDone() const { return firstLayoutDone_; }

    // Counts for tests and benchmarks.
    int holdersCreated() const { return created_; }
    int visibleHolderCount() const;
    int heldHolderCount() const { return int(held_.size()); }

    // The pass: runs after the canvases' layout in each frame, or now (tests, screens that read positions).
    void LayoutPass();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CollectParts(UiParts&) override {}

private:
    struct Smooth {
        bool active = false;
        int index = 0;
        float duration = 0;
        float elapsed = 0;
        float from = 0;
        float viewportAnchor = 0;
        float itemAnchor = 0;
        std::function<bool(float)> onProgress;
    };

    RectTransform* Viewport() const;
    float ViewportHeight() const;
    float RowWidth(int index) const;
    // Offsets of the tree: where row i starts below the top padding, and its height with the spacing.
    double Prefix(int count) const;
    int LastWithPrefixAtMost(double value, bool strict) const;
    void SetHeight(int index, float height);
    float CheckedHeight(int index, float height);
    void ReloadHeights();
    float OffsetFor(int index, float viewportAnchor, float itemAnchor) const;
    void SetOffset(float offset);
    void StepSmoothScroll();
    bool ShowRange();
    void Retire(std::unique_ptr<RecyclingListHolder> holder);
    void TrimHeld(int inSight);
    std::unique_ptr<RecyclingListHolder> TakeReusable(std::vector<std::unique_ptr<RecyclingListHolder>>& pool,
                                                      int index);
    std::unique_ptr<RecyclingListHolder> Obtain(int index);
    void Place(RecyclingListHolder& holder);
    bool MeasurePending();
    void DestroyHolder(std::unique_ptr<RecyclingListHolder>& holder);

    std::shared_ptr<RecyclingListAdapter> adapter_;
    Ref<ScrollRect> scrollRect_;
    Ref<RectTransform> viewport_;
    Ref<RectTransform> content_;
    RecyclingListParams params_;  // spacing, padding and held views (its references are kept above)

    std::vector<float> heights_;
    std::vector<double> tree_;  // Fenwick tree of height + spacing, 1-based
    int first_ = 0;             // item of visible_[0]
    std::vector<std::unique_ptr<RecyclingListHolder>> visible_;
    std::vector<std::unique_ptr<RecyclingListHolder>> held_;
    std::vector<std::unique_ptr<RecyclingListHolder>> leaving_;  // scratch of one pass
    std::vector<std::unique_ptr<RecyclingListHolder>> scratch_;
    bool rebindAll_ = false;
    bool twinPass_ = false;
    bool firstLayoutDone_ = false;
    float lastViewportWidth_ = -1;
    float lastViewportHeight_ = -1;
    int created_ = 0;
    int peakVisible_ = 0;
    int hookId_ = 0;
    Smooth smooth_;
};

}  // namespace engine::ui
