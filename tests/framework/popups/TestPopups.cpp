// Registration of the test popup scripts that the fixture's templates name.
#include "PopupFixture.hpp"

ENGINE_REGISTER_COMPONENT(PopupTests::TrainingPopup);
ENGINE_REGISTER_COMPONENT(PopupTests::ShopPopup);
ENGINE_REGISTER_COMPONENT(PopupTests::HeroInfoPopup);
ENGINE_REGISTER_COMPONENT(PopupTests::HeroesListPopup);
ENGINE_REGISTER_COMPONENT(PopupTests::BuildingPopup);
