/*
 * Reads skeleton JSON into armatures of bones, slots and animations, and samples the key lists
 * while they play. Parse walks the tree through ReadArmature and ReadAnimation, using small
 * readers that check type, range and count. Any broken rule throws, and Parse turns that into one
 * logged error and a null result, so a caller gets the whole skeleton or none. The readers also
 * set up what playback relies on: parents before children, bone indices that exist, and keys and
 * events sorted by time within the duration.
 */
#include "engine/animation/SkeletonData.hpp"

#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"

#include <fmt/format.h>
#include <boost/json/parse.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Carries the reason for refusing the data up to Parse, where it is logged.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result refers into the given value, so the parsed root has to outlive it; Parse keeps the
// root until it returns.
const boost::json::object& AsObject(const boost::json::value& v, std::string_view what) {
    if (!v.is_object()) {
        throw Bad(fmt::format("{} is not an object", what));
    }
    return v.get_object();
}

// A missing key gives null, which callers take as an empty list; a key of the wrong type refuses
// the data.
const boost::json::array* Array(const boost::json::object& o, std::string_view key, std::string_view what) {
    const auto* v = o.if_contains(key);
    if (v == nullptr) {
        return nullptr;
    }
    if (!v->is_array()) {
        throw Bad(fmt::format("\"{}\" of {} is not an array", key, what));
    }
    return &v->get_array();
}

float Number(const boost::json::object& o, std::string_view key, float fallback, std::string_view what) {
    const auto* v = o.if_contains(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number()) {
        throw Bad(fmt::format("\"{}\" of {} is not a number", key, what));
    }
    const float f = float(v->to_number<double>());
    // Checked after narrowing, because a number such as 1e39 fits a double but not a float.
    if (!std::isfinite(f)) {
        throw Bad(fmt::format("\"{}\" of {} is not finite", key, what));
    }
    return f;
}

// An optional text that is missing reads as empty, but a value of another type is refused either
// way. A required text may still be empty.
std::string Text(const boost::json::object& o, std::string_view key, std::string_view what, bool required) {
    const auto* v = o.if_contains(key);
    if (v == nullptr) {
        if (required) {
            throw Bad(fmt::format("{} has no \"{}\"", what, key));
        }
        return {};
    }
    if (!v->is_string()) {
        throw Bad(fmt::format("\"{}\" of {} is not a text", key, what));
    }
    return std::string(v->get_string());
}

// Refuses counts beyond the cap (a bundle must not make us allocate without bound).
void Capped(size_t count, size_t cap, std::string_view what) {
    if (count > cap) {
        throw Bad(fmt::format("{} {} are more than the {} allowed", count, what, cap));
    }
}

// Sees only the bones read so far, and the first one wins when names repeat. An unknown name
// throws, so a stored index is valid.
int BoneIndex(const SkeletonData::Armature& a, std::string_view name, std::string_view what) {
    for (size_t i = 0; i < a.bones.size(); ++i) {
        if (a.bones[i].name == name) {
            return int(i);
        }
    }
    throw Bad(fmt::format("{} names the unknown bone \"{}\"", what, name));
}

// Reads [time, value] or [time, x, y] keys. values may be 1 or 2, as f below has room for three
// numbers.
std::vector<SkeletonData::Key> Keys(const boost::json::object& track, std::string_view key, size_t values,
                                    float duration, std::string_view what) {
    std::vector<SkeletonData::Key> keys;
    const auto* list = Array(track, key, what);
    if (list == nullptr) {
        return keys;
    }
    Capped(list->size(), SkeletonData::MAX_KEYS, fmt::format("\"{}\" keys of {}", key, what));
    for (const auto& item : *list) {
        // Numbers beyond those needed are allowed and ignored.
        if (!item.is_array() || item.get_array().size() < values + 1) {
            throw Bad(fmt::format("a \"{}\" key of {} is not [time, {} values]", key, what, values));
        }
        const auto& k = item.get_array();
        float f[3] = {0, 0, 0};
        for (size_t i = 0; i <= values; ++i) {
            // The number is stored in f while it is tested, and the loop includes the index values
            // because the time takes the first place.
            if (!k[i].is_number() || !std::isfinite(f[i] = float(k[i].to_number<double>()))) {
                throw Bad(
                    fmt::format("a \"{}\" key of {} holds something other than finite numbers", key, what));
            }
        }
        // With a duration of 1, a key at 1.4 moves to 1. A rotate key [0.5, 90] becomes time 0.5
        // with value {90, 0}, and Pose reads only its x.
        keys.push_back({std::clamp(f[0], 0.0f, duration), {f[1], values > 1 ? f[2] : 0.0f}});
    }
    // Sample searches by time and needs this order. Keys with equal times keep their order in the
    // file, so two keys at 0.5 between others make a jump from the first value to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
}

