// SPDX-License-Identifier: MIT
#include "data/HbComputerUseBaseRecord.h"

// The period values start from the header's member initialisers.
HbComputerUseBaseRecord::HbComputerUseBaseRecord() = default;
