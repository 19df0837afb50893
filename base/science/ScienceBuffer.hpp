#pragma once
// The SCIENCE family's buffer: registers the family's server commands and sends its requests.
//
// To the popup queue: GET_SCIENCE_INFO (Science::ScienceInfoPopupView), GET_SINGLE_SCIENCE_RESEARCH_INFO
// (Science::ScienceUpgradePopupView). On the bus under its key: RESEARCH
// std::shared_ptr<Science::ExtendedScienceView>.
#include "base/science/ScienceCommand.hpp"
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>

class ScienceBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::SCIENCE;
    static constexpr COMMAND_FAMILY commandF = FAMILY;

    ScienceBuffer();

    static void GetScienceInfo(Science::SCIENCE_TYPE tabType);
    // [tabType, scienceId].
    static void GetSingleScienceInfo(Science::SCIENCE_TYPE tabType, std::int32_t scienceId);
    // [tabType, scienceId, instant]; tab -1 and science -1 with instant finish the running research.
    static void MakeResearch(Science::SCIENCE_TYPE tabType, std::int32_t scienceId, bool instant);
};
