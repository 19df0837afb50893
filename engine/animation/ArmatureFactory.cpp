/*
 * Hands out armatures as new objects or from a process-wide list of returned ones. A returned
 * armature is stopped, deactivated and detached, then waits until a request matches its entry;
 * taking it removes the entry and builds it afresh under the new parent. Entries refer to objects
 * that may be destroyed elsewhere, so the list is pruned before it is searched or counted.
 */
#include "engine/animation/ArmatureFactory.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

// What a request must match for reuse. The data pointer is only compared, never followed.
struct Pooled {
    const SkeletonData* data;
    std::string armature;
    float scale;
    bool ui;
    Ref<Armature> object;
};

struct PoolState {
    std::vector<Pooled> entries;
    int maxSize = ArmatureFactory::DEFAULT_POOL_SIZE;
};

PoolState& P() {
    static PoolState state;
    return state;
}

// Drops entries whose armature no longer exists. BuildArmature uses a matched entry's object
// without a null check, so it relies on this running first.
void Prune() {
    std::erase_if(P().entries, [](const Pooled& e) { return !e.object; });
}

}  // namespace

Armature* ArmatureFactory::BuildArmature(const std::shared_ptr<SkeletonData>& data, std::string_view armature,
                                         SceneObject* parent, float scale, bool ui) {
    if (!data) {
        return nullptr;
    }
    Prune();
    auto& entries = P().entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // The ui flag has to match because Build picks images or sprite renderers by the object's
        // rect transform.
        if (it->data == data.get() && it->armature == armature && it->scale == scale && it->ui == ui) {
            Armature* reused = it->object.Get();
            entries.erase(it);
            SceneObject* o = reused->gameObject();
            o->SetParent(parent);
            o->transform().localPosition = {};
            o->SetActive(true);
            // The previous user's handlers must not hear the new user's animations. Build below
            // also drops the old state, so the caller has to call Play again.
            reused->onFrameEvent = nullptr;
            reused->onComplete = nullptr;
            reused->Build(data, armature, scale);
            return reused;
        }
    }
    SceneObject* o = SceneObject::Create(std::string(armature), parent);
    // Must come before Build, which looks for the rect transform to decide the kind of slots.
    if (ui) {
        ui::RectTransform::Of(o);
    }
    auto* a = o->AddComponent<Armature>();
    if (!a->Build(data, armature, scale)) {
        Object::Destroy(o);
        return nullptr;
    }
    return a;
}

void ArmatureFactory::ReturnToPool(Armature* armature) {
    if (armature == nullptr) {
        return;
    }
    Prune();
    auto& pool = P();
    const auto* data = armature->data().get();
    const std::string name = armature->armatureData() ? armature->armatureData()->name : std::string();
    const float scale = armature->scale;
    const bool ui = ui::RectTransform::Find(armature->gameObject()) != nullptr;
    // Scale is left out of the count: with a limit of 16, ten at one scale and six at another fill
    // the pool for that armature.
    const auto same = std::count_if(pool.entries.begin(), pool.entries.end(), [&](const Pooled& e) {
        return e.data == data && e.armature == name && e.ui == ui;
    });
    // Without data there is nothing a later request could match. A limit of 0 makes this true for
    // any armature.
    if (data == nullptr || same >= pool.maxSize) {
        Object::Destroy(armature->gameObject());
        return;
    }
    armature->Stop();
    armature->gameObject()->SetActive(false);
    // Detached, so that it does not go with its old parent.
    armature->gameObject()->SetParent(nullptr);
    pool.entries.push_back({data, name, scale, ui, armature});
}

void ArmatureFactory::SetMaxPoolSize(int size) {
    P().maxSize = std::max(0, size);
    // a smaller pool lets go of what it no longer keeps
    Prune();
    auto& entries = P().entries;
    // Entries go from the back, the most recently returned first. A negative size was already
    // raised to 0, which empties the list.
    while (entries.size() > size_t(P().maxSize)) {
        if (auto* a = entries.back().object.Get()) {
            Object::Destroy(a->gameObject());
        }
        entries.pop_back();
    }
}

int ArmatureFactory::maxPoolSize() {
    return P().maxSize;
}

size_t ArmatureFactory::pooledCount() {
    Prune();
    return P().entries.size();
}

// Destroys only waiting armatures; those handed out have left the list. The size limit stays.
void ArmatureFactory::Clear() {
    for (auto& e : P().entries) {
        if (auto* a = e.object.Get()) {
            Object::Destroy(a->gameObject());
        }
    }
    P().entries.clear();
}

}  // namespace engine
