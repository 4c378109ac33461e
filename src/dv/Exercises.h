// SPDX-License-Identifier: MIT
#pragma once

#include "dv/TranslationData.h"

namespace dv {

// The exercise texts. Keys are "09", the two-digit exercise number and a field digit:
// 1 name, 2 aim, 3 starting position, 4 method (6 kind and 7 body region for a few).
class Exercises : public TranslationData
{
    Q_OBJECT
public:
    Exercises();
};

} // namespace dv
