#pragma once
// The base of a list row: filled from one view record of type T.
#include "engine/runtime/Component.hpp"

template <class T>
class AbstractInitItems : public engine::Component {
public:
    virtual void InitItems(T view) = 0;
    // Rows that can be found again by id override this.
    virtual int GetItemId() { return -1; }
};
