#pragma once

// Whether a broadcast that finds no listener says so.
enum class MessengerMode {
    DONT_REQUIRE_LISTENER = 0,
    REQUIRE_LISTENER = 1,
};
