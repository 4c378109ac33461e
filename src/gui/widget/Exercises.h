// SPDX-License-Identifier: MIT
#pragma once

#include "data/settings/HbSettingValues.h"
#include "gui/framework/HbDialogPolicy.h"

#include <QFrame>
#include <QList>

class HbButtonBox;
class HbDoubleProgressBar;
class HbLabelText;
class HbLabelTitle;
class HbVideoPlayer;
QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE

namespace gui::widget {

// The exercises player: one exercise at a time (name, aim, starting position, method and its
// clip), stepping through a random order of the exercises of the body areas the user chose.
// After the set number of clips has ended it reports exercisesFinished. With a number of 0 it
// has no player and shows the texts alone.
class Exercises : public QFrame
{
    Q_OBJECT
public:
    explicit Exercises(QWidget *parent = nullptr);
    ~Exercises() override;

    // The catalogue numbers of the areas, in ascending bit order and catalogue order.
    static QList<int> catalogue(HbSettingExercise::Options areas);
    // The clip of an exercise, in "exercise/" beside the executable.
    static QString videoPath(int number);

    void updateExerciseSelection();
    void refreshWidgets();
    void createLayout();
    void setDefaultLayout();
    void setPortraitLayout();
    void setSmallLandscapeLayout();
    void setSmallPortraitLayout();
    // Chooses the layout of the screen type and returns the size of the window holding the
    // widget: fixed sizes for the large types, cut to a smaller target; the target itself for
    // the small ones.
    QSize adjustToScreen(HbDialogScreenType::Flag type, const QSize &target);

    void addButtonBoxWidget(QWidget *widget);
    void playVideo();
    void pauseVideo();
    void hideVideoWidget();
    void setRemainingVideos(int count) { m_remainingVideos = count; }

    QList<int> selection() const { return m_selection; }
    int currentIndex() const { return m_currentIndex; }
    int remainingVideos() const { return m_remainingVideos; }
    HbDialogScreenType::Flag screenType() const { return m_screenType; }
    HbVideoPlayer *videoPlayer() const { return m_videoPlayer; }
    HbButtonBox *buttonBox() const { return m_buttonBox; }

signals:
    void exercisesFinished();

public slots:
    void onNextClick();
    void onPlayPausedClick();
    void onPrevClick();
    void onPaused();
    void onPlaying();
    void onPlayerReady();
    void onPositionChanged(qint64 position, qint64 duration);
    void onVideoEnded();

private:
    // Records the type and the style sheet's "screenType" and drops the current layout
    // with the containers it made; false when nothing needs rebuilding.
    bool beginLayout(HbDialogScreenType::Flag type, bool onlyWhenNew);
    QWidget *addContainer(const QString &name);
    void setPlayState(const char *state);

    HbButtonBox *m_buttonBox = nullptr;          // "ButtonBox": an embedding dialog's buttons
    QFrame *m_textFrame = nullptr;               // "TextFrame": aim, starting position, method
    QWidget *m_controls = nullptr;               // "ControlsWidget": previous, play, next
    QList<int> m_selection;                      // exercise numbers in playing order
    int m_currentIndex = 0;
    HbLabelTitle *m_nameLabel = nullptr;         // "ExerciseName"
    HbLabelText *m_aimLabel = nullptr;           // "AimText"
    HbLabelText *m_startPositionLabel = nullptr; // "StartPositionText"
    HbLabelText *m_methodLabel = nullptr;        // "MethodText"
    QPushButton *m_prevButton = nullptr;
    QPushButton *m_playButton = nullptr;         // "state": "playing" or "paused"
    QPushButton *m_nextButton = nullptr;
    HbDoubleProgressBar *m_progressBar = nullptr;
    HbVideoPlayer *m_videoPlayer = nullptr;      // "VideoRender"; none with a count of 0
    HbDialogScreenType::Flag m_screenType = HbDialogScreenType::DEFAULT;
    int m_remainingVideos = 0;
    QList<QWidget *> m_containers;               // made by the current layout
};

} // namespace gui::widget
