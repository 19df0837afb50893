#pragma once
// Whether a setter runs the change callback: a programmatic change passes No so that it is never
// mistaken for the player's.
namespace engine::ui {

enum class Notify { No = 0, Yes = 1 };

}  // namespace engine::ui