// The armature must already have its bones, since tracks name them.
SkeletonData::Animation ReadAnimation(const boost::json::object& o, const SkeletonData::Armature& a) {
    SkeletonData::Animation anim;
    anim.name = Text(o, "name", "an animation", true);
    const std::string what = fmt::format("animation \"{}\"", anim.name);
    anim.duration = Number(o, "duration", 0.0f, what);
    if (anim.duration < 0.0f || anim.duration > SkeletonData::MAX_DURATION) {
        throw Bad(
            fmt::format("{} lasts {} s, outside 0 to {}", what, anim.duration, SkeletonData::MAX_DURATION));
    }
    // Clamped before the cast, because converting a float too large for int is undefined. -1
    // becomes 0, which plays without end, and 2.7 becomes 2.
    anim.playTimes = int(std::clamp(Number(o, "playTimes", 0.0f, what), 0.0f, 1.0e6f));
    if (const auto* bones = o.if_contains("bones")) {
        const auto& tracks = AsObject(*bones, "\"bones\" of " + what);
        Capped(tracks.size(), SkeletonData::MAX_BONES, "tracks of " + what);
        for (const auto& [boneName, value] : tracks) {
            const auto& t =
                AsObject(value, fmt::format("track \"{}\" of {}", std::string_view(boneName), what));
            SkeletonData::Track track;
            track.bone = BoneIndex(a, boneName, what);
            track.translate = Keys(t, "translate", 2, anim.duration, what);
            track.rotate = Keys(t, "rotate", 1, anim.duration, what);
            track.scale = Keys(t, "scale", 2, anim.duration, what);
            anim.tracks.push_back(std::move(track));
        }
    }
    if (const auto* events = Array(o, "events", what)) {
        Capped(events->size(), SkeletonData::MAX_EVENTS, "events of " + what);
        for (const auto& e : *events) {
            const auto& eo = AsObject(e, "an event of " + what);
            // An event past the end is moved onto the duration, where it still fires as a pass
            // ends.
            anim.events.push_back({std::clamp(Number(eo, "time", 0.0f, what), 0.0f, anim.duration),
                                   Text(eo, "name", "an event of " + what, true)});
        }
        // Armature::FireEvents walks the list from front to back, so this order is the order of
        // the calls.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const auto& x, const auto& y) { return x.time < y.time; });
    }
    return anim;
}

