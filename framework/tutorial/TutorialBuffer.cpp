#include "framework/tutorial/TutorialBuffer.hpp"

TutorialBuffer::TutorialBuffer() : AbstractBuffer(FAMILY) {}
