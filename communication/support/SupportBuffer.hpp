#pragma once
// The SUPPORT family's buffer: the support desk and the news feed with its comments and polls.
//
// To the popup queue: GET_NEWS (NewsResponse), GET_BUGREPORT (BugReportView). On the bus under their keys:
// GET_COMPLAINT_DETAIL std::shared_ptr<ComplaintDetailView>, ADD_NEW_COMPLAINT bool, ADD_NEW_ANSWER
// std::shared_ptr<ComplaintMessageView>, CLOSE_REQUEST bool, GET_COMMENTS
// std::shared_ptr<NewsCommentsItemResponse>, INTERVIEW_UPDATE std::shared_ptr<NewsInterviewResponse>,
// UPDATE_NEWS std::shared_ptr<NewsResponse>.
#include "communication/support/SupportCommand.hpp"
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>
#include <string>

class SupportBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::SUPPORT;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    SupportBuffer();

    static void GetNews();
    static void OpenSupport();
    static void GetSupportDialog(std::int32_t requestId);
    // [subject, description].
    static void CreateNewSupportRequest(const std::string& subject, const std::string& description);
    // [request id, text].
    static void SendDialogMessage(std::int32_t complId, const std::string& msg);
    static void CloseRequest(std::int32_t requestId);
    // [newsId, text]; the server answers with a GET_COMMENTS push.
    static void AddNewComment(std::int32_t newsId, const std::string& text);
    // [newsId, from, to]: the comments with from <= commentIndex < to.
    static void GetComments(std::int32_t newsId, std::int32_t from, std::int32_t to);
    // [newsId, option index]; the server answers with an INTERVIEW_UPDATE push.
    static void InterviewVote(std::int32_t newsId, std::int32_t questionIndex);
    // [first card's news id, number of cards].
    static void CheckForNewNews(std::int32_t myLastNewsId, std::int32_t newsCount);
};
