// SPDX-License-Identifier: MIT
#include "rvt/gui/widget/Statistics.h"

#include "core/HbClock.h"
#include "core/HbLogger.h"
#include "core/HbSignal.h"
#include "data/HbDataStore.h"
#include "data/HbSitStandDailyBreaksRecord.h"
#include "data/HbSitStandDailyUsageRecord.h"
#include "data/settings/HbCurrentState.h"
#include "gui/framework/HbHalfDonutChart.h"
#include "gui/framework/HbWidgetFactory.h"
#include "recorder/HbRecorder.h"
#include "recorder/HbRecorderListenerDevice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace rvt::gui::widget {

namespace {
// Turns the sit-stand daily rows of the current device into a title, two graded charts and two
// summary lines. refresh() does the whole job: it reads the stored period, queries both record
// types, averages them and fills the labels and charts. The arrows store a new period, the minute
// timer keeps the old one, and both then call refresh(), which returns at once while the cache
// flag is clear. The period therefore has to be stored, and the flag set, before that call.
const QString kCategory = QStringLiteral("rvt.gui.widget.Statistics");
constexpr int kCacheMs = 5000;
constexpr int kRefreshMs = 60000;
constexpr int kChartSize = 130;
constexpr int kMarkerSize = 21;
constexpr int kButtonSize = 21;
constexpr int kSpacing = 10;
// The period is a bound value: "-7 day" is put together by SQLite, not in the query text.
const QString kPeriodCondition =
    QStringLiteral("DATE(Date) >= DATE(:Today, '-' || :Days || ' day') AND DeviceId = :DeviceId");
constexpr double kFullChangesChartMinutes = 80.0;   // this long between changes fills the chart

// An empty widget used as filler; one on each side of a row keeps the content in the middle.
QWidget *stretch(QWidget *parent)
{
    return HbWidgetFactory::createWidgetUnnamed(parent);
}
} // namespace

