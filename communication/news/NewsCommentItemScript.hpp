/*
 * Declares a row that shows a single comment and remembers which one it shows, so the block that
 * owns the row can read the comment back from it.
 */
#pragma once
// One comment row of a news card's comment block.
#include "communication/news/NewsCommentsItemPreview.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"

namespace engine {
template <class T>
class FieldList;
}

class NewsCommentItemScript : public engine::Component {
public:
    // Its first child, if it has one, is the stand-by picture that InitItem hides after loading.
    engine::Ref<ComponentSpriteScript> avatar;
    engine::Ref<AbstractText> nameText;
    engine::Ref<AbstractText> time;
    engine::Ref<AbstractText> comment;
    engine::Ref<AbstractText> vipText;

    void InitItem(const NewsCommentsItemPreview& preview);
    const NewsCommentsItemPreview& response() const { return response_; }

    std::string TypeName() const override { return "NewsCommentItemScript"; }
    static void DescribeFields(engine::FieldList<NewsCommentItemScript>& f);

private:
    // A copy taken by InitItem; CollapseComments reads it to move the comment into the collapsed
    // list.
    NewsCommentsItemPreview response_;
};
