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

# Qt Test defines QT_TESTCASE_BUILDDIR per build folder, so the shared test header is
# made once per test folder: qm_test_pch(<target>) returns its name.
function(qm_test_pch out)
    string(MD5 hash "${CMAKE_CURRENT_BINARY_DIR}")
    string(SUBSTRING "${hash}" 0 8 hash)
    set(pch qm_pch_test_${hash})
    if(NOT TARGET ${pch})
        add_library(${pch} OBJECT ${CMAKE_BINARY_DIR}/qm_pch_dummy.cpp)
        target_link_libraries(${pch} PRIVATE ${QM_TEST_QT_LIBS})
        target_compile_definitions(${pch} PRIVATE QT_FORCE_ASSERTS)
        target_precompile_headers(${pch} PRIVATE ${QM_PCH_CORE_HEADERS} <QWidget> <QSqlQuery> <QTest> <QSignalSpy>)
        set_target_properties(${pch} PROPERTIES AUTOMOC OFF)
    endif()
    set(${out} ${pch} PARENT_SCOPE)
endfunction()

function(qm_use_pch target)
    target_precompile_headers(${target} PRIVATE ${QM_PCH_CORE_HEADERS})
endfunction()
