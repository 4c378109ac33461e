// SPDX-License-Identifier: MIT
#include "gui/widget/Exercises.h"
#include "core/HbEnvironment.h"
#include "core/HbLogger.h"
#include "core/HbRandom.h"
#include "data/HbDataStore.h"
#include "dv/Exercises.h"
#include "gui/framework/HbButtonBox.h"
#include "gui/framework/HbDoubleProgressBar.h"
#include "gui/framework/HbLabelSubTitle.h"
#include "gui/framework/HbLabelText.h"
#include "gui/framework/HbLabelTitle.h"
#include "gui/framework/HbVideoPlayer.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace gui::widget {

namespace {
// Steps through a shuffled list of exercises, showing the texts of each and, if a number of videos
// is set, playing its clip. updateExerciseSelection fills m_selection, m_currentIndex walks
// through it, and refreshWidgets shows the current entry and starts its file. The player's signals
// drive the rest: playing and paused set the play button's look, and ended either moves on or
// announces the finish. The player is null when no videos are wanted, so code using it tests for
// that. The four screen layouts rearrange the same widgets, with beginLayout clearing the previous
// arrangement.
const QString kCategory = QStringLiteral("gui.widget.Exercises");
// %1 the executable's folder, %2 the two-digit exercise number.
const QString kVideoPath = QStringLiteral("%1/exercise/Ex%2.ogv");

// Ties one bit of the exercises setting to the numbers it offers. No number occurs under two
// areas, so a selection built from several areas has no duplicates.
struct Area
{
    HbSettingExercise::Option bit;
    QList<int> numbers;
};

// In ascending bit order.
const Area kCatalogue[] = {
    {HbSettingExercise::NECK, {14, 15, 17, 18, 37}},
    {HbSettingExercise::SHOULDERS, {1, 2, 4, 5, 36, 38}},
    {HbSettingExercise::ARMS, {9, 10, 22, 24, 41, 42, 43}},
    {HbSettingExercise::HANDS, {11, 13}},
    {HbSettingExercise::TORSO, {21, 54, 57}},
    {HbSettingExercise::LEGS, {59, 60}},
};

void trace(const char *operation)
{
    HB_TRACE(kCategory, QStringLiteral("Exercise::%1 ()").arg(QLatin1String(operation)));
}

// Pads to at least two digits: 5 gives "05" and 14 stays "14". Both the video file names and the
// text keys depend on this form.
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

HbLabelText *wrappedText(const QString &name, QWidget *parent)
{
    auto *label = new HbLabelText(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QPushButton *playerButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}
} // namespace

Exercises::Exercises(QWidget *parent)
    : QFrame(parent)
{
    trace("Exercise");
    // Has to come before refreshWidgets at the end, which shows nothing for an empty selection.
    updateExerciseSelection();
    m_currentIndex = 0;
    // Counts clips played to their end, not exercises chosen. It is read once, so a later change
    // to the setting doesn't affect this widget.
    m_remainingVideos = HbDataStore_::instance()->setting<int>(HbSetting::EXERCISE_DISPLAY_COUNT);

    if (m_remainingVideos != 0) {
        m_videoPlayer = new HbVideoPlayer(this);
        m_videoPlayer->setObjectName(QStringLiteral("VideoRender"));
        connect(m_videoPlayer, &HbVideoPlayer::paused, this, &Exercises::onPaused);
        connect(m_videoPlayer, &HbVideoPlayer::playing, this, &Exercises::onPlaying);
        connect(m_videoPlayer, &HbVideoPlayer::ended, this, &Exercises::onVideoEnded);
        connect(m_videoPlayer, &HbVideoPlayer::positionChanged, this, &Exercises::onPositionChanged);
        // The constructor already asks for the first file through refreshWidgets; this signal
        // makes it ask again once the player is loaded.
        connect(m_videoPlayer, &HbVideoPlayer::playerLoaded, this, &Exercises::onPlayerReady);
    }

    m_buttonBox = new HbButtonBox(this);
    m_buttonBox->setObjectName(QStringLiteral("ButtonBox"));
    m_textFrame = new QFrame(this);
    m_textFrame->setObjectName(QStringLiteral("TextFrame"));
    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("ControlsWidget"));
    m_nameLabel = new HbLabelTitle(this);
    m_nameLabel->setObjectName(QStringLiteral("ExerciseName"));
    m_aimLabel = wrappedText(QStringLiteral("AimText"), m_textFrame);
    m_startPositionLabel = wrappedText(QStringLiteral("StartPositionText"), m_textFrame);
    m_methodLabel = wrappedText(QStringLiteral("MethodText"), m_textFrame);
    m_prevButton = playerButton(QStringLiteral("PrevButton"), m_controls);
    m_playButton = playerButton(QStringLiteral("PlayButton"), m_controls);
    m_nextButton = playerButton(QStringLiteral("NextButton"), m_controls);
    m_progressBar = new HbDoubleProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    // 0 of 1 draws an empty bar while no duration is known; onPositionChanged returns to it.
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    if (!m_videoPlayer) {
        // Nothing to play: the texts alone, still stepped through with previous and next.
        m_playButton->hide();
        m_progressBar->hide();
    }
    connect(m_prevButton, &QPushButton::clicked, this, &Exercises::onPrevClick);
    connect(m_playButton, &QPushButton::clicked, this, &Exercises::onPlayPausedClick);
    connect(m_nextButton, &QPushButton::clicked, this, &Exercises::onNextClick);

