#pragma once
// Skeleton data of the skeletal-animation stand-in, read from a JSON text of a bundle:
//
//   {"armatures": [{"name": "side",
//     "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 0, "y": 20, "rotation": 0,
//                "scaleX": 1, "scaleY": 1}],
//     "slots": [{"name": "arm", "bone": "arm", "sprite": "arm_sprite", "width": 40, "height": 10,
//                "color": "#FFFFFFFF"}],
//     "animations": [{"name": "walk", "duration": 1.0, "playTimes": 0,
//       "bones": {"arm": {"translate": [[0, 0, 0], [0.5, 0, 4]], "rotate": [[0, 0], [1, 30]],
//                         "scale": [[0, 1, 1]]}},
//       "events": [{"time": 0.5, "name": "step"}]}]}]}
//
// Keys are [time, value...]; a bone's pose is its setup plus the animation's offsets (translation added,
// rotation added, scale multiplied), linear between keys. Slots draw in their order. Whatever a bundle
// holds, counts are capped and times kept finite; data that does not read is refused as a whole.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Math.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SkeletonData {
    static constexpr size_t MAX_ARMATURES = 64;
    static constexpr size_t MAX_BONES = 256;
    static constexpr size_t MAX_SLOTS = 256;
    static constexpr size_t MAX_ANIMATIONS = 256;
    static constexpr size_t MAX_KEYS = 4096;
    static constexpr size_t MAX_EVENTS = 1024;
    static constexpr float MAX_DURATION = 3600.0f;

    struct Bone {
        std::string name;
        int parent = -1;  // an earlier bone, or -1 for a root
        Vec2 position{};
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string spriteName;
        std::shared_ptr<Sprite> sprite;
        Vec2 size{};  // zero: the sprite's pixel size
        Color color = Color::White();
    };
    struct Key {
        float time = 0.0f;
        Vec2 value{};
    };
    struct Track {
        int bone = 0;
        std::vector<Key> translate;
        std::vector<Key> rotate;  // value.x: degrees
        std::vector<Key> scale;
    };
    struct Event {
        float time = 0.0f;
        std::string name;
    };
    struct Animation {
        std::string name;
        float duration = 0.0f;
        int playTimes = 0;  // the default repeat: 0 loops for ever
        std::vector<Track> tracks;
        std::vector<Event> events;  // by time
    };
    struct Armature {
        std::string name;
        std::vector<Bone> bones;
        std::vector<Slot> slots;
        std::vector<Animation> animations;
        const Animation* FindAnimation(std::string_view animation) const;
    };

    std::string name;
    std::vector<Armature> armatures;

    const Armature* FindArmature(std::string_view armature) const;

    // The data of that text, its slots' sprites looked up by name (a missing sprite leaves its slot
    // empty); none, with one log line naming what is wrong, when the text is not skeleton data.
    static std::shared_ptr<SkeletonData> Parse(
        std::string name, std::string_view json,
        const std::function<std::shared_ptr<Sprite>(std::string_view)>& sprites);

    // A track's value at time t (clamped to its keys); fallback without keys.
    static Vec2 Sample(const std::vector<Key>& keys, float t, Vec2 fallback);
};

}  // namespace engine
