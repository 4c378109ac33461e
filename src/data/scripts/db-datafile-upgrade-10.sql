-- BlankScreen becomes an effect and its level.
ALTER TABLE CurrentUserSettings RENAME TO CurrentUserSettingsTmp;

CREATE TABLE CurrentUserSettings (
    ShowTips INTEGER NOT NULL DEFAULT 1,
    TipsErgonomics INTEGER NOT NULL DEFAULT 1,
    TipsKeyboardShortcuts INTEGER NOT NULL DEFAULT 1,
    TipsHealthyLiving INTEGER NOT NULL DEFAULT 1,
    TipsMentalVitality INTEGER NOT NULL DEFAULT 0,
    TipsFamily INTEGER NOT NULL DEFAULT 0,
    ExerciseDisplay INTEGER NOT NULL DEFAULT 1,
    ExerciseNeck INTEGER NOT NULL DEFAULT 1,
    ExerciseShoulders INTEGER NOT NULL DEFAULT 1,
    ExerciseArms INTEGER NOT NULL DEFAULT 1,
    ExerciseHands INTEGER NOT NULL DEFAULT 1,
    ExerciseTorso INTEGER NOT NULL DEFAULT 1,
    ExerciseLegs INTEGER NOT NULL DEFAULT 1,
    SuspendInRemoteSession INTEGER NOT NULL DEFAULT 1,
    SuspendInPresentation INTEGER NOT NULL DEFAULT 0,
    ThemeSoundEnabled INTEGER NOT NULL DEFAULT 1,
    BlankScreenEffect INTEGER NOT NULL DEFAULT 2,
    BlankScreenEffectLevel INTEGER NOT NULL DEFAULT 10,
    BreaksFrequency INTEGER NOT NULL DEFAULT 1,
    BreaksEnforcement INTEGER NOT NULL DEFAULT 2
);

INSERT INTO CurrentUserSettings (
    ShowTips,
    TipsErgonomics,
    TipsKeyboardShortcuts,
    TipsHealthyLiving,
    TipsMentalVitality,
    TipsFamily,
    ExerciseDisplay,
    ExerciseNeck,
    ExerciseShoulders,
    ExerciseArms,
    ExerciseHands,
    ExerciseTorso,
    ExerciseLegs,
    SuspendInRemoteSession,
    SuspendInPresentation,
    ThemeSoundEnabled,
    BlankScreenEffect,
    BlankScreenEffectLevel,
    BreaksFrequency,
    BreaksEnforcement
)
SELECT
    ShowTips,
    TipsErgonomics,
    TipsKeyboardShortcuts,
    TipsHealthyLiving,
    TipsMentalVitality,
    TipsFamily,
    1,
    ExerciseNeck,
    ExerciseShoulders,
    ExerciseArms,
    ExerciseHands,
    ExerciseTorso,
    ExerciseLegs,
    SuspendInRemoteSession,
    SuspendInPresentation,
    ThemeSoundEnabled,
    2,
    10,
    BreaksFrequency,
    BreaksEnforcement
FROM CurrentUserSettingsTmp;

DROP TABLE CurrentUserSettingsTmp;
