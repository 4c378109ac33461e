// SPDX-License-Identifier: MIT
#include "network/HbSaasApiController.h"

HbSaasApiController_ *HbSaasApiController_::instance()
{
    static HbSaasApiController_ *controller = new HbSaasApiController_();
    return controller;
}
