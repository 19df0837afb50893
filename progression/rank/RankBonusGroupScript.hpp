/*
 * Declares the component that turns a list of RankBonusView into rows under one container; the
 * rows open and close by themselves, so the panel keeps no state of theirs.
 */
#pragma once
// The ranking window's bonus panel: one opening row per rank.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "framework/popups/records/RankBonusView.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Rank {

class RankBonusGroupScript : public engine::Component {
public:
    // Parent of the rows made by InitItems.
    engine::Ref<engine::SceneObject> container;
    // Carries Rank::RankBonusItemScript.
    std::shared_ptr<engine::Template> rankItemPrefab;

    void InitItems(const std::vector<RankBonusView>& bonuses);

    std::string TypeName() const override { return "Rank::RankBonusGroupScript"; }
    static void DescribeFields(engine::FieldList<RankBonusGroupScript>& f);
};

}  // namespace Rank
