// SPDX-License-Identifier: MIT
#include "common/RecordedLinks.h"
#include "core/HbLinkOpener.h"

namespace test {

// The backend installed here captures this, so the destructor takes it out of HbLinkOpener before
// m_urls goes.
RecordedLinks::RecordedLinks(bool accept)
{
    HbLinkOpener::setBackend([this, accept](const QUrl &url) {
        m_urls.append(url);
        return accept;
    });
}

RecordedLinks::~RecordedLinks()
{
    HbLinkOpener::setBackend(nullptr);
}

} // namespace test
