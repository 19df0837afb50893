#pragma once
// The registry of enabled 2D colliders: point queries, trigger overlaps in the fixed step, and the
// pointer events of colliders (press, click, release, enter, exit) through the main camera, read in the
// input stage independently of the UI.
#include "engine/runtime/Math.hpp"

#include <vector>

namespace engine {

class Collider2D;

class Physics2D {
public:
    static void EnsureInstalled();
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
    static const std::vector<Collider2D*>& colliders();

    // Enabled colliders that contain the world point (triggers too), in registration order.
    static void OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out);
    // Only the trigger colliders containing the point (what a particle entering a trigger asks).
    static void TriggersAt(Vec2 world, std::vector<Collider2D*>& out);
    // The top-most collider under a screen point seen through the main camera: the one whose sprite
    // draws last (sorting layer, then order), then the one nearest the camera; nullptr for none.
    static Collider2D* HitScreenPoint(Vec2 screen);

    // One fixed step: OnTriggerEnter2D for pairs that started to overlap.
    static void Step();
    // The input stage: pointer events of colliders.
    static void ProcessPointer();
    // Forgets overlaps and the pointer state (tests).
    static void Reset();
};

}  // namespace engine
