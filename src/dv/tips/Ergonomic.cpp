// SPDX-License-Identifier: MIT
#include "dv/tips/Ergonomic.h"

#include <iterator>

namespace dv::tips {

namespace {
// TIP01002 onwards, in key order.
const char *const kTips[] = {
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Adjust your chair so that the back has a slight backwards tilt"),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Set the seat height so that your feet rest flat on the floor and your thighs are level."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Use a footrest if your feet do not reach the floor comfortably."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Sit well back in your chair so that the backrest supports the curve of your lower back."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Place the top of the screen at or slightly below eye level."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Keep the screen about an arm's length away from you."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Put the screen straight in front of you so that you do not have to twist your neck."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Tilt the screen slightly backwards to reduce reflections from overhead lights."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Place the screen at a right angle to windows to avoid glare."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Keep the keyboard close, so that your elbows stay near your body."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Keep your wrists straight while typing, not bent up, down or to the side."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Rest your hands in the pauses between typing, not while you type."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Keep the mouse right beside the keyboard so you do not have to reach for it."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Hold the mouse loosely; a tight grip tires the hand and forearm."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Move the mouse with your whole arm rather than with your wrist alone."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Type with a light touch: the keys need less force than you think."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Relax your shoulders; they should not be raised while you work."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Let your upper arms hang naturally with your elbows at about a right angle."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Use the armrests only to rest your arms in pauses, not to lean on while typing."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Place documents you read often on a holder next to the screen, at the same height."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Keep often-used items within easy reach to avoid stretching and twisting."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Use a headset if you are on the phone a lot; do not hold the phone with your shoulder."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Make sure there is enough room under the desk to move your legs freely."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Change your sitting position now and then during the day."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Blink often when looking at the screen, to keep your eyes moist."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Look away from the screen at something far away every few minutes to relax your eyes."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Set the screen brightness to match the light in the room."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Choose a text size that you can read without leaning forward."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Clean your screen regularly; dust and smears make it harder to read."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "If you use a laptop for long periods, use a separate keyboard and mouse and raise the screen."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "If you wear glasses for reading, check that they suit the distance to your screen."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Avoid resting your wrists on hard or sharp edges of the desk."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Keep your head upright and avoid poking your chin towards the screen."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "When you work with two screens, put the one you use most straight in front of you."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Use keyboard shortcuts to reduce the amount of mouse work."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Stand up and move around while you are on the phone."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Avoid sitting with crossed legs for a long time."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Keep the room well aired and at a comfortable temperature."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "Use lighting that is even and bright enough without shining on the screen."),
    QT_TRANSLATE_NOOP("dv::tips::Ergonomic", "If a desk can be raised, alternate between sitting and standing during the day."),
};
} // namespace

// The name is a plain literal and stays the same in each language, while the heading goes through
// tr(). As tr() is static, it can be called here, before the base class has been constructed. The
// base starts without rows and the body adds them. QT_TRANSLATE_NOOP only marks the strings in
// kTips for lupdate and leaves the English literals in the array; their lookup happens later,
// inside insertNumbered(). That is why the array can be a plain constant, filled before a
// translator is installed.
Ergonomic::Ergonomic()
    : TranslationData(QStringLiteral("Ergonomic tips"), tr("Ergonomic Tip"))
{
    // Numbering starts at 2, so index 0 becomes TIP01002 and the last of the 40 texts, index 39,
    // becomes TIP01041. Position in kTips decides the key: a text added in the middle moves the
    // later ones to new keys, while one added at the end leaves the existing keys alone. The call
    // belongs in this constructor's body, because insertNumbered() asks metaObject() for the
    // translation context, and during base construction that would still name dv::TranslationData.
    insertNumbered(QStringLiteral("TIP01"), 2, kTips, int(std::size(kTips)));
}

} // namespace dv::tips