    // Needs every part created above, because it places them all.
    createLayout();
    refreshWidgets();
}

Exercises::~Exercises() = default;

// Joins the lists of the areas whose bits are set, in table order: NECK with HANDS gives 14, 15,
// 17, 18, 37, 11, 13. No bits give an empty list.
QList<int> Exercises::catalogue(HbSettingExercise::Options areas)
{
    QList<int> numbers;
    for (const Area &area : kCatalogue) {
        if (areas.testFlag(area.bit))
            numbers += area.numbers;
    }
    return numbers;
}

QString Exercises::videoPath(int number)
{
    QString folder = HbEnvironment_::instance()->binaryLocation();
    // Keeps a folder that ends in a slash from producing a double one: "/opt/app/" and 5 become
    // "/opt/app/exercise/Ex05.ogv".
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // Both values go in with one call, so a "%2" occurring in the folder name is not taken for a
    // placeholder.
    return kVideoPath.arg(folder, twoDigits(number));
}

// Shuffles by drawing without putting back: each random index is bounded by what is left, and
// takeAt removes the number drawn. Seven candidates take seven draws, and each appears once. The
// index and the display are left alone, so refreshWidgets must follow to show the new selection.
void Exercises::updateExerciseSelection()
{
    trace("updateExerciseSelection");
    const auto areas = HbSettingExercise::Options(HbDataStore_::instance()->setting<int>(HbSetting::EXERCISES));
    QList<int> candidates = catalogue(areas);
    m_selection.clear();
    while (!candidates.isEmpty()) {
        const auto index = qsizetype(HbRandom::bounded(quint64(candidates.size())));
        m_selection.append(candidates.takeAt(index));
    }
}

void Exercises::refreshWidgets()
{
    trace("refreshWidgets");
    // With no exercises chosen, the labels keep their text and no file is started.
    if (m_selection.isEmpty())
        return;
    if (m_currentIndex >= m_selection.size())   // a new, shorter selection
        m_currentIndex = 0;
    const QString number = twoDigits(m_selection.at(m_currentIndex));
    const dv::Exercises texts;
    // A key is "09", the two-digit exercise number and a field digit, so the name of exercise 14
    // is "09141" and its method "09144".
    const auto field = [&](int digit) { return texts.text(QStringLiteral("09%1%2").arg(number).arg(digit)); };
    m_nameLabel->setText(field(1));
    m_aimLabel->setText(field(2));
    m_startPositionLabel->setText(field(3));
    m_methodLabel->setText(field(4));
    if (!m_videoPlayer)
        return;
    m_videoPlayer->playFile(videoPath(m_selection.at(m_currentIndex)));
    // Sets the look at once instead of waiting for the player's playing signal.
    setPlayState("playing");
}

