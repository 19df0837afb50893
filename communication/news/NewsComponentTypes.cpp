/*
 * Ties the type names used in templates to the component classes of the news window, so that
 * instantiating a template can create them. It has to run before such a template is instantiated.
 */
#include "communication/news/NewsComponentTypes.hpp"

#include "communication/news/NewsCommentItemScript.hpp"
#include "communication/news/NewsCommentsScript.hpp"
#include "communication/news/NewsInterviewProgressScript.hpp"
#include "communication/news/NewsInterviewQuestionScript.hpp"
#include "communication/news/NewsInterviewScript.hpp"
#include "communication/news/NewsPreviewScript.hpp"
#include "communication/news/NewsScroll.hpp"
#include "communication/news/PopupNewsScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"

void NewsComponentTypes::Register() {
    using engine::ComponentRegistry;
    // Each string repeats its class name; NewsCommentsScript, for one, returns the same string
    // from TypeName, so a rename must change both.
    ComponentRegistry::Register<PopupNewsScript>("PopupNewsScript");
    ComponentRegistry::Register<NewsScroll>("NewsScroll");
    ComponentRegistry::Register<NewsPreviewScript>("NewsPreviewScript");
    ComponentRegistry::Register<NewsCommentsScript>("NewsCommentsScript");
    // MakeRow looks for this component on every row it instantiates and gives up the row without
    // it.
    ComponentRegistry::Register<NewsCommentItemScript>("NewsCommentItemScript");
    ComponentRegistry::Register<NewsInterviewScript>("NewsInterviewScript");
    ComponentRegistry::Register<NewsInterviewQuestionScript>("NewsInterviewQuestionScript");
    ComponentRegistry::Register<NewsInterviewProgressScript>("NewsInterviewProgressScript");
}
