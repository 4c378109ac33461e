// SPDX-License-Identifier: MIT
#include "dv/Exercises.h"

namespace dv {

namespace {

// Fields 1 to 4 of each exercise: name, aim, starting position, method.
struct Exercise
{
    // Two digits kept as text, because the constructor pastes them into the key as they stand.
    // Exercise "01" gives keys starting with "0901"; as the integer 1 it would give "091" and the
    // keys would lose their fixed length of five characters.
    const char *number;
    // The position decides the key: index 0 becomes field 1, the name, and index 3 becomes field
    // 4, the method. Swapping two texts would therefore put them under each other's key. Give all
    // four for each exercise, since a shorter list would still compile and leave null pointers at
    // its end, which the constructor would pass on to tr().
    const char *fields[4];
};

// QT_TRANSLATE_NOOP leaves the English text unchanged and only marks it for Qt's lupdate, which
// cannot see the texts through the variable that the constructor gives to tr(). The context named
// here has to be the one tr() looks in, or the lookup fails and the English text appears. The
// numbers have gaps (03, 06 to 08 and 12, for example), and no keys are made for those. Exercises
// 02 and 04 share a name: they get separate keys but, with the same context and source text, one
// translation.
const Exercise kExercises[] = {
    {"01",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Shoulder Shrugs"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To encourage relaxation of your shoulders. It helps to counter our normal tendency to hunch our shoulders when working."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Standing or sitting with your hands dropped loosely at your sides."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Shrug your shoulders up then let them relax down as low as possible.")}},
    {"02",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Shoulder Stretch"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To gently stretch the muscles at the back of your shoulders."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright with your feet flat on the floor."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Bring one arm across your chest and hold it near the elbow with the other hand. Hold for a few breaths, then change arms.")}},
    {"04",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Shoulder Stretch"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To loosen the front of your shoulders and chest."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Standing or sitting upright, hands behind your back."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Link your fingers behind your back and gently draw your shoulder blades together. Hold for a few breaths, then relax.")}},
    {"05",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Shoulder Rolls"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To loosen your shoulders and upper back."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting or standing with your arms hanging loosely."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Roll your shoulders slowly backwards in large circles, then forwards. Keep the movement smooth and easy.")}},
    {"09",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Wrist Turns"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To keep your wrists supple after typing and mouse work."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting with your forearms resting on the desk or your thighs."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Turn your hands slowly so that the palms face up, then down. Repeat a few times at an easy pace.")}},
    {"10",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Arm Shakes"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To release tension in your arms and hands."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Standing or sitting with your arms hanging at your sides."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Let your arms hang and shake your hands and arms loosely for a few seconds.")}},
    {"11",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Finger Spread"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To relax the small muscles of your hands."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting with your hands held in front of you."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Spread your fingers as wide as is comfortable, hold for a moment, then make a loose fist. Repeat a few times.")}},
    {"13",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Hand and Finger Stretch"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch your fingers and the inside of your forearm."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright with one arm held out in front of you, palm up."),
      QT_TRANSLATE_NOOP("dv::Exercises", "With the other hand, gently draw the fingers back towards you until you feel a light stretch. Hold, then change hands.")}},
    {"14",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Head Turns"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To keep your neck mobile."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright, looking straight ahead."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Turn your head slowly to look over one shoulder, return to the middle, then turn to the other side.")}},
    {"15",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Neck Side Stretches"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch the sides of your neck."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright with your shoulders relaxed."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Tilt your head slowly towards one shoulder without raising the shoulder. Hold for a few breaths, then change sides.")}},
    {"17",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Chin Tucks"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To counter the habit of pushing your head towards the screen."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright, looking straight ahead."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Draw your chin straight back as if making a double chin, keeping your eyes level. Hold for a moment, then relax.")}},
    {"18",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Trapezius Stretch"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch the muscles between your neck and shoulders."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright, holding the edge of the seat with one hand."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Tilt your head away from the hand holding the seat and slightly forwards. Hold for a few breaths, then change sides.")}},
    {"21",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Forward Lean"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To ease your lower back after sitting."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting on the front of your chair with your feet apart."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Let your body lean slowly forwards between your knees, arms hanging loosely. Come back up slowly.")}},
    {"22",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Hands Behind Head"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To open your chest and upper back."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright with your hands behind your head."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Gently move your elbows back and breathe in, then bring them forwards and breathe out. Repeat a few times.")}},
    {"24",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Stretch and Relax"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch your whole body and let go of tension."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting or standing upright."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Reach up with both arms as high as is comfortable, stretch for a moment, then let your arms drop and relax.")}},
    {"36",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Shoulder Blade Setting"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To strengthen good posture of your upper back."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright with your arms by your sides."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Draw your shoulder blades gently back and down. Hold for a few seconds, then relax.")}},
    {"37",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Head Forward and Turn"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch the back and sides of your neck."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright with your shoulders relaxed."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Lower your chin towards your chest, then turn your head slowly to one side and back. Repeat to the other side.")}},
    {"38",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Shoulder Capsule Stretch"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch the back of your shoulder joint."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting or standing upright."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Reach one hand over the same shoulder towards your back and support the elbow with the other hand. Hold, then change arms.")}},
    {"41",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Arm and Shoulder Stretch"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch your arms, shoulders and upper back."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting or standing with your fingers linked in front of you."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Push your linked hands forwards, palms away from you, and round your upper back. Hold for a few breaths, then relax.")}},
    {"42",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Upper Arm Stretch"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch the back of your upper arm."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting or standing upright."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Raise one arm, bend the elbow so the hand drops behind your head and gently press the elbow with the other hand. Change arms.")}},
    {"43",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Forearm Twists"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To loosen your forearms after mouse work."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting with your elbows bent at your sides."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Turn your forearms so the palms face up and then down, slowly and fully, a few times.")}},
    {"54",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Sitting Trunk Twists"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To keep your spine mobile."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting upright with your feet flat on the floor."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Turn your upper body slowly to one side, holding the back of the chair if you like. Return and turn to the other side.")}},
    {"57",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Trunk Side Stretch"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch the sides of your body."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting or standing upright with one arm raised."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Lean gently to the side away from the raised arm. Hold for a few breaths, then change sides.")}},
    {"59",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Leg Stretch"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To stretch the back of your legs after sitting."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting on the front of your chair with one leg straight out, heel on the floor."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Lean forwards from the hips with a straight back until you feel a light stretch. Hold, then change legs.")}},
    {"60",
     {QT_TRANSLATE_NOOP("dv::Exercises", "Ankle Pumps"),
      QT_TRANSLATE_NOOP("dv::Exercises", "To keep the blood moving in your legs."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Sitting with your feet flat on the floor."),
      QT_TRANSLATE_NOOP("dv::Exercises", "Lift your toes while keeping your heels down, then lift your heels while keeping your toes down. Repeat a few times.")}},
};

