/*
 * Looks templates and sprites up by name; LoadTemplate logs a missing name, while LoadSprite
 * returns nullptr without a log line.
 */
#include "engine/templates/TemplateLibrary.hpp"

#include "engine/log/Log.hpp"

#include <fmt/format.h>

namespace engine {

const std::shared_ptr<TemplateLibrary>& TemplateLibrary::Builtin() {
    static const std::shared_ptr<TemplateLibrary> library = std::make_shared<TemplateLibrary>("builtin");
    return library;
}

std::shared_ptr<Template> TemplateLibrary::LoadTemplate(std::string_view name) {
    const auto it = texts_.find(name);
    if (it == texts_.end()) {
        Log::Error(fmt::format("Template \"{}\" of bundle \"{}\" does not load: it is missing", name, name_));
        return nullptr;
    }
    // shared_from_this needs the library to be owned by a shared_ptr; the template then keeps the
    // library alive through its source.
    return Template::Parse(it->first, it->second, shared_from_this());
}

std::shared_ptr<Sprite> TemplateLibrary::LoadSprite(std::string_view name) {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace engine
