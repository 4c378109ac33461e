// SPDX-License-Identifier: MIT
#include "platform/HbSystemSignalsScripted.h"

#include "platform/HbRegistry.h"

namespace {
QString registryKey(const QString &keyPath, const QString &name)
{
    return HbRegistry::groupOf(keyPath) + QLatin1Char('/') + name;
}
} // namespace

void HbSystemSignalsScripted::start(Handler handler)
{
    m_handler = std::move(handler);
}

void HbSystemSignalsScripted::stop()
{
    m_handler = nullptr;
}

QVariant HbSystemSignalsScripted::registryValue(const QString &keyPath, const QString &name)
{
    return m_registry.value(registryKey(keyPath, name));
}

void HbSystemSignalsScripted::send(Event event, const QString &name)
{
    if (m_handler)
        m_handler(event, name);
}

void HbSystemSignalsScripted::setRegistryValue(const QString &keyPath, const QString &name, const QVariant &value)
{
    if (value.isValid())
        m_registry.insert(registryKey(keyPath, name), value);
    else
        m_registry.remove(registryKey(keyPath, name));
}
