#pragma once
// The protocol's generic pair record, a dictionary entry as the server writes it: {"key": ..., "value": ...}.
// Enumeration keys travel as their integers, so a key the client does not know still reads.
#include <boost/describe/class.hpp>

template <class TKey, class TValue>
struct Entry {
    TKey key{};
    TValue value{};

    BOOST_DESCRIBE_CLASS(Entry, (), (key, value), (), ())
};
