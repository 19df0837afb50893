#pragma once
// A marker the scene data reads; no behaviour of its own.
#include "engine/runtime/Component.hpp"

namespace engine {
template <class T>
class FieldList;
}

class LocalScreenOptimization : public engine::Component {
public:
    bool top = false;

    static void DescribeFields(engine::FieldList<LocalScreenOptimization>& f);
};
