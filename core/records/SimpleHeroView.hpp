#pragma once
// A hero summary, shared by the heroes list, the attack set-up, the academy and the reports.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Hero {

struct SimpleHeroView {
    // Asset addresses of the hero's picture and its background.
    std::string url;
    std::string backgroundUrl;
    std::string name;
    std::int32_t level = 0;
    // As sent back in requests.
    std::int32_t heroId = 0;
};
BOOST_DESCRIBE_STRUCT(SimpleHeroView, (), (url, backgroundUrl, name, level, heroId))

}  // namespace Hero
