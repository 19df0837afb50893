#pragma once
// The renaming terms (USER GET_RENAME_VIEW) or the answer to a new nick (USER CHANGE_NICK).
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace Profile {

struct RenameView {
    // Absent when renaming is free.
    std::optional<StuffView> cost;
    std::string error;
};
BOOST_DESCRIBE_STRUCT(RenameView, (), (cost, error))

}  // namespace Profile
