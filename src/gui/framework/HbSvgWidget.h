// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QString>

QT_BEGIN_NAMESPACE
class QParallelAnimationGroup;
class QSvgRenderer;
class QSvgWidget;
QT_END_NAMESPACE

// An SVG picture in a frame, so that it can be laid out, styled and reloaded like the
// other frames.
class HbSvgWidget : public QFrame
{
    Q_OBJECT
public:
    explicit HbSvgWidget(QWidget *parent = nullptr);
    HbSvgWidget(const QString &file, QWidget *parent);
    ~HbSvgWidget() override;

    void load(const QString &file);
    // The file last loaded; empty before the first.
    QString file() const { return m_file; }
    QSvgRenderer *renderer() const;

public slots:
    void animate();
    // Ends every animation at its final value.
    void stopAllAnimation();

private:
    QSvgWidget *m_view = nullptr;
    QParallelAnimationGroup *m_animations = nullptr;
    QString m_file;
};
