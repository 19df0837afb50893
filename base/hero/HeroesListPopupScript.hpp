#pragma once
// The heroes list (HEROES_LIST): one row per hero; choosing one opens it or assigns it to an army, by the
// list's mode. While open it waits for the army's answer to an assignment and then closes.
#include "base/hero/HeroesListItemScript.hpp"
#include "base/hero/HeroesListPopupView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

class HeroesListPopupScript : public Popup<HeroesListPopupView> {
public:
    engine::Ref<engine::ui::Label> heroesAmountText;
    engine::Ref<engine::SceneObject> container;
    // Carries HeroesListItemScript.
    std::shared_ptr<engine::Template> heroPrefab;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<engine::SceneObject> emptyTextGO;

    void Awake() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<HeroesListPopupView>& view) override;

    // The rows on show, in list order.
    const std::vector<engine::Ref<HeroesListItemScript>>& rows() const { return rows_; }

    std::string TypeName() const override { return "Hero::HeroesListPopupScript"; }
    static void DescribeFields(engine::FieldList<HeroesListPopupScript>& f);

private:
    void OnHeroAdded();
    void OnHeroRemoved();
    // The list's rows again when the heroes are the same ones in the same order.
    bool SameHeroes(const std::vector<HeroView>& heroes) const;
    void BuildRows(const HeroesListPopupView& view);

    std::vector<engine::Ref<HeroesListItemScript>> rows_;
    std::vector<std::int32_t> rowIds_;
    bool answered_ = false;
};

}  // namespace Hero