// Kinds (field 6) and body regions (field 7), which only a few exercises carry.
const struct
{
    // The complete key, not a part to be assembled: "09" for the group, two digits for the
    // exercise and one for the field. "09027" is thus field 7, the body region, of exercise 02.
    // Not every exercise here has both fields: 05 has a region, "09057", but no kind. These keys
    // cannot collide with those built from kExercises, which end in 1 to 4.
    const char *key;
    // English source text, looked up through tr() in the same context as the exercise texts.
    // Changing its wording, even by one letter, makes it a new source text, so existing
    // translations no longer match it.
    const char *text;
} kExtras[] = {
    {"09016", QT_TRANSLATE_NOOP("dv::Exercises", "Relaxation")},
    {"09017", QT_TRANSLATE_NOOP("dv::Exercises", "Forearm")},
    {"09026", QT_TRANSLATE_NOOP("dv::Exercises", "Stretch")},
    {"09027", QT_TRANSLATE_NOOP("dv::Exercises", "Neck")},
    {"09046", QT_TRANSLATE_NOOP("dv::Exercises", "Co-ordination")},
    {"09047", QT_TRANSLATE_NOOP("dv::Exercises", "Hand")},
    {"09057", QT_TRANSLATE_NOOP("dv::Exercises", "Eye/Miscellaneous")},
};
} // namespace

// All texts are translated while the object is being built, with whatever translators are
// installed at that moment. The translator therefore has to be installed first, and this
// constructor must run again to pick up another language. It inserts 107 entries: 25 exercises
// with four fields each, and seven extras.
Exercises::Exercises()
    : TranslationData(QStringLiteral("Exercises"), QString())
{
    // The key comes from the exercise's own number and not from its place in the table, so rows
    // can be reordered or added without moving the others. A number used twice would produce the
    // same four keys twice.
    for (const Exercise &exercise : kExercises) {
        // The field digit is one more than the array index. For exercise "17" at index 2, the
        // first arg() turns "09%1%2" into "0917%2" and the second makes it "09173", the starting
        // position. The limit 4 has to match the size of the fields array: a larger one would read
        // past its end. Digits 6 and 7 already belong to kExtras, so growing both to six fields
        // would produce keys that clash with it.
        for (int field = 0; field < 4; ++field)
            insert(QStringLiteral("09%1%2").arg(QLatin1String(exercise.number)).arg(field + 1), tr(exercise.fields[field]));
    }
    // The keys are used as written, so a mistyped one is not noticed here and simply files the
    // text under another key. This loop could run before the other with the same result, since the
    // two sets of keys do not overlap.
    for (const auto &extra : kExtras)
        insert(QLatin1String(extra.key), tr(extra.text));
}

} // namespace dv