// Builds the parts first and the layout after them, because createChartSection() takes finished
// charts and markers. No data is read here; that waits for the first refresh().
Statistics::Statistics(QWidget *parent)
    : QFrame(parent)
    , m_refreshTimer(new HbSignal(this))
    , m_cacheTimer(new HbSignal(this))
{
    setObjectName(QStringLiteral("SitStandStatistics"));
    m_refreshTimer->setSingleShot(false);
    m_refreshTimer->setInterval(kRefreshMs);
    m_refreshTimer->callOnTimeout(this, [this] { onTimerRefreshTimeout(); });
    m_cacheTimer->setInterval(kCacheMs);
    m_cacheTimer->callOnTimeout(this, [this] { onTimerCacheTimeout(); });

    m_title = HbWidgetFactory::createLabel(QStringLiteral("LabelTitle"), tr("Today"), this);
    m_title->setAlignment(Qt::AlignCenter);
    m_previous = HbWidgetFactory::createPushButton(QStringLiteral("ButtonPrevious"), QString(), this);
    m_previous->setFixedSize(kButtonSize, kButtonSize);
    m_next = HbWidgetFactory::createPushButton(QStringLiteral("ButtonNext"), QString(), this);
    m_next->setFixedSize(kButtonSize, kButtonSize);
    m_standingChart = new HbHalfDonutChart(this);
    m_standingChart->setFixedSize(kChartSize, kChartSize);
    m_changesChart = new HbHalfDonutChart(this);
    m_changesChart->setFixedSize(kChartSize, kChartSize);
    m_percentMarker = HbWidgetFactory::createLabel(QStringLiteral("LabelPercentStanding"), QString(), this);
    m_percentMarker->setFixedSize(kMarkerSize, kMarkerSize);
    m_percentMarker->setAlignment(Qt::AlignCenter);
    m_changesMarker = HbWidgetFactory::createLabel(QStringLiteral("LabelPositionChanges"), QString(), this);
    m_changesMarker->setFixedSize(kMarkerSize, kMarkerSize);
    m_changesMarker->setAlignment(Qt::AlignCenter);
    m_help = HbWidgetFactory::createLabel(QStringLiteral("HelpText"), QString(), this);
    m_help->setAlignment(Qt::AlignCenter);
    m_help->setWordWrap(true);
    m_icon = HbWidgetFactory::createLabel(QStringLiteral("LabelIcon"), QString(), this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_timeStanding = HbWidgetFactory::createLabel(QStringLiteral("LabelTimeStanding"), QString(), this);
    m_timeStanding->setAlignment(Qt::AlignCenter);
    // The text from summaryText() carries font tags, so the label has to read it as rich text.
    m_timeStanding->setTextFormat(Qt::RichText);
    m_calories = HbWidgetFactory::createLabel(QStringLiteral("LabelCalories"), QString(), this);
    m_calories->setAlignment(Qt::AlignCenter);
    m_calories->setTextFormat(Qt::RichText);

    QVBoxLayout *layout = HbWidgetFactory::createVBoxLayout(0);
    layout->setAlignment(Qt::AlignCenter);

    QHBoxLayout *header = HbWidgetFactory::createHBoxLayout(0);
    header->setAlignment(Qt::AlignCenter);
    header->addWidget(stretch(this), 1);
    header->addWidget(m_previous);
    header->addWidget(m_title);
    header->addWidget(m_next);
    header->addWidget(stretch(this), 1);
    layout->addLayout(header);
    layout->addSpacing(kSpacing);

    // Charts, help and summary each get a container of their own, so that refresh() can swap the
    // charts for the help text by visibility alone.
    m_standingSection = createChartSection(tr("Standing"), m_standingChart, m_percentMarker, 20);
    layout->addWidget(m_standingSection);
    layout->addSpacing(kSpacing);
    m_changesSection = createChartSection(tr("Changes"), m_changesChart, m_changesMarker, 10);
    layout->addWidget(m_changesSection);
    layout->addSpacing(kSpacing);

    m_helpSection = HbWidgetFactory::createWidgetUnnamed(this);
    QVBoxLayout *help = HbWidgetFactory::createVBoxLayout(0);
    help->addWidget(m_help);
    help->addSpacing(20);
    m_helpSection->setLayout(help);
    layout->addWidget(m_helpSection);

    m_summarySection = HbWidgetFactory::createWidgetUnnamed(this);
    QVBoxLayout *summary = HbWidgetFactory::createVBoxLayout(0);
    summary->setAlignment(Qt::AlignCenter);
    summary->addWidget(m_timeStanding);
    summary->addSpacing(3);
    summary->addWidget(m_calories);
    summary->addSpacing(20);
    m_summarySection->setLayout(summary);
    layout->addWidget(m_summarySection);

    QHBoxLayout *iconRow = HbWidgetFactory::createHBoxLayout(0);
    iconRow->addWidget(stretch(this));
    iconRow->addWidget(m_icon);
    iconRow->addWidget(stretch(this));
    layout->addLayout(iconRow);
    layout->addWidget(stretch(this), 1);
    setLayout(layout);

    connect(m_previous, &QPushButton::clicked, this, &Statistics::onButtonPreviousClicked);
    connect(m_next, &QPushButton::clicked, this, &Statistics::onButtonNextClicked);
}

Statistics::~Statistics() = default;

// Stacks a heading over a row of chart and marker. Both move from this widget to the section, so
// hiding the section hides them too. The space below the marker pushes it up in its column.
QWidget *Statistics::createChartSection(const QString &head, HbHalfDonutChart *chart, QLabel *marker,
                                        int spaceBelowMarker)
{
    QWidget *section = HbWidgetFactory::createWidgetUnnamed(this);
    QVBoxLayout *column = HbWidgetFactory::createVBoxLayout(0);
    QLabel *label = HbWidgetFactory::createLabel(QStringLiteral("Label"), head, section);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);

    QHBoxLayout *row = HbWidgetFactory::createHBoxLayout(0);
    row->setAlignment(Qt::AlignCenter);
    row->addWidget(stretch(section));
    // As wide as the marker column on the other side, so that the chart sits in the middle.
    row->addSpacing(kMarkerSize + kSpacing);
    chart->setParent(section);
    row->addWidget(chart);
    row->addSpacing(kSpacing);
    QVBoxLayout *markerColumn = HbWidgetFactory::createVBoxLayout(0);
    marker->setParent(section);
    markerColumn->addWidget(marker);
    markerColumn->addSpacing(spaceBelowMarker);
    row->addLayout(markerColumn);
    row->addWidget(stretch(section));
    column->addLayout(row);
    section->setLayout(column);
    return section;
}

