/*
 * Fills one comment row from a NewsCommentsItemPreview: InitItem keeps a copy of the preview,
 * starts loading the avatar and sets the texts at once. The picture arrives later through a
 * callback, so the row is readable before its avatar is.
 */
#include "communication/news/NewsCommentItemScript.hpp"

#include "communication/news/NewsTextUtils.hpp"
#include "framework/widgets/Ui.hpp"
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
    // With an empty URL nothing is loaded, and the stand-by picture stays as it was.
    if (auto* picture = avatar.Get(); picture != nullptr && !preview.avatar.empty()) {
        // The load may end after the row is destroyed, so the callback holds a Ref and checks it
        // again instead of keeping the raw pointer.
        const engine::Ref<ComponentSpriteScript> self(picture);
        picture->SetUrl(preview.avatar, [self] {
            // The stand-by picture goes once the avatar is there.
            if (auto* shown = self.Get(); shown != nullptr && shown->gameObject()->childCount() > 0) {
                Ui::SetActive(shown->gameObject()->GetChild(0), false);
            }
        });
    }
    Ui::SetText(nameText.Get(), preview.nickName);
    Ui::SetText(time.Get(), NewsTextUtils::CommentDate(preview.date));
    Ui::SetText(comment.Get(), preview.text);
    Ui::SetText(vipText.Get(), preview.vipText);
}
