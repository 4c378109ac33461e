// SPDX-License-Identifier: MIT
#include "server/Exchange.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace server {
namespace {

bool matches(const QJsonObject &rule, const Request &request)
{
    const QString method = rule.value(QStringLiteral("method")).toString();
    if (!method.isEmpty() && method != QLatin1String("*") && method.compare(request.method, Qt::CaseInsensitive) != 0)
        return false;
    const QString path = rule.value(QStringLiteral("path")).toString();
    if (path.endsWith(QLatin1Char('*')))
        return request.target.startsWith(path.chopped(1));
    return request.target == path;
}

} // namespace

Exchange::Exchange(const QString &folder)
    : m_folder(folder)
{
}

void Exchange::note(const QString &text)
{
    const std::lock_guard<std::mutex> guard(m_mutex);
    const QByteArray line = QStringLiteral("%1 %2\n").arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs), text).toUtf8();
    QFile log(QDir(m_folder).filePath(QStringLiteral("server.log")));
    if (log.open(QIODevice::Append))
        log.write(line);
    std::fputs(line.constData(), stderr);
}

Answer Exchange::answer(const Request &request)
{
    const std::lock_guard<std::mutex> guard(m_mutex);
    record(request);
    return pick(request);
}

void Exchange::record(const Request &request)
{
    QJsonObject headers;
    for (const auto &header : request.headers) {
        // Names in lower case, as HTTP compares them; repeated ones joined as HTTP allows.
        const QString name = QString::fromLatin1(header.first).toLower();
        const QString value = QString::fromUtf8(header.second);
        headers.insert(name, headers.contains(name) ? headers.value(name).toString() + QStringLiteral(", ") + value : value);
    }
    const QJsonObject line{
        {QStringLiteral("t"), double(QDateTime::currentMSecsSinceEpoch())},
        {QStringLiteral("method"), request.method},
        {QStringLiteral("target"), request.target},
        {QStringLiteral("headers"), headers},
        {QStringLiteral("body"), QString::fromUtf8(request.body)},
    };
    QFile log(QDir(m_folder).filePath(QStringLiteral("requests.jsonl")));
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    if (!log.open(QIODevice::Append) || log.write(text) != text.size() || !log.flush())
        std::fprintf(stderr, "requests.jsonl: %s\n", qPrintable(log.errorString()));
}

Answer Exchange::pick(const Request &request)
{
    Answer answer;
    const QString rulesPath = QDir(m_folder).filePath(QStringLiteral("rules.json"));
    QFile file(rulesPath);
    if (!file.open(QIODevice::ReadOnly))
        return answer;
    const QByteArray content = file.readAll();
    const QByteArray seen = content + QByteArray::number(QFileInfo(rulesPath).lastModified().toMSecsSinceEpoch());
    if (seen != m_rulesSeen) {
        m_rulesSeen = seen;
        m_used.clear();
    }
    QJsonParseError error;
    const QJsonArray rules = QJsonDocument::fromJson(content, &error).array();
    if (error.error != QJsonParseError::NoError)
        std::fprintf(stderr, "rules.json: %s\n", qPrintable(error.errorString()));

    for (int index = 0; index < rules.size(); ++index) {
        const QJsonObject rule = rules.at(index).toObject();
        if (!matches(rule, request))
            continue;
        const QJsonValue times = rule.value(QStringLiteral("times"));
        if (times.isDouble() && m_used[index] >= times.toInt())
            continue;
        ++m_used[index];

        answer.status = rule.value(QStringLiteral("status")).toInt(200);
        answer.delayMs = rule.value(QStringLiteral("delayMs")).toInt(0);
        answer.hang = rule.value(QStringLiteral("hang")).toBool(false);
        answer.stallAfter = qint64(rule.value(QStringLiteral("stallAfter")).toDouble(-1));
        answer.noLength = rule.value(QStringLiteral("noLength")).toBool(false);
        const QJsonObject trickle = rule.value(QStringLiteral("trickle")).toObject();
        answer.trickleBytes = qint64(trickle.value(QStringLiteral("bytes")).toDouble(0));
        answer.trickleMs = trickle.value(QStringLiteral("intervalMs")).toInt(0);
        const QJsonObject headers = rule.value(QStringLiteral("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            answer.headers.append({it.key().toLatin1(), it.value().toString().toUtf8()});
        if (rule.contains(QStringLiteral("json"))) {
            const QJsonValue json = rule.value(QStringLiteral("json"));
            // QJsonDocument holds only objects and arrays; other values are written as such.
            if (json.isObject())
                answer.body = QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
            else if (json.isArray())
                answer.body = QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
            else
                answer.body = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
            answer.contentType = "application/json";
        } else if (rule.contains(QStringLiteral("generate"))) {
            // Large bodies are never held: the server writes them piece by piece.
            answer.generated = qMax<qint64>(0, qint64(rule.value(QStringLiteral("generate")).toDouble()));
            answer.contentType = "application/octet-stream";
        } else if (rule.contains(QStringLiteral("file"))) {
            const QString name = rule.value(QStringLiteral("file")).toString();
            QFile body(QDir(m_folder).filePath(name));
            if (!body.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "rule %d: cannot read %s\n", index, qPrintable(body.fileName()));
                answer.status = 500;
                return answer;
            }
            answer.body = body.readAll();
            answer.contentType = name.endsWith(QLatin1String(".json")) ? "application/json" : "application/octet-stream";
        }
        return answer;
    }
    return answer;
}

} // namespace server
