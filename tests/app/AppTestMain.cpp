// The program's windows need the application object; the tests run inside
// the program's own one (exceptions escaping handlers dropped, as in the player).
// Headless unless told otherwise, also when ctest only lists the tests.
#include <gtest/gtest.h>

#include "platform/VornacleApplication.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vornacle::VornacleApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
