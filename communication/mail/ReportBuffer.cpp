#include "communication/mail/ReportBuffer.hpp"

ReportBuffer::ReportBuffer() : AbstractBuffer(FAMILY) {}
