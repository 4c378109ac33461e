// SPDX-License-Identifier: MIT
#pragma once

#include <QVariantAnimation>

// A variant animation that does not interpolate: it holds each key value until the next
// key time, reports its start value when it starts and its end value when it finishes.
// Key times may be in any unit; the last key time marks the end of the cycle.
class HbDiscreteAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit HbDiscreteAnimation(QObject *parent = nullptr);
    ~HbDiscreteAnimation() override;

    void setInfiniteLoop();
    void setKeyValues(const KeyValues &keyValues);

public slots:
    void onStateChange(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);
    void onFinish();

protected:
    QVariant interpolated(const QVariant &from, const QVariant &to, qreal progress) const override;
};
