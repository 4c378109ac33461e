// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QUrl>

namespace test {

// Replaces the desktop behind HbLinkOpener for its lifetime: every address the opener
// accepts is recorded instead of opened.
class RecordedLinks
{
public:
    // accept: what the stand-in desktop answers.
    explicit RecordedLinks(bool accept = true);
    ~RecordedLinks();
    RecordedLinks(const RecordedLinks &) = delete;
    RecordedLinks &operator=(const RecordedLinks &) = delete;

    QList<QUrl> urls() const { return m_urls; }
    void clear() { m_urls.clear(); }

private:
    QList<QUrl> m_urls;
};

} // namespace test
