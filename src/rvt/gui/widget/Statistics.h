// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class HbHalfDonutChart;
class HbSignal;

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
class QTimer;
QT_END_NAMESPACE

namespace rvt::gui::widget {

// How the user is doing at standing, beside the taking prompt: the share of computer time
// spent standing and the average time between changes of position as graded half-donut
// charts, the time standing and the extra calories; for today, the last 7 days or the last
// 4 weeks (averaged per week), switched with two arrows. Reads the sit-stand daily rows at
// most once every 5 seconds; the today view refreshes itself every minute while shown.
class Statistics : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor LabelColor READ labelColor WRITE setLabelColor)
    Q_PROPERTY(QColor LabelValueColor READ labelValueColor WRITE setLabelValueColor)
    Q_PROPERTY(QColor ChartGoodBackgroundColor READ chartGoodBackgroundColor WRITE setChartGoodBackgroundColor)
    Q_PROPERTY(QColor ChartGoodColor READ chartGoodColor WRITE setChartGoodColor)
    Q_PROPERTY(QColor ChartMediumBackgroundColor READ chartMediumBackgroundColor WRITE setChartMediumBackgroundColor)
    Q_PROPERTY(QColor ChartMediumColor READ chartMediumColor WRITE setChartMediumColor)
    Q_PROPERTY(QColor ChartBadBackgroundColor READ chartBadBackgroundColor WRITE setChartBadBackgroundColor)
    Q_PROPERTY(QColor ChartBadColor READ chartBadColor WRITE setChartBadColor)
    Q_PROPERTY(QColor ChartDataPointColor READ chartDataPointColor WRITE setChartDataPointColor)
    Q_PROPERTY(QColor ChartGoodTextColor READ chartGoodTextColor WRITE setChartGoodTextColor)
    Q_PROPERTY(QColor ChartMediumTextColor READ chartMediumTextColor WRITE setChartMediumTextColor)
    Q_PROPERTY(QColor ChartBadTextColor READ chartBadTextColor WRITE setChartBadTextColor)
public:
    explicit Statistics(QWidget *parent = nullptr);
    ~Statistics() override;

    // Recomputes and redraws everything, unless it did so less than 5 seconds ago.
    void refresh();

    // "59m" below the threshold (minutes), else hours: "1h", "1.5h", "1.0h" for 61 minutes.
    static QString durationText(qint64 seconds, int thresholdMinutes);

    // Parts, for the taking prompt's layout and for tests
    HbHalfDonutChart *standingChart() const { return m_standingChart; }
    HbHalfDonutChart *changesChart() const { return m_changesChart; }
    QWidget *standingSection() const { return m_standingSection; }
    QWidget *changesSection() const { return m_changesSection; }
    QWidget *helpSection() const { return m_helpSection; }
    bool isRefreshTimerActive() const;

    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color) { m_labelColor = color; }
    QColor labelValueColor() const { return m_labelValueColor; }
    void setLabelValueColor(const QColor &color) { m_labelValueColor = color; }
    QColor chartGoodBackgroundColor() const { return m_chartGoodBackgroundColor; }
    void setChartGoodBackgroundColor(const QColor &color) { m_chartGoodBackgroundColor = color; }
    QColor chartGoodColor() const { return m_chartGoodColor; }
    void setChartGoodColor(const QColor &color) { m_chartGoodColor = color; }
    QColor chartMediumBackgroundColor() const { return m_chartMediumBackgroundColor; }
    void setChartMediumBackgroundColor(const QColor &color) { m_chartMediumBackgroundColor = color; }
    QColor chartMediumColor() const { return m_chartMediumColor; }
    void setChartMediumColor(const QColor &color) { m_chartMediumColor = color; }
    QColor chartBadBackgroundColor() const { return m_chartBadBackgroundColor; }
    void setChartBadBackgroundColor(const QColor &color) { m_chartBadBackgroundColor = color; }
    QColor chartBadColor() const { return m_chartBadColor; }
    void setChartBadColor(const QColor &color) { m_chartBadColor = color; }
    QColor chartDataPointColor() const { return m_chartDataPointColor; }
    void setChartDataPointColor(const QColor &color) { m_chartDataPointColor = color; }
    QColor chartGoodTextColor() const { return m_chartGoodTextColor; }
    void setChartGoodTextColor(const QColor &color) { m_chartGoodTextColor = color; }
    QColor chartMediumTextColor() const { return m_chartMediumTextColor; }
    void setChartMediumTextColor(const QColor &color) { m_chartMediumTextColor = color; }
    QColor chartBadTextColor() const { return m_chartBadTextColor; }
    void setChartBadTextColor(const QColor &color) { m_chartBadTextColor = color; }

public slots:
    void onButtonPreviousClicked();
    void onButtonNextClicked();
    void onTimerRefreshTimeout();
    void onTimerCacheTimeout();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    enum class Grade { Good, Fair, Improve };

    QWidget *createChartSection(const QString &head, HbHalfDonutChart *chart, QLabel *marker, int spaceBelowMarker);
    void setPeriod(uint days);
    void updateStandingChart(int value);
    void updateChangesChart(int value);
    void gradeChart(HbHalfDonutChart *chart, Grade grade);
    QString summaryText(const QString &value, const QString &words) const;

    QLabel *m_title = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    HbHalfDonutChart *m_standingChart = nullptr;
    HbHalfDonutChart *m_changesChart = nullptr;
    QLabel *m_percentMarker = nullptr;
    QLabel *m_changesMarker = nullptr;
    QLabel *m_help = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_timeStanding = nullptr;
    QLabel *m_calories = nullptr;
    QWidget *m_standingSection = nullptr;
    QWidget *m_changesSection = nullptr;
    QWidget *m_helpSection = nullptr;
    QWidget *m_summarySection = nullptr;
    HbSignal *m_refreshTimer = nullptr;     // repeating; the today view
    HbSignal *m_cacheTimer = nullptr;       // the 5 s between two reads

    uint m_days = 0;                        // 0 today, 7 last 7 days, 28 last 4 weeks
    bool m_cacheExpired = true;

    QColor m_labelColor;
    QColor m_labelValueColor;
    QColor m_chartGoodBackgroundColor;
    QColor m_chartGoodColor;
    QColor m_chartMediumBackgroundColor;
    QColor m_chartMediumColor;
    QColor m_chartBadBackgroundColor;
    QColor m_chartBadColor;
    QColor m_chartDataPointColor;
    QColor m_chartGoodTextColor;
    QColor m_chartMediumTextColor;
    QColor m_chartBadTextColor;
};

} // namespace rvt::gui::widget
