// SPDX-License-Identifier: MIT
#pragma once

#include "data/settings/HbSettingValues.h"   // HbDialogPositionPolicy, HbDialogScreenPolicy

#include <QObject>

// How a dialog that left its screen or came near an edge is put back.
class HbDialogPositionCorrectionPolicy
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        CENTER = 1,
        NEAREST_EDGE = 2,
        FORCE_POSITION_AND_SCREEN_POLICIES = 3,
    };
    Q_ENUM(Flag)
};

// Whether a dialog keeps to the screen's available area or may cover all of it.
class HbDialogPositionAllowedPolicy
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        AVAILABLE = 0,
        ANYWHERE = 1,
    };
    Q_ENUM(Flag)
};

// Whether edges near the screen's edges always snap to them.
class HbDialogStickyEdgePolicy
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        DISABLE = 0,
        ENABLE = 1,
    };
    Q_ENUM(Flag)
};

// Which maximum sizes the screen caps when a dialog takes its natural size.
class HbDialogAdjustSizePolicy
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        NONE = 0,
        WIDTH = 1,
        HEIGHT = 2,
        WIDTHANDHEIGHT = 3,
    };
    Q_ENUM(Flag)
};

// Classification of a dialog's screen, for layouts that adapt to small or portrait screens.
class HbDialogScreenType
{
    Q_GADGET
public:
    enum Flag {
        INVALID_VALUE = -1,
        DEFAULT = 0,
        PORTRAIT = 1,
        SMALL_LANDSCAPE = 2,
        SMALL_PORTRAIT = 3,
    };
    Q_ENUM(Flag)
};