// A style sheet rule that selects on a property is not evaluated again when the property changes;
// unpolish and polish force that.
void Exercises::setPlayState(const char *state)
{
    m_playButton->setProperty("state", QString::fromLatin1(state));
    m_playButton->style()->unpolish(m_playButton);
    m_playButton->style()->polish(m_playButton);
}

// Navigation

void Exercises::onNextClick()
{
    trace("onNextClick");
    if (m_selection.isEmpty())
        return;
    // Wraps around: with five exercises, index 4 is followed by 0. onVideoEnded also comes through
    // here, so a selection shorter than the video count repeats.
    m_currentIndex = (m_currentIndex + 1) % m_selection.size();
    refreshWidgets();
}

void Exercises::onPrevClick()
{
    trace("onPrevClick");
    if (m_selection.isEmpty())
        return;
    // Wraps the other way, from 0 to the last entry. It is spelled out because -1 % size is
    // negative in C++.
    m_currentIndex = m_currentIndex == 0 ? int(m_selection.size()) - 1 : m_currentIndex - 1;
    refreshWidgets();
}

void Exercises::onPlayPausedClick()
{
    trace("onPlayPausedClick");
    if (!m_videoPlayer)
        return;
    // The button's look isn't changed here. It follows from the paused and playing signals, so it
    // is also right when playVideo or pauseVideo is called from outside.
    if (m_videoPlayer->isPaused())
        m_videoPlayer->play();
    else
        m_videoPlayer->pause();
}

void Exercises::onPaused()
{
    trace("onPaused");
    setPlayState("paused");
}

void Exercises::onPlaying()
{
    trace("onPlaying");
    setPlayState("playing");
}

void Exercises::onPlayerReady()
{
    trace("onPlayerReady");
    refreshWidgets();
}

// Fills the bar only while a clip plays and its duration is known. A report that arrives while
// paused empties it.
void Exercises::onPositionChanged(qint64 position, qint64 duration)
{
    if (m_videoPlayer && m_videoPlayer->isPlaying() && duration > 0) {
        m_progressBar->setRange(0, int(duration));
        m_progressBar->setValue(int(position));
        m_progressBar->update();
    } else {
        m_progressBar->setRange(0, 1);
        m_progressBar->setValue(0);
    }
}

// With a count of 3, the first two endings go on to the next exercise and the third emits
// exercisesFinished without moving. Previous and next don't change the count. If playback goes on
// after that, each further ending emits the signal again.
void Exercises::onVideoEnded()
{
    trace("onVideoEnded");
    --m_remainingVideos;
    if (m_remainingVideos <= 0) {
        emit exercisesFinished();
        return;
    }
    onNextClick();
}

// Player

void Exercises::addButtonBoxWidget(QWidget *widget)
{
    m_buttonBox->addWidget(widget);
}

void Exercises::playVideo()
{
    trace("playVideo");
    if (m_videoPlayer)
        m_videoPlayer->play();
}

void Exercises::pauseVideo()
{
    trace("pauseVideo");
    if (m_videoPlayer)
        m_videoPlayer->pause();
}

void Exercises::hideVideoWidget()
{
    trace("hideVideoWidget");
    if (m_videoPlayer)
        m_videoPlayer->hideVideoWidget();
}

// Layouts

