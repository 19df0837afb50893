#pragma once
// One stat line of a hero, talent or equipment item; the texts are ready-made by the server.
#include <boost/describe/class.hpp>

#include <string>

struct HeroStatView {
    std::string statValue;
    // The change the next step brings; may be empty.
    std::string deltaValue;
    // The stat's name; the hero info window keys its rows by it.
    std::string desc;
    // Asset address of the icon.
    std::string url;
};
BOOST_DESCRIBE_STRUCT(HeroStatView, (), (statValue, deltaValue, desc, url))
