// SPDX-License-Identifier: MIT
#pragma once

// The folders Qt Test resolves QFINDTESTDATA and the main source path against. They come
// from a small generated source per test folder, so that the test objects themselves carry
// no absolute path and a clone in another place can take them from the compiler cache.
// Every test expanding QTEST_MAIN, QTEST_SET_MAIN_SOURCE_PATH or QFINDTESTDATA includes
// this header (TemporaryProfile.h does).
const char *qmTestCaseBuildDir();
const char *qmTestCaseSourceDir();