void Exercises::createLayout()
{
    trace("createLayout");
    // The layouts inside m_controls and m_textFrame are built once and belong to those widgets, so
    // they survive a change of screen type. Only the outer arrangement is rebuilt.
    auto *controls = new QHBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(m_prevButton);
    controls->addWidget(m_playButton);
    controls->addWidget(m_nextButton);

    auto *text = new QVBoxLayout(m_textFrame);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(8);
    const auto subTitle = [this](const QString &name, const QString &title) {
        auto *label = new HbLabelSubTitle(title, m_textFrame);
        label->setObjectName(name);
        return label;
    };
    text->addWidget(subTitle(QStringLiteral("Aim"), tr("Aim")));
    text->addWidget(m_aimLabel);
    text->addSpacing(15);
    text->addWidget(subTitle(QStringLiteral("StartPos"), tr("Starting Position")));
    text->addWidget(m_startPositionLabel);
    text->addSpacing(15);
    text->addWidget(subTitle(QStringLiteral("Method"), tr("Method")));
    text->addWidget(m_methodLabel);
    text->addStretch();

    m_buttonBox->setSpacing(15);
    // Gives the widget a usable arrangement before adjustToScreen has been called.
    setDefaultLayout();
}

// Switches the arrangement and returns the size to use within target. boundedTo takes the smaller
// value of each dimension: a target of 1000 by 900 gives 650 by 900 in portrait and 1000 by 850 by
// default. The small types use the whole target.
QSize Exercises::adjustToScreen(HbDialogScreenType::Flag type, const QSize &target)
{
    trace("adjustToScreen");
    switch (type) {
    case HbDialogScreenType::PORTRAIT:
        setPortraitLayout();
        return QSize(650, 1100).boundedTo(target);
    case HbDialogScreenType::SMALL_LANDSCAPE:
        setSmallLandscapeLayout();
        return target;
    case HbDialogScreenType::SMALL_PORTRAIT:
        setSmallPortraitLayout();
        return target;
    default:
        setDefaultLayout();
        return QSize(1400, 850).boundedTo(target);
    }
}

// Clears the way for a new outer layout and returns true, or returns false if the requested one is
// already in place. A caller must then stop, since its parts are already arranged.
bool Exercises::beginLayout(HbDialogScreenType::Flag type, bool onlyWhenNew)
{
    // The layout() test lets the very first default layout through even if m_screenType already
    // has that value.
    if (m_screenType == type && (onlyWhenNew || layout()))
        return false;
    // Indexed by the screen type's value, so the order of these keys must match the enum's.
    static const char *const kKeys[] = {"default", "portrait", "smallLandscape", "smallPortrait"};
    setProperty("screenType", QString::fromLatin1(kKeys[type]));
    m_screenType = type;
    // A widget can have only one layout, so the old one must go before the caller installs its
    // own. This deletes nested layouts as well, but not the widgets they arranged.
    delete layout();
    // Take the parts back before the containers of the old layout go.
    const QList<QWidget *> parts = {m_videoPlayer, m_progressBar, m_controls, m_buttonBox, m_nameLabel};
    for (QWidget *part : parts) {
        if (part && part->parentWidget() != this)
            part->setParent(this);
    }
    // m_textFrame needs no rescue beforehand, because no arrangement puts it into a container.
    qDeleteAll(m_containers);
    m_containers.clear();
    // The parts' rules depend on this widget's "screenType".
    for (QWidget *widget : parts + QList<QWidget *>{this}) {
        if (widget) {
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
        }
    }
    return true;
}

// Records the container so that the next beginLayout deletes it. One created without this would
// stay behind as an empty child.
QWidget *Exercises::addContainer(const QString &name)
{
    auto *container = new QWidget(this);
    container->setObjectName(name);
    m_containers.append(container);
    return container;
}

