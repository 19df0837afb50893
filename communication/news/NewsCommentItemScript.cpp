#include "communication/news/NewsCommentItemScript.hpp"

#include "communication/news/NewsTextUtils.hpp"
#include "communication/news/NewsUi.hpp"
#include "engine/templates/FieldList.hpp"

void NewsCommentItemScript::DescribeFields(engine::FieldList<NewsCommentItemScript>& f) {
    using S = NewsCommentItemScript;
    f.Field("avatar", &S::avatar)
        .Field("nameText", &S::nameText)
        .Field("time", &S::time)
        .Field("comment", &S::comment)
        .Field("vipText", &S::vipText);
}

void NewsCommentItemScript::InitItem(const NewsCommentsItemPreview& preview) {
    response_ = preview;
    if (auto* picture = avatar.Get(); picture != nullptr && !preview.avatar.empty()) {
        const engine::Ref<ComponentSpriteScript> self(picture);
        picture->SetUrl(preview.avatar, [self] {
            // The stand-by picture goes once the avatar is there.
            if (auto* shown = self.Get(); shown != nullptr && shown->gameObject()->childCount() > 0) {
                NewsUi::SetActive(shown->gameObject()->GetChild(0), false);
            }
        });
    }
    NewsUi::SetText(nameText.Get(), preview.nickName);
    NewsUi::SetText(time.Get(), NewsTextUtils::CommentDate(preview.date));
    NewsUi::SetText(comment.Get(), preview.text);
    NewsUi::SetText(vipText.Get(), preview.vipText);
}
