// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace gui::detail {

// The support e-mail with the log bundle.
// NOTE: stand-in until the support e-mail is built: it logs the e-mail it would send.
class SupportEmail
{
public:
    static void send(const QString &title, const QString &description);
};

} // namespace gui::detail
