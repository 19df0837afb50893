#pragma once
// The rows of one list of the army window, by unit id. Rows are reused only when the new list holds exactly
// the ids the rows show (and the caller does not force new ones); otherwise they are all built again, so no
// row stays for a unit that left and none is missing for one that came.
#include "engine/log/Log.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/layout/TransformUtils.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Army {

template <class View>
class ArmyRowCache {
public:
    using Row = AbstractInitItems<View>;

    // True when the rows were reused.
    bool Refresh(engine::SceneObject* container, const std::shared_ptr<engine::Template>& prefab,
                 const std::vector<View>& views, bool forceNew) {
        if (!forceNew && SameIds(views)) {
            for (const View& view : views) {
                rows_.at(view.id)->InitItems(view);
            }
            return true;
        }
        rows_.clear();
        if (container == nullptr) {
            engine::Log::Error("Army rows without a container");
            return false;
        }
        for (Row* row : TransformUtils::InstantiateItems<View>(container, prefab, views, true)) {
            if (!rows_.emplace(row->GetItemId(), row).second) {
                engine::Log::Warning("Army rows: unit id " + std::to_string(row->GetItemId()) +
                                     " is listed more than once");
            }
        }
        return false;
    }

    std::size_t size() const { return rows_.size(); }
    Row* Find(int id) const {
        const auto found = rows_.find(id);
        return found == rows_.end() ? nullptr : found->second.Get();
    }

private:
    bool SameIds(const std::vector<View>& views) const {
        if (views.size() != rows_.size()) {
            return false;
        }
        std::set<int> ids;
        for (const View& view : views) {
            const auto found = rows_.find(view.id);
            if (found == rows_.end() || !found->second || !ids.insert(view.id).second) {
                return false;
            }
        }
        return true;
    }

    std::map<int, engine::Ref<Row>> rows_;
};

}  // namespace Army
