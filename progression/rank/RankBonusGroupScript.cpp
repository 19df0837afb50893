/*
 * Builds the bonus panel's rows by handing the container, the row template and the bonuses to
 * TransformUtils.
 */
#include "progression/rank/RankBonusGroupScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"

namespace Rank {

void RankBonusGroupScript::DescribeFields(engine::FieldList<RankBonusGroupScript>& f) {
    f.Field("container", &RankBonusGroupScript::container)
        .Field("rankItemPrefab", &RankBonusGroupScript::rankItemPrefab);
}

void RankBonusGroupScript::InitItems(const std::vector<RankBonusView>& bonuses) {
    // The type argument has to match the AbstractInitItems<RankBonusView> base of
    // RankBonusItemScript.
    TransformUtils::InstantiateItems<RankBonusView>(container.Get(), rankItemPrefab, bonuses, true);
}

}  // namespace Rank
