// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <map>
#include <mutex>

namespace server {

struct Request
{
    QString method;
    QString target;                                // path and query as sent
    QList<QPair<QByteArray, QByteArray>> headers;  // names as sent
    QByteArray body;
};

struct Answer
{
    int status = 404;
    QByteArray body;
    QByteArray contentType;                        // empty: no body
    QList<QPair<QByteArray, QByteArray>> headers;  // extra headers of the rule
    int delayMs = 0;
    bool hang = false;                             // never answer
    qint64 generated = -1;                         // >= 0: a body of that many bytes, made while sent
    qint64 stallAfter = -1;                        // >= 0: the head and that many body bytes, then silence
    bool noLength = false;                         // no Content-Length: the body ends with the connection
    qint64 trickleBytes = 0;                       // > 0: the body sent that many bytes at a time,
    int trickleMs = 0;                             // with that pause after each
};

// The folder's rules.json, read again for each request, and its requests.jsonl log. Uses
// of rules limited by "times" are counted until the rules file changes.
class Exchange
{
public:
    explicit Exchange(const QString &folder);

    // Logs the request, then picks its answer.
    Answer answer(const Request &request);
    // A line in the folder's server.log, for whoever wonders why a test failed.
    void note(const QString &text);

private:
    void record(const Request &request);
    Answer pick(const Request &request);

    const QString m_folder;
    std::mutex m_mutex;                            // connections run on threads of their own
    QByteArray m_rulesSeen;                        // content and time of the rules counted
    std::map<int, int> m_used;                     // rule index -> answers given
};

} // namespace server
