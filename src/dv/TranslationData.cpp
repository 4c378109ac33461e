// SPDX-License-Identifier: MIT
#include "dv/TranslationData.h"

#include <QCoreApplication>

namespace dv {

TranslationData::TranslationData(const QString &name, const QString &title)
    : QObject(nullptr)
    , m_name(name)
    , m_title(title)
{
}

TranslationData::~TranslationData() = default;

void TranslationData::insertNumbered(const QString &prefix, int first, const char *const *texts, int count)
{
    // The subclass's name is the translation context, as for its own tr().
    const char *const context = metaObject()->className();
    for (int i = 0; i < count; ++i) {
        insert(prefix + QStringLiteral("%1").arg(first + i, 3, 10, QLatin1Char('0')),
               QCoreApplication::translate(context, texts[i]));
    }
}

} // namespace dv
