// SPDX-License-Identifier: MIT
#include "common/TemporaryProfile.h"
#include "gui/framework/HbSvgWidget.h"

#include <QApplication>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSvgRenderer>
#include <QTest>

// Checks that an SVG widget loads the file it is given, at construction or later through load(),
// and that stopping its animations leaves them at their end values. A one-time setup writes a
// small SVG into the test profile and keeps its path, which the loading cases share. The animation
// case needs no file: it adds a property animation of its own to the group found among the
// widget's children and drives it through the widget.
class tst_HbSvgWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void loadsTheGivenFile();
    void emptyPathLoadsNothing();
    void stopAllAnimationEndsAtTheFinalValues();

private:
    QString m_file;
};

void tst_HbSvgWidget::initTestCase()
{
    m_file = test::TemporaryProfile::current()->filePath(QStringLiteral("arrow.svg"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"12\">"
               "<path d=\"M0 0 L12 12 L24 0 Z\" fill=\"#336699\"/></svg>");
}

void tst_HbSvgWidget::cleanup()
{
    test::TemporaryProfile::current()->noteTestResult();
}

void tst_HbSvgWidget::loadsTheGivenFile()
{
    HbSvgWidget widget(m_file, nullptr);
    QVERIFY(widget.renderer()->isValid());
    QCOMPARE(widget.renderer()->defaultSize(), QSize(24, 12));
}

void tst_HbSvgWidget::emptyPathLoadsNothing()
{
    HbSvgWidget widget;
    QVERIFY(!widget.renderer()->isValid());
    widget.load(m_file);
    QVERIFY(widget.renderer()->isValid());
}

void tst_HbSvgWidget::stopAllAnimationEndsAtTheFinalValues()
{
    HbSvgWidget widget;
    auto *group = widget.findChild<QParallelAnimationGroup *>();
    QVERIFY(group);
    auto *fade = new QPropertyAnimation(&widget, "minimumWidth");
    fade->setStartValue(0);
    fade->setEndValue(40);
    // Ten seconds is far longer than the case runs, so a width of 40 after the stop must come from
    // a jump to the end. A plain QAbstractAnimation::stop() would leave the width near 0.
    fade->setDuration(10000);
    group->addAnimation(fade);

    widget.animate();
    QCOMPARE(group->state(), QAbstractAnimation::Running);
    widget.stopAllAnimation();
    QCOMPARE(group->state(), QAbstractAnimation::Stopped);
    QCOMPARE(widget.minimumWidth(), 40);
}

QM_TEST_WIDGETS_MAIN(tst_HbSvgWidget)
#include "tst_HbSvgWidget.moc"
