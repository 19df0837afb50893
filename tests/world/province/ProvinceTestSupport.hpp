#pragma once
// What the province suites share: a sprite source that answers by asset name with plain sprites of a
// given size (now, or when told), and the smallest province scene: the controller over its map
// rectangles, with the object, layer and shield templates of the startup bundle.
#include "core/records/ProvinceObjectView.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "framework/assets/SpriteAtlasManager.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace provincetest {

// Sprites by the address's text after "#": the size it was given, pixels per unit 1.
class FakeAtlases : public SpriteAtlasManager {
public:
    std::map<std::string, engine::Vec2> sizes;
    bool answerAtOnce = true;
    std::vector<std::pair<std::string, ReceiverRef<Receiver>>> pending;
    std::vector<std::string> asked;

    bool GetAssetsFromAtlas(const std::string& url, ReceiverRef<Receiver> receiver) override {
        asked.push_back(url);
        if (answerAtOnce) {
            Answer(url, receiver);
        } else {
            pending.emplace_back(url, std::move(receiver));
        }
        return true;
    }
    // Answers the oldest request still waiting.
    void AnswerNext() {
        auto [url, receiver] = std::move(pending.front());
        pending.erase(pending.begin());
        Answer(url, receiver);
    }

private:
    void Answer(const std::string& url, const ReceiverRef<Receiver>& receiver) {
        Sprites sprites;
        const auto name = url.substr(url.find('#') + 1);
        if (const auto found = sizes.find(name); found != sizes.end()) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            sprite->texture = std::make_shared<engine::Texture>(int(found->second.x), int(found->second.y));
            sprite->rect = {0, 0, found->second.x, found->second.y};
            sprite->pixelsPerUnit = 1.0f;
            sprites.push_back(sprite);
        }
        if (auto* r = receiver.Get()) {
            r->SetAssets(std::move(sprites), url);
        }
    }
};

inline ProvinceObjectView Object(std::int64_t id, PROVINCE_OBJECT_TYPE type, Point position,
                                 std::vector<std::string> layers = {}) {
    ProvinceObjectView view;
    view.id = id;
    view.type = type;
    view.position = position;
    view.name = "object " + std::to_string(id);
    if (!layers.empty()) {
        view.animationView.emplace();
        for (auto& url : layers) {
            view.animationView->animations.push_back({std::move(url), false, std::nullopt});
        }
    }
    return view;
}

}  // namespace provincetest