void Exercises::setDefaultLayout()
{
    trace("setDefaultLayout");
    if (!beginLayout(HbDialogScreenType::DEFAULT, false))
        return;
    // The small arrangements hide the texts, so a return from one of them has to show them again.
    m_textFrame->show();
    auto *left = new QVBoxLayout;
    // Without a player the stretch takes its place, keeping the controls at the bottom of the
    // column.
    if (m_videoPlayer)
        left->addWidget(m_videoPlayer, 1);
    else
        left->addStretch(1);
    left->addSpacing(30);
    left->addWidget(m_progressBar);
    left->addWidget(m_controls, 0, Qt::AlignHCenter);

    auto *right = new QVBoxLayout;
    right->addWidget(m_nameLabel, 0, Qt::AlignLeft);
    right->addSpacing(30);
    right->addWidget(m_textFrame, 1);
    right->addWidget(m_buttonBox, 0, Qt::AlignRight);

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(30);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
}

void Exercises::setPortraitLayout()
{
    trace("setPortraitLayout");
    if (!beginLayout(HbDialogScreenType::PORTRAIT, false))
        return;
    m_textFrame->show();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_nameLabel, 0, Qt::AlignLeft);
    column->addWidget(m_textFrame, 1);
    // The video and the texts have equal stretch and share the spare height. Without a player the
    // texts get all of it.
    if (m_videoPlayer)
        column->addWidget(m_videoPlayer, 1);
    column->addSpacing(15);
    column->addWidget(m_progressBar);
    column->addWidget(m_controls, 0, Qt::AlignHCenter);
    column->addWidget(m_buttonBox, 0, Qt::AlignRight);
}

void Exercises::setSmallLandscapeLayout()
{
    trace("setSmallLandscapeLayout");
    if (!beginLayout(HbDialogScreenType::SMALL_LANDSCAPE, true))
        return;
    m_textFrame->hide();
    // Groups title, bar and controls so that they are centred as one block in the left half.
    QWidget *inner = addContainer(QString());
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->addWidget(m_nameLabel, 0, Qt::AlignHCenter);
    innerLayout->addSpacing(25);
    innerLayout->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    innerLayout->addWidget(m_controls, 0, Qt::AlignHCenter);

    auto *left = new QVBoxLayout;
    left->addWidget(inner, 1, Qt::AlignCenter);
    left->addWidget(m_buttonBox, 0, Qt::AlignLeft);

    auto *halves = new QHBoxLayout(this);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->addLayout(left, 1);
    // Created even without a player, so that the right half stays reserved and the controls don't
    // spread over the full width.
    QWidget *videoContainer = addContainer(QStringLiteral("VideoContainer"));
    auto *videoLayout = new QVBoxLayout(videoContainer);
    videoLayout->setContentsMargins(0, 0, 0, 0);
    if (m_videoPlayer)
        videoLayout->addWidget(m_videoPlayer);
    halves->addWidget(videoContainer, 1);
}

void Exercises::setSmallPortraitLayout()
{
    trace("setSmallPortraitLayout");
    if (!beginLayout(HbDialogScreenType::SMALL_PORTRAIT, true))
        return;
    m_textFrame->hide();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(55);
    column->addWidget(m_nameLabel, 0, Qt::AlignLeft);
    if (m_videoPlayer)
        column->addWidget(m_videoPlayer, 1);
    else
        column->addStretch(1);

    QWidget *media = addContainer(QStringLiteral("Media"));
    auto *mediaLayout = new QVBoxLayout(media);
    mediaLayout->setContentsMargins(0, 0, 0, 0);
    mediaLayout->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    mediaLayout->addWidget(m_controls, 0, Qt::AlignHCenter);
    column->addWidget(media);
    column->addSpacing(65);

    // The box sits at the top of its own container, whose stretch takes up any extra height below
    // it.
    QWidget *breakButtons = addContainer(QStringLiteral("BreakButtons"));
    auto *buttonsLayout = new QVBoxLayout(breakButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addWidget(m_buttonBox, 0, Qt::AlignTop);
    buttonsLayout->addStretch();
    column->addWidget(breakButtons, 0, Qt::AlignRight);
}

} // namespace gui::widget
