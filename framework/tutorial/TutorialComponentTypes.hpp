#pragma once
// Registers the tutorial's template components ("Tutorial::TutorialComponent", "Tutorial::TutorialManager").
class TutorialComponentTypes {
public:
    static void Register();
};
