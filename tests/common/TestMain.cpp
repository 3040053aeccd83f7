#include "TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display (ctest lists them before any fixture runs).
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    testenv::isolateHome();
    if (!testenv::useTestDisplay()) {
        std::fprintf(stderr, "The test display is not running (see GLINTPEN_TEST_DISPLAY_STATE).\n");
        return 1;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
