/*
 * Exposes the marker's top flag to templates under the name "top".
 */
#include "framework/layout/LocalScreenOptimization.hpp"

#include "engine/templates/FieldList.hpp"

void LocalScreenOptimization::DescribeFields(engine::FieldList<LocalScreenOptimization>& f) {
    f.Field("top", &LocalScreenOptimization::top);
}
