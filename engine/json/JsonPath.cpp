/*
 * Builds the text of a path by following parent pointers from the innermost link out to the root,
 * then printing the links in reverse. The links are bare pointers, so every ancestor must still be
 * alive at this point.
 */
#include "engine/json/JsonPath.hpp"

#include <vector>

namespace engine::json {

std::string JsonPath::ToString() const {
    std::vector<const JsonPath*> links;
    for (const JsonPath* link = this; link != nullptr && link->kind_ != Kind::ROOT; link = link->parent_) {
        links.push_back(link);
    }
    std::string text;
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        const JsonPath& link = **it;
        switch (link.kind_) {
            case Kind::FIELD:
                // A dot goes in only when something precedes the field, so a path never starts
                // with one.
                if (!text.empty()) {
                    text += '.';
                }
                text += link.name_;
                break;
            case Kind::KEY:
                text += "[\"";
                text += link.name_;
                text += "\"]";
                break;
            case Kind::INDEX:
                text += '[';
                text += std::to_string(link.index_);
                text += ']';
                break;
            case Kind::ROOT:
                break;
        }
    }
    return text;
}

}  // namespace engine::json
