#pragma once
// The profile windows share the mail windows' null-safe helpers.
#include "communication/mail/MailUi.hpp"

namespace Profile {
namespace Ui = MailAndReports::Ui;
}
