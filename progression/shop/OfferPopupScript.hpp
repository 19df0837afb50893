#pragma once
// The special offer window: one time-limited store offer card outside the shop. It closes at once when
// the offer has expired, when its countdown ends or when one of its offers is paid; going away it asks for
// the badges and the HUD events, so the HUD's offer button shows the purchase.
#include "engine/runtime/Object.hpp"
#include "engine/templates/Template.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/OfferPopupView.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Offers {

class OfferPopupScript : public Popup<OfferPopupView> {
public:
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<AbstractText> timerText;
    engine::Ref<engine::SceneObject> container;
    std::shared_ptr<engine::Template> singleOfferPrefab;
    std::shared_ptr<engine::Template> twoOffersPrefab;
    std::vector<std::string> expectedProdIds;

    void Awake() override;
    void OnDestroy() override;
    using Popup::InitItems;
    void InitItems(const std::shared_ptr<OfferPopupView>& view) override;
    using Popup::ClosePopup;
    void ClosePopup() override;

    std::string TypeName() const override { return "Offers::OfferPopupScript"; }
    static void DescribeFields(engine::FieldList<OfferPopupScript>& f);

private:
    bool closed_ = false;
};

}  // namespace Offers