// Bones are read first because slots and animations look them up by name.
SkeletonData::Armature ReadArmature(const boost::json::object& o,
                                    const std::function<std::shared_ptr<Sprite>(std::string_view)>& sprites) {
    SkeletonData::Armature a;
    a.name = Text(o, "name", "an armature", true);
    const std::string what = fmt::format("armature \"{}\"", a.name);
    if (const auto* bones = Array(o, "bones", what)) {
        Capped(bones->size(), SkeletonData::MAX_BONES, "bones of " + what);
        for (const auto& b : *bones) {
            const auto& bo = AsObject(b, "a bone of " + what);
            SkeletonData::Bone bone;
            bone.name = Text(bo, "name", "a bone of " + what, true);
            const std::string parent = Text(bo, "parent", what, false);
            // only earlier bones can be parents, so a bone list never loops
            bone.parent = parent.empty() ? -1 : BoneIndex(a, parent, "bone \"" + bone.name + "\"");
            bone.position = {Number(bo, "x", 0.0f, what), Number(bo, "y", 0.0f, what)};
            bone.rotation = Number(bo, "rotation", 0.0f, what);
            bone.scale = {Number(bo, "scaleX", 1.0f, what), Number(bo, "scaleY", 1.0f, what)};
            a.bones.push_back(std::move(bone));
        }
    }
    if (a.bones.empty()) {
        // Keeps at least one bone, so a simple armature can leave out its bone list and attach
        // slots to "root".
        a.bones.push_back({"root", -1, {}, 0.0f, {1.0f, 1.0f}});
    }
    if (const auto* slots = Array(o, "slots", what)) {
        Capped(slots->size(), SkeletonData::MAX_SLOTS, "slots of " + what);
        for (const auto& s : *slots) {
            const auto& so = AsObject(s, "a slot of " + what);
            SkeletonData::Slot slot;
            slot.name = Text(so, "name", "a slot of " + what, true);
            slot.bone = BoneIndex(a, Text(so, "bone", "slot \"" + slot.name + "\"", true),
                                  "slot \"" + slot.name + "\"");
            slot.spriteName = Text(so, "sprite", what, false);
            // Width and height default to 0, which makes Armature::Build use the sprite's pixels.
            slot.size = {Number(so, "width", 0.0f, what), Number(so, "height", 0.0f, what)};
            if (slot.size.x < 0.0f || slot.size.y < 0.0f) {
                throw Bad(fmt::format("slot \"{}\" of {} has a negative size", slot.name, what));
            }
            if (const auto* c = so.if_contains("color")) {
                try {
                    // Without a color the slot keeps its default. A failure is thrown again with
                    // the slot's name, so the log says where it is.
                    fields::ReadColor(*c, slot.color);
                } catch (const std::exception& e) {
                    throw Bad(fmt::format("\"color\" of slot \"{}\": {}", slot.name, e.what()));
                }
            }
            // Without a resolver the sprite stays null and no warning is logged; the name is still
            // kept in the slot.
            if (!slot.spriteName.empty() && sprites) {
                slot.sprite = sprites(slot.spriteName);
                if (!slot.sprite) {
                    Log::Warning(fmt::format("Skeleton {}: no sprite \"{}\" for slot \"{}\"", what,
                                             slot.spriteName, slot.name));
                }
            }
            a.slots.push_back(std::move(slot));
        }
    }
    if (const auto* animations = Array(o, "animations", what)) {
        Capped(animations->size(), SkeletonData::MAX_ANIMATIONS, "animations of " + what);
        for (const auto& anim : *animations) {
            a.animations.push_back(ReadAnimation(AsObject(anim, "an animation of " + what), a));
        }
    }
    return a;
}

}  // namespace

// The result points into the vector, so it is valid only while the animations are neither changed
// nor destroyed. With equal names the first is found.
const SkeletonData::Animation* SkeletonData::Armature::FindAnimation(std::string_view animation) const {
    for (const auto& a : animations) {
        if (a.name == animation) {
            return &a;
        }
    }
    return nullptr;
}

const SkeletonData::Armature* SkeletonData::FindArmature(std::string_view armature) const {
    for (const auto& a : armatures) {
        if (a.name == armature) {
            return &a;
        }
    }
    return nullptr;
}

// The catch takes every standard exception, including those thrown by the sprites callback, so
// refused data is reported by null and not by a throw.
std::shared_ptr<SkeletonData> SkeletonData::Parse(
    std::string name, std::string_view json,
    const std::function<std::shared_ptr<Sprite>(std::string_view)>& sprites) {
    try {
        boost::system::error_code ec;
        const boost::json::value root = boost::json::parse(json, ec);
        // This form of parse reports bad syntax through ec; throwing it as Bad sends it down the
        // same path as the other refusals.
        if (ec) {
            throw Bad(fmt::format("not JSON ({})", ec.message()));
        }
        const auto& o = AsObject(root, "the data");
        auto data = std::make_shared<SkeletonData>();
        // Copied, not moved, because the catch below still needs the name for its message.
        data->name = name;
        const auto* armatures = Array(o, "armatures", "the data");
        if (armatures == nullptr || armatures->empty()) {
            throw Bad("no armatures");
        }
        Capped(armatures->size(), MAX_ARMATURES, "armatures");
        for (const auto& a : *armatures) {
            data->armatures.push_back(ReadArmature(AsObject(a, "an armature"), sprites));
        }
        return data;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Skeleton data \"{}\" refused: {}", name, e.what()));
        return nullptr;
    }
}

// Linear between keys and constant outside them. Angles get no special care: from 350 to 10,
// halfway is 180, not 0.
Vec2 SkeletonData::Sample(const std::vector<Key>& keys, float t, Vec2 fallback) {
    if (keys.empty()) {
        return fallback;
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // The first key later than t. The two returns above leave t strictly between the first and
    // last times, so next is neither begin nor end and both neighbours exist.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // With keys 0 at time 0 and 1 at time 0.4, t = 0.1 gives u = 0.25 and so the value 0.25.
    const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

}  // namespace engine
