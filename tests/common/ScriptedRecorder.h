// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbInputScripted.h"
#include "recorder/HbRecorder.h"

#include <memory>

namespace test {

// The process's recorder (HbRecorder_::instance) on a scripted input backend, started, for
// what connects to the singleton (dialogs, controllers). The first call makes the recorder;
// later calls return the same backend. Null when the recorder was made before on another
// backend. Link qm_recorder and qm_platform.
inline HbInputScripted *scriptedRecorder()
{
    static HbInputScripted *input = [] {
        HbInputScripted *made = nullptr;
        HbInputBackend::setFactory([&made] {
            auto backend = std::make_unique<HbInputScripted>();
            made = backend.get();
            return backend;
        });
        HbRecorder_::instance()->start();
        HbInputBackend::setFactory(nullptr);
        return made;
    }();
    return input;
}

} // namespace test