bool Statistics::isRefreshTimerActive() const
{
    return m_refreshTimer->isActive();
}

QString Statistics::durationText(qint64 seconds, int thresholdMinutes)
{
    // Whole minutes, rounded down: 3599 seconds count as 59.
    const qint64 minutes = seconds / 60;
    if (minutes < thresholdMinutes)
        return tr("%1m").arg(minutes);
    // Part hours get one decimal and full hours none: 90 minutes give "1.5h", 120 give "2h".
    if (minutes % 60 != 0)
        return tr("%1h").arg(QString::number(minutes / 60.0, 'f', 1));
    return tr("%1h").arg(minutes / 60);
}

// The arg() with four strings fills all the places in one pass, so a percent sign in the value or
// the words can't be taken for a place marker.
QString Statistics::summaryText(const QString &value, const QString &words) const
{
    return QStringLiteral("<font color=\"%1\">%2</font> <font color=\"%3\">%4</font>")
        .arg(m_labelColor.name(), value, m_labelValueColor.name(), words);
}

void Statistics::refresh()
{
    if (!m_cacheExpired)
        return;
    // Cleared before the reading; the cache timer sets it again after 5 seconds. Callers that need
    // new figures sooner set the flag themselves, as setPeriod() does.
    m_cacheExpired = false;
    m_cacheTimer->start();
    // The colours come from the style sheet, which a widget not yet shown has not read.
    ensurePolished();

    HbDataStore_ *store = HbDataStore_::instance();
    // A negative stored value becomes 0, which is today; cast straight to uint it would turn into
    // a huge number of days.
    const uint days = uint(qMax(0, store->currentState<int>(HbCurrentState::SIT_STAND_STATISTICS_DAYS_TO_DISPLAY)));
    // The arrows step from m_days, so it has to follow the period that is really shown.
    m_days = days;
    const QDate today = HbClock::currentDate();
    const QDate yesterday = today.addDays(-1);
    const QVariantMap bindings = {{QStringLiteral(":Today"), today},
                                  {QStringLiteral(":Days"), days},
                                  {QStringLiteral(":DeviceId"), HbRecorder_::instance()->deviceListener()->deviceId()}};
    // With 7 days the condition lets in today and the seven days before it; the loops below then
    // drop today, which leaves seven full days. With 0 days it starts at today.
    const auto usageRows = store->selectRecords<HbSitStandDailyUsageRecord>(kPeriodCondition, bindings,
                                                                            QStringLiteral("Date"));
    const auto breaksRows = store->selectRecords<HbSitStandDailyBreaksRecord>(kPeriodCondition, bindings,
                                                                              QStringLiteral("Date"));

    // Past periods leave today out: it is not over yet.
    int usageCount = 0;
    double totalSeconds = 0;
    double standingSeconds = 0;
    QDate earliest = today;
    for (const QSharedPointer<HbSitStandDailyUsageRecord> &row : std::as_const(*usageRows)) {
        if (days != 0 && row->date() >= today)
            continue;
        ++usageCount;
        totalSeconds += row->total();
        standingSeconds += row->totalStanding();
        earliest = qMin(earliest, row->date());
    }

    if (days == 0)
        m_title->setText(tr("Today"));
    else if (days <= 7)
        m_title->setText(tr("Last 7 days"));
    else
        m_title->setText(tr("Last 4 weeks"));

    int weeks = 1;
    // The weeks the rows reach back, rounded up, so that a short history isn't divided by four. A
    // first row 18 days before yesterday gives 18 / 7 = 2.57, so 3 weeks; a full period gives 27 /
    // 7 = 3.86, so 4. The lower bound of 1 keeps the later divisions off zero.
    if (days >= 8 && usageCount >= 2)
        weeks = qMax(1, int(std::ceil(earliest.daysTo(yesterday) / 7.0)));

    const double usedMinutes = totalSeconds / 60.0;
    // A share needs an hour of use. Below that it is 0, which also keeps an empty total out of the
    // division. Standing for 7200 of 18000 seconds gives 40, in the good band.
    const int percent = usedMinutes >= 60 ? int(std::lround(standingSeconds * 100.0 / totalSeconds)) : 0;
    updateStandingChart(percent);
    m_standingChart->setText(usedMinutes >= 30 ? tr("%1%").arg(uint(percent)) : QStringLiteral("-"));
    m_standingChart->setToolTip(tr("Level of standing"));

    int breaksCount = 0;
    double minutesSum = 0;
    uint caloriesSum = 0;
    for (const QSharedPointer<HbSitStandDailyBreaksRecord> &row : std::as_const(*breaksRows)) {
        // A past day without changes has no gap to average, so it is left out whole, calories
        // included. A row of today is kept even then.
        if (days != 0 && (row->date() >= today || row->changesAvgPerHour() == 0))
            continue;
        ++breaksCount;
        minutesSum += row->changesAvgTimeBetween();
        // A negative count adds nothing; cast to uint it would wrap to a huge one.
        caloriesSum += uint(qMax(0, row->calories()));
    }
    double averageGap = minutesSum;
    // Today keeps the recorded figure. A past period takes the mean plus half a minute, so that
    // cutting to whole minutes later rounds it: gaps of 40 and 49 average 44.5, become 45 and show
    // as "45m". With no rows counted the gap stays 0.
    if (days != 0 && breaksCount != 0)
        averageGap = minutesSum / breaksCount + 0.5;
    // The gap as a percentage of 80 minutes: 45 gives 56, graded fair, and 40 gives 50, still
    // good. Gaps above 80 minutes give more than 100.
    updateChangesChart(int(averageGap / kFullChangesChartMinutes * 100.0));
    // The threshold of 1000 keeps the gap in minutes, so an hour and a half reads "90m" and not
    // "1.5h".
    m_changesChart->setText(usedMinutes >= 30 ? durationText(qint64(averageGap * 60.0), 1000) : QStringLiteral("-"));
    m_changesChart->setToolTip(tr("Average time between postural changes"));

    // For 7 days the divisor is 1, as the total is already a weekly figure; it can exceed 1 only
    // from 8 days up.
    const qint64 standing = days != 0 ? qint64(standingSeconds / weeks) : qint64(standingSeconds);
    m_timeStanding->setText(
        summaryText(durationText(standing, 60), days != 0 ? tr("standing per week") : tr("standing today")));
    m_timeStanding->setToolTip(days != 0 ? tr("Average time standing per week") : tr("Time standing so far today"));
    // Rounded to the nearest: 1000 calories over 3 weeks show as 333.
    const uint calories = days != 0 ? uint(caloriesSum / double(weeks) + 0.5) : caloriesSum;
    m_calories->setText(summaryText(QStringLiteral("%1").arg(calories), tr("extra calories")));

    bool charts = true;
    // The charts give way to the help text while there is too little to grade: under an hour of
    // use or, for the past periods, no counted row of either kind. Today needs no breaks row. The
    // summary stays visible in both cases.
    if (days >= 7 && (usageCount == 0 || breaksCount == 0 || usedMinutes < 60)) {
        charts = false;
        m_help->setText(tr("Charts will be displayed once enough days have been recorded"));
    } else if (days == 0 && usedMinutes < 60) {
        charts = false;
        m_help->setText(tr("Charts will show once you have used the computer for more than an hour"));
    } else if (days >= 8) {
        m_icon->setToolTip(tr("Shows weekly averages calculated over 4 week period ending yesterday"));
    }
    m_standingSection->setVisible(charts);
    m_changesSection->setVisible(charts);
    m_helpSection->setVisible(!charts);
    m_summarySection->setVisible(true);
    m_icon->setVisible(false);

    // Today's figures keep growing, so this view starts the minute timer. hideEvent() stops it,
    // and a later refresh() of today that gets past the cache check starts it again.
    if (days == 0)
        m_refreshTimer->start();
}

