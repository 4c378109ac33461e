-- Data file of Quillmaren: the first schema. The upgrade scripts carry it forward.
CREATE TABLE UserInformation (
    Name TEXT NOT NULL DEFAULT '',
    EMail TEXT NOT NULL DEFAULT ''
);

CREATE TABLE SyncSettings (
    ComputerId TEXT NOT NULL DEFAULT '',
    Token TEXT NOT NULL DEFAULT '',
    Interval INTEGER NOT NULL DEFAULT 30
);

CREATE TABLE CurrentUserSettings (
    ShowTips INTEGER NOT NULL DEFAULT 1,
    TipsErgonomics INTEGER NOT NULL DEFAULT 1,
    TipsKeyboardShortcuts INTEGER NOT NULL DEFAULT 1,
    TipsHealthyLiving INTEGER NOT NULL DEFAULT 1,
    TipsMentalVitality INTEGER NOT NULL DEFAULT 0,
    TipsFamily INTEGER NOT NULL DEFAULT 0,
    ExerciseDisplay INTEGER NOT NULL DEFAULT 0,
    ExerciseNeck INTEGER NOT NULL DEFAULT 1,
    ExerciseShoulders INTEGER NOT NULL DEFAULT 1,
    ExerciseArms INTEGER NOT NULL DEFAULT 1,
    ExerciseHands INTEGER NOT NULL DEFAULT 1,
    ExerciseTorso INTEGER NOT NULL DEFAULT 1,
    ExerciseLegs INTEGER NOT NULL DEFAULT 1,
    SuspendInRemoteSession INTEGER NOT NULL DEFAULT 1,
    SuspendInPresentation INTEGER NOT NULL DEFAULT 0,
    ThemeSoundEnabled INTEGER NOT NULL DEFAULT 1,
    BlankScreen INTEGER NOT NULL DEFAULT 1,
    BreaksFrequency INTEGER NOT NULL DEFAULT 2,
    BreaksEnforcement INTEGER NOT NULL DEFAULT 2
);

CREATE TABLE CurrentState (
    OnStandby INTEGER NOT NULL DEFAULT 0
);

-- One row each, holding the defaults.
INSERT INTO UserInformation DEFAULT VALUES;

INSERT INTO SyncSettings DEFAULT VALUES;

INSERT INTO CurrentUserSettings DEFAULT VALUES;

INSERT INTO CurrentState DEFAULT VALUES;
