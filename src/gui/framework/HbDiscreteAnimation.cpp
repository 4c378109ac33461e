// SPDX-License-Identifier: MIT
#include "gui/framework/HbDiscreteAnimation.h"
#include "core/HbLogger.h"

#include <cmath>

namespace {
const QString kCategory = QStringLiteral("gui.DiscreteAnimation");
}

HbDiscreteAnimation::HbDiscreteAnimation(QObject *parent)
    : QVariantAnimation(parent)
{
    connect(this, &QAbstractAnimation::stateChanged, this, &HbDiscreteAnimation::onStateChange);
    connect(this, &QAbstractAnimation::finished, this, &HbDiscreteAnimation::onFinish);
}

HbDiscreteAnimation::~HbDiscreteAnimation()
{
    // Destroyed running, the base destructor stops it and would report the stop and the end
    // value to our own slots, already gone, and to receivers that may be going too (a parent
    // widget deleting its children): nothing is reported from here on.
    blockSignals(true);
}

void HbDiscreteAnimation::setInfiniteLoop()
{
    setLoopCount(-1);
}

void HbDiscreteAnimation::setKeyValues(const KeyValues &keyValues)
{
    if (keyValues.isEmpty()) {
        HB_LOG(HbLogLevel::WARNING, kCategory, QStringLiteral("No key values"));
        QVariantAnimation::setKeyValues(keyValues);
        return;
    }
    const qreal last = keyValues.constLast().first;
    if (qFuzzyCompare(last, qreal(1))) {
        QVariantAnimation::setKeyValues(keyValues);
        return;
    }
    // Scale to 0..1 by the last key time; the first and the last key become the ends.
    KeyValues scaled;
    scaled.append({0.0, keyValues.constFirst().second});
    for (qsizetype i = 1; i + 1 < keyValues.size(); ++i) {
        const qreal step = keyValues.at(i).first / last;
        // A last key time of 0, or one below an earlier key, leaves no place for a key.
        if (!std::isfinite(step) || step < 0 || step > 1) {
            HB_LOG(HbLogLevel::WARNING, kCategory,
                   QStringLiteral("Key time %1 is outside 0..%2, dropped").arg(keyValues.at(i).first).arg(last));
            continue;
        }
        scaled.append({step, keyValues.at(i).second});
    }
    scaled.append({1.0, keyValues.constLast().second});
    QVariantAnimation::setKeyValues(scaled);
}

QVariant HbDiscreteAnimation::interpolated(const QVariant &from, const QVariant &, qreal) const
{
    return from;
}

void HbDiscreteAnimation::onStateChange(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (newState != oldState && newState == QAbstractAnimation::Running)
        emit valueChanged(startValue());
}

void HbDiscreteAnimation::onFinish()
{
    emit valueChanged(endValue());
}