void Statistics::gradeChart(HbHalfDonutChart *chart, Grade grade)
{
    // Good is the starting point; the other two grades overwrite all three values.
    QColor text = m_chartGoodTextColor;
    QColor background = m_chartGoodColor;
    QString caption = tr("Good");
    if (grade == Grade::Fair) {
        text = m_chartMediumTextColor;
        background = m_chartMediumColor;
        caption = tr("Fair");
    } else if (grade == Grade::Improve) {
        text = m_chartBadTextColor;
        background = m_chartBadColor;
        caption = tr("Improve");
    }
    chart->setTextColor(text);
    chart->setBackgroundColor(background);
    chart->setCaptionBackgroundColor(background);
    chart->setCaption(caption);
}

void Statistics::updateStandingChart(int value)
{
    // The same chart is filled again on each refresh, so the old value and bands go before new
    // ones are added.
    m_standingChart->clearValues();
    m_standingChart->clearRanges();
    m_standingChart->addRange(m_chartBadBackgroundColor, 0, 20);
    m_standingChart->addRange(m_chartMediumBackgroundColor, 21, 35);
    m_standingChart->addRange(m_chartGoodBackgroundColor, 36, 60);
    m_standingChart->addRange(m_chartMediumBackgroundColor, 61, 75);
    m_standingChart->addRange(m_chartBadBackgroundColor, 76, 100);
    m_standingChart->addValue(m_chartDataPointColor, value);
    // The limits repeat the bands above and have to change with them: 20 is Improve, 21 Fair, 36
    // to 60 Good, 61 Fair and 76 Improve. Too much standing is graded down just like too little.
    if (value <= 20 || value > 75)
        gradeChart(m_standingChart, Grade::Improve);
    else if (value <= 35 || value > 60)
        gradeChart(m_standingChart, Grade::Fair);
    else
        gradeChart(m_standingChart, Grade::Good);
}

