#include "progression/quest/QuestBuffer.hpp"

QuestBuffer::QuestBuffer() : AbstractBuffer(FAMILY) {}
