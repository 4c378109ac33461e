# Precompiled Qt headers. Libraries each get their own (the Qt module macros differ between
# them, and GCC refuses a header built with other macros); tests share one, since every
# test links the same Qt modules.
set(QM_PCH_CORE_HEADERS
    <QObject> <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QVariantMap>
    <QDateTime> <QTimer> <QByteArray> <QJsonObject> <QJsonArray> <QJsonDocument>
    <QSharedPointer> <QMetaEnum> <QFile> <QDir> <QFileInfo>)
set(QM_TEST_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::Test)

# Written once: rewriting it at every configure would rebuild every precompiled header.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/qm_pch_dummy.cpp)
    file(WRITE ${CMAKE_BINARY_DIR}/qm_pch_dummy.cpp "// precompiled header anchor\n")
endif()

# Qt Test puts the folders of each target into its compile line (QT_TESTCASE_BUILDDIR and
# QT_TESTCASE_SOURCEDIR), so no test object could come from the compiler cache in a clone in
# another place. Targets marked with QM_TESTCASE_DIRS get calls instead, answered by a source
# generated per test folder (qm_testcase_dirs); all other targets keep Qt's own values.
get_target_property(qm_qttest_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER qm_qttest_definitions EXCLUDE REGEX "^QT_TESTCASE_")
set(qm_testcase_ours "$<BOOL:$<TARGET_PROPERTY:QM_TESTCASE_DIRS>>")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${qm_qttest_definitions};\
$<${qm_testcase_ours}:QT_TESTCASE_BUILDDIR=qmTestCaseBuildDir()>;\
$<${qm_testcase_ours}:QT_TESTCASE_SOURCEDIR=qmTestCaseSourceDir()>;\
$<$<NOT:${qm_testcase_ours}>:QT_TESTCASE_BUILDDIR=\"$<TARGET_PROPERTY:BINARY_DIR>\">;\
$<$<NOT:${qm_testcase_ours}>:QT_TESTCASE_SOURCEDIR=\"$<TARGET_PROPERTY:SOURCE_DIR>\">")

# qm_testcase_dirs(<target>): the target's test-case folders come from the generated source
# of its folder. The build folder is the compiler's working folder (Ninja runs every compile
# from the top of the build), which a relative __FILE__ is relative to.
function(qm_testcase_dirs target)
    string(MD5 hash "${CMAKE_CURRENT_BINARY_DIR}")
    string(SUBSTRING "${hash}" 0 8 hash)
    set(dirs qm_testcase_dirs_${hash})
    if(NOT TARGET ${dirs})
        set(source ${CMAKE_CURRENT_BINARY_DIR}/qm_testcase_dirs.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT
"const char *qmTestCaseBuildDir() { return \"@CMAKE_BINARY_DIR@\"; }
const char *qmTestCaseSourceDir() { return \"@CMAKE_CURRENT_SOURCE_DIR@\"; }
" @ONLY)
        add_library(${dirs} OBJECT ${source})
        set_target_properties(${dirs} PROPERTIES AUTOMOC OFF)
    endif()
    set_target_properties(${target} PROPERTIES QM_TESTCASE_DIRS ON)
    target_link_libraries(${target} PRIVATE ${dirs})
endfunction()

# The shared test header: one for every test, as their definitions no longer differ by folder.
function(qm_test_pch out)
    set(pch qm_pch_test)
    if(NOT TARGET ${pch})
        add_library(${pch} OBJECT ${CMAKE_BINARY_DIR}/qm_pch_dummy.cpp)
        target_link_libraries(${pch} PRIVATE ${QM_TEST_QT_LIBS})
        target_compile_definitions(${pch} PRIVATE QT_FORCE_ASSERTS)
        # The test-case folder functions are declared in the shared header, so every test
        # sees them whether or not its own includes bring them in.
        target_include_directories(${pch} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        target_precompile_headers(${pch} PRIVATE ${QM_PCH_CORE_HEADERS} <QWidget> <QSqlQuery> <QTest> <QSignalSpy>
            <common/TestCaseDirs.h>)
        set_target_properties(${pch} PROPERTIES AUTOMOC OFF QM_TESTCASE_DIRS ON)
    endif()
    set(${out} ${pch} PARENT_SCOPE)
endfunction()

function(qm_use_pch target)
    target_precompile_headers(${target} PRIVATE ${QM_PCH_CORE_HEADERS})
endfunction()