void Statistics::updateChangesChart(int value)
{
    m_changesChart->clearValues();
    m_changesChart->clearRanges();
    m_changesChart->addRange(m_chartGoodBackgroundColor, 0, 50);
    m_changesChart->addRange(m_chartMediumBackgroundColor, 51, 75);
    m_changesChart->addRange(m_chartBadBackgroundColor, 76, 100);
    m_changesChart->addValue(m_chartDataPointColor, value);
    // Lower is better here, so one limit per grade is enough, again matching the bands above. A
    // value over 100 ends in Improve.
    if (value <= 50)
        gradeChart(m_changesChart, Grade::Good);
    else if (value <= 75)
        gradeChart(m_changesChart, Grade::Fair);
    else
        gradeChart(m_changesChart, Grade::Improve);
}

void Statistics::setPeriod(uint days)
{
    m_days = days;
    // Without this, a click within 5 seconds of the last read would leave the old figures on
    // screen.
    m_cacheExpired = true;
    // Stored before refresh(), which reads the period back from the store and would otherwise show
    // the previous one.
    HbDataStore_::instance()->setCurrentState(HbCurrentState::SIT_STAND_STATISTICS_DAYS_TO_DISPLAY, days);
    refresh();
    update();
}

void Statistics::onButtonPreviousClicked()
{
    HB_TRACE(kCategory, QStringLiteral("Statistics::onButtonPreviousClicked ()"));
    // Steps from today to 7 days, then 28, then back to today; any other stored period goes to 7.
    setPeriod(m_days == 7 ? 28 : m_days == 28 ? 0 : 7);
}

void Statistics::onButtonNextClicked()
{
    HB_TRACE(kCategory, QStringLiteral("Statistics::onButtonNextClicked ()"));
    // The same circle the other way round: today, 28, 7, today. Any other period goes to 28.
    setPeriod(m_days == 7 ? 0 : m_days == 28 ? 7 : 28);
}

void Statistics::onTimerRefreshTimeout()
{
    // Set by hand, so that the minute tick doesn't depend on the cache timer having fired first.
    m_cacheExpired = true;
    refresh();
    update();
}

void Statistics::onTimerCacheTimeout()
{
    // Nothing is redrawn here; the next call of refresh() reads the store again.
    m_cacheExpired = true;
}

void Statistics::hideEvent(QHideEvent *event)
{
    // Spares the store a query every minute for figures nobody sees.
    m_refreshTimer->stop();
    QFrame::hideEvent(event);
}

} // namespace rvt::gui::widget
