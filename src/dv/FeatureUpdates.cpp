// SPDX-License-Identifier: MIT
#include "dv/FeatureUpdates.h"

namespace dv {

namespace {
// Keeps the page rows in one process-wide map, which each new table copies in its constructor, so
// setting other rows later leaves existing tables unchanged.
QMap<QString, QString> &pages()
{
    static QMap<QString, QString> rows;
    return rows;
}
} // namespace

FeatureUpdates::FeatureUpdates()
    : TranslationData(QStringLiteral("FeatureUpdates"), QString())
{
    for (auto row = pages().cbegin(); row != pages().cend(); ++row)
        insert(row.key(), row.value());
}

void FeatureUpdates::setPages(const QMap<QString, QString> &rows)
{
    pages() = rows;
}

} // namespace dv
