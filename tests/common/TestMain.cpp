#include "TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display (ctest lists them before any fixture runs).
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    testenv::isolateHome();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
