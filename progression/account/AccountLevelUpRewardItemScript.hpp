#pragma once
// One reward of the level-up box: its icon and, except for a hero, its amount.
#include "core/records/StuffView.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Account {

class AccountLevelUpRewardItemScript : public AbstractInitItems<StuffView> {
public:
    engine::Ref<ComponentSpriteScript> spriteComponent;
    engine::Ref<AbstractText> textComponent;

    void InitItems(StuffView view) override;

    std::string TypeName() const override { return "Account::AccountLevelUpRewardItemScript"; }
    static void DescribeFields(engine::FieldList<AccountLevelUpRewardItemScript>& f);
};

}  // namespace Account
