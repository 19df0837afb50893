/*
 * Connects the SUPPORT commands to the network layer in both directions. The static methods send a
 * command with its arguments and return nothing; the constructor registers what type an incoming
 * command carries and whether it goes to the popup queue or the bus. A caller therefore gets its
 * answer later, as a popup or a bus event. Sending needs no instance, but the registrations are
 * made only when a SupportBuffer is constructed.
 */
#include "communication/support/SupportBuffer.hpp"

#include "communication/news/NewsResponse.hpp"
#include "communication/support/BugReportView.hpp"
#include "communication/support/ComplaintDetailView.hpp"
#include "core/net/BufferExtension.hpp"
#include "framework/popups/PopupRoute.hpp"

// ADD_COMMENT and INTERVIEW_VOTE are sent below but not registered, because their answers arrive
// under GET_COMMENTS and INTERVIEW_UPDATE.
SupportBuffer::SupportBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddPopup<NewsResponse>(*this, SUPPORT_COMMAND::GET_NEWS);
    BufferExtension::AddPopup<BugReportView>(*this, SUPPORT_COMMAND::GET_BUGREPORT);
    BufferExtension::AddCommand<ComplaintDetailView>(*this, SUPPORT_COMMAND::GET_COMPLAINT_DETAIL);
    BufferExtension::AddBoolCommand(*this, SUPPORT_COMMAND::ADD_NEW_COMPLAINT);
    BufferExtension::AddCommand<ComplaintMessageView>(*this, SUPPORT_COMMAND::ADD_NEW_ANSWER);
    BufferExtension::AddBoolCommand(*this, SUPPORT_COMMAND::CLOSE_REQUEST);
    BufferExtension::AddCommand<NewsCommentsItemResponse>(*this, SUPPORT_COMMAND::GET_COMMENTS);
    BufferExtension::AddCommand<NewsInterviewResponse>(*this, SUPPORT_COMMAND::INTERVIEW_UPDATE);
    // Same payload type as GET_NEWS, but delivered to bus listeners instead of the popup queue.
    BufferExtension::AddCommand<NewsResponse>(*this, SUPPORT_COMMAND::UPDATE_NEWS);
}

void SupportBuffer::GetNews() {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::GET_NEWS);
}

void SupportBuffer::OpenSupport() {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::GET_BUGREPORT);
}

void SupportBuffer::GetSupportDialog(std::int32_t requestId) {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::GET_COMPLAINT_DETAIL, requestId);
}

// Both arguments are strings, so the compiler will not notice if subject and description are
// swapped.
void SupportBuffer::CreateNewSupportRequest(const std::string& subject, const std::string& description) {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::ADD_NEW_COMPLAINT, subject, description);
}

void SupportBuffer::SendDialogMessage(std::int32_t complId, const std::string& msg) {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::ADD_NEW_ANSWER, complId, msg);
}

// The answer is a bare bool without the id, so a listener has to remember which request it asked
// to close.
void SupportBuffer::CloseRequest(std::int32_t requestId) {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::CLOSE_REQUEST, requestId);
}

void SupportBuffer::AddNewComment(std::int32_t newsId, const std::string& text) {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::ADD_COMMENT, newsId, text);
}

// The range is half-open: 0, 20 asks for comments 0 to 19, and the next page starts with from =
// 20.
void SupportBuffer::GetComments(std::int32_t newsId, std::int32_t from, std::int32_t to) {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::GET_COMMENTS, newsId, from, to);
}

void SupportBuffer::InterviewVote(std::int32_t newsId, std::int32_t questionIndex) {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::INTERVIEW_VOTE, newsId, questionIndex);
}

void SupportBuffer::CheckForNewNews(std::int32_t myLastNewsId, std::int32_t newsCount) {
    BufferExtension::Send(FAMILY, SUPPORT_COMMAND::UPDATE_NEWS, myLastNewsId, newsCount);
}
