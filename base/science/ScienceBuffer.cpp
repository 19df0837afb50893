/*
 * Ties the SCIENCE commands to the view types of their replies and sends the family's requests.
 * The send methods return nothing: an answer comes back through what the constructor registered.
 */
#include "base/science/ScienceBuffer.hpp"

#include "base/science/ExtendedScienceView.hpp"
#include "base/science/ScienceInfoPopupView.hpp"
#include "base/science/ScienceUpgradePopupView.hpp"
#include "core/net/BufferExtension.hpp"
#include "framework/popups/PopupRoute.hpp"

// The two info replies are windows and go in as popups. RESEARCH goes in as a plain command, so
// its reply opens no window by itself.
ScienceBuffer::ScienceBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddPopup<Science::ScienceInfoPopupView>(*this, SCIENCE_COMMAND::GET_SCIENCE_INFO);
    BufferExtension::AddPopup<Science::ScienceUpgradePopupView>(
        *this, SCIENCE_COMMAND::GET_SINGLE_SCIENCE_RESEARCH_INFO);
    BufferExtension::AddCommand<Science::ExtendedScienceView>(*this, SCIENCE_COMMAND::RESEARCH);
}

void ScienceBuffer::GetScienceInfo(Science::SCIENCE_TYPE tabType) {
    BufferExtension::Send(FAMILY, SCIENCE_COMMAND::GET_SCIENCE_INFO, tabType);
}

void ScienceBuffer::GetSingleScienceInfo(Science::SCIENCE_TYPE tabType, std::int32_t scienceId) {
    BufferExtension::Send(FAMILY, SCIENCE_COMMAND::GET_SINGLE_SCIENCE_RESEARCH_INFO, tabType, scienceId);
}

void ScienceBuffer::MakeResearch(Science::SCIENCE_TYPE tabType, std::int32_t scienceId, bool instant) {
    BufferExtension::Send(FAMILY, SCIENCE_COMMAND::RESEARCH, tabType, scienceId, instant);
}
